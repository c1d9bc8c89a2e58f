// The WAV reader decides what plays and for how long; SDL only decodes what the reader kept.
// They must not drift (support/sound_agreement.h): checked on every encoding and on thousands
// of damaged copies of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/sound/wav_file.h"
#include "support/sound_agreement.h"
#include "wav_fixtures.h"

namespace {

using platform::SoundFile;

std::string Bytes(const wav_test::Wav& w) {
  const std::vector<char> b = wav_test::Riff(w);
  return std::string(b.begin(), b.end());
}

std::string Agree(const std::string& file) {
  return acuerdo::Sonido(file);
}

std::vector<std::pair<std::string, std::string>> Originals() {
  using namespace wav_test;
  std::vector<std::pair<std::string, std::string>> all = {
      {"pcm16 mono 22050", Bytes(Pcm16(0.2, 1, 22050))},
      {"pcm16 stereo 44100", Bytes(Pcm16(0.2, 2, 44100))},
      {"pcm8 stereo 11025", Bytes(Pcm8(0.2, 2, 11025))},
      {"pcm8 mono 8000", Bytes(Pcm8(0.1, 1, 8000))},
      {"ima adpcm", Bytes(Ima(0.2, 22050))},
      {"ms adpcm", Bytes(MsAdpcm(0.2, 22050))},
  };
  return all;
}

TEST(SoundReaders, EveryEncodingPlaysForTheReadersTime) {
  for (const auto& [name, file] : Originals()) {
    SCOPED_TRACE(name);
    const SoundFile sound = platform::ParseWav(file);
    EXPECT_TRUE(sound.fault.empty()) << sound.fault;
    EXPECT_GT(sound.DurationMs(), 90);
    EXPECT_EQ(Agree(file), "");
  }
}

// What cannot play is refused with the fault named (the validator shows the text); a data
// chunk cut short plays what is there, and the fault is still named.
TEST(SoundReaders, FaultsAreNamed) {
  using namespace wav_test;
  auto pcm = [](int rate, int bits, double seconds) {
    Wav w = Pcm8(seconds, 1, rate);
    w.bits = bits;
    return Bytes(w);
  };
  std::string cut = Bytes(Pcm16(0.2, 1, 22050));
  cut.resize(cut.size() - 1000);
  std::string table = Bytes(MsAdpcm(0.1, 22050));
  table[42] = 7;  // the first coefficient
  std::string predictor = Bytes(MsAdpcm(0.1, 22050));
  predictor[predictor.find("data") + 8] = 7;  // the first block names pair 7 of 7
  struct Case {
    const char* name;
    std::string file;
    std::string fault;  // the reader's text
    bool plays;
  };
  const Case cases[] = {
      {"not RIFF", "RIFX" + Bytes(Pcm8(0.1, 1, 8000)).substr(4), "sound is not a RIFF/WAVE file",
       false},
      {"12-bit samples", pcm(8000, 12, 0.1), "sound has 12-bit samples (8, 16, 24 or 32 play)",
       false},
      {"rate too low", pcm(500, 8, 1), "sound's rate of 500 Hz is not between 1000 and 384000 Hz",
       false},
      {"eleven minutes", pcm(1000, 8, 660), "sound plays for over 10 minutes", false},
      {"ADPCM table", table, "sound's ADPCM coefficient table is not the standard one", false},
      {"ADPCM predictor", predictor,
       "sound's ADPCM block at byte 0 names a coefficient pair that is not in its table", false},
      {"data cut short", cut, "sound's \"data\" chunk runs past the end of the file", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const SoundFile sound = platform::ParseWav(c.file);
      EXPECT_TRUE(c.plays);
      EXPECT_EQ(sound.fault, c.fault);
      EXPECT_EQ(sound.DurationMs(), int((c.file.size() - 44) / 2 * 1000 / 22050));
    } catch (const platform::SoundError& e) {
      EXPECT_FALSE(c.plays);
      EXPECT_EQ(e.what(), c.fault);
    }
    EXPECT_EQ(Agree(c.file), "");
  }
}

// A chunk of a RIFF file, its header and padding included.
std::string ChunkOf(const std::string& file, const char* id) {
  const std::size_t at = file.find(id, 12);
  const std::uint32_t size =
      static_cast<unsigned char>(file[at + 4]) | static_cast<unsigned char>(file[at + 5]) << 8 |
      static_cast<unsigned char>(file[at + 6]) << 16 |
      static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + 7])) << 24;
  return file.substr(at, 8 + size + (size & 1));
}

// A second "fmt " chunk replaces the first whole: an ADPCM format's samples per block do not
// stay with the PCM samples that follow (the reader gave them 2.5 times their time).
TEST(SoundReaders, ASecondFormatChunkReplacesTheFirstWhole) {
  const std::string pcm = Bytes(wav_test::Pcm16(0.2, 1, 22050));
  for (const auto& [name, first] : {std::pair{"ima adpcm", Bytes(wav_test::Ima(0.2, 22050))},
                                    std::pair{"ms adpcm", Bytes(wav_test::MsAdpcm(0.2, 22050))}}) {
    SCOPED_TRACE(name);
    const std::string file =
        pcm.substr(0, 12) + ChunkOf(first, "fmt ") + ChunkOf(pcm, "fmt ") + ChunkOf(pcm, "data");
    const SoundFile sound = platform::ParseWav(file);
    EXPECT_EQ(sound.encoding, 1);
    EXPECT_EQ(sound.frames_per_block, 1);
    EXPECT_EQ(sound.DurationMs(), 200);
    EXPECT_EQ(Agree(file), "");
  }
}

// A few frames at a high rate come to less than one frame at the device's: no time, and no
// sound, on both sides.
TEST(SoundReaders, ASoundShorterThanADeviceFrameAgrees) {
  wav_test::Wav w = wav_test::Pcm16(0, 1, 153122);
  for (int i = 0; i < 3; ++i) w.data.U16(1000 * i);
  w.frames = 3;
  const std::string file = Bytes(w);
  EXPECT_EQ(platform::ParseWav(file).DurationMs(), 0);
  EXPECT_EQ(Agree(file), "");
}

// Damage of the kinds a disc or an editor leaves: a file cut anywhere, a field of the format
// changed, a chunk's size changed, bytes flipped.
TEST(SoundReaders, DamagedCopiesAgree) {
  std::mt19937 random(20261215);
  int accepted = 0;
  int refused = 0;
  for (const auto& [name, original] : Originals()) {
    for (int round = 0; round < 600; ++round) {
      std::string file = original;
      const int kind = round % 4;
      if (kind == 0) {
        file.resize(std::uniform_int_distribution<std::size_t>(0, file.size())(random));
      } else if (kind == 1) {
        // A field of "fmt " (bytes 20 to 19 + its size) or of a chunk header.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(4, 63)(random);
        if (at < file.size()) file[at] = static_cast<char>(random());
      } else if (kind == 2) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(16, 63)(random);
        const int small[] = {0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 255};
        if (at < file.size()) file[at] = static_cast<char>(small[random() % 11]);
      } else {
        for (int flips = 0; flips < 4; ++flips) {
          const std::size_t at =
              std::uniform_int_distribution<std::size_t>(0, file.size() - 1)(random);
          file[at] = static_cast<char>(file[at] ^ (1 << (random() % 8)));
        }
      }
      const std::string differ = Agree(file);
      ASSERT_EQ(differ, "") << name << ", round " << round;
      try {
        platform::ParseWav(file);
        ++accepted;
      } catch (const platform::SoundError&) {
        ++refused;
      }
    }
  }
  // Both sides of the rule were exercised.
  EXPECT_GT(accepted, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
