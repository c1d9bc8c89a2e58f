#include "platform/sound/wav_file.h"

#include <algorithm>

#include "platform/base/little_endian.h"
#include "platform/files/file_read.h"

namespace platform {

namespace {

std::uint32_t Le32(const std::string& b, std::size_t at) {
  return LoadLe32(b.data() + at);
}
std::uint16_t Le16(const std::string& b, std::size_t at) {
  return LoadLe16(b.data() + at);
}

std::string Chunk(const std::string& id) {
  return "sound's \"" + id + "\" chunk";
}

std::string Number(unsigned n) {
  return std::to_string(n);
}

// The tail of every sub-format GUID of an extensible format; the encoding comes before it.
constexpr unsigned char kGuidTail[14] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};

// The encoding that the samples really have: an extensible format names it in its sub-format.
std::uint16_t RealEncoding(const std::string& fmt, std::uint16_t encoding) {
  if (encoding != kWavExtensible) return encoding;
  if (fmt.size() < 40 || Le16(fmt, 16) < 22)
    throw SoundError(Chunk("fmt ") + " is too short for its extensible format");
  if (fmt.compare(26, 14, reinterpret_cast<const char*>(kGuidTail), 14) != 0)
    throw SoundError("sound's extensible format names an unknown sub-format");
  const std::uint16_t real = Le16(fmt, 24);
  if (real == kWavMsAdpcm || real == kWavImaAdpcm)
    throw SoundError("sound has ADPCM samples in an extensible format");
  return real;
}

// The MS ADPCM coefficient table: at least the seven standard pairs, as written.
void CheckMsAdpcmTable(const SoundFile& s, std::size_t& pairs) {
  static constexpr std::int16_t kStandard[14] = {256, 0,   512, -256, 0,    0,   192,
                                                 64,  240, 0,   460,  -208, 392, -232};
  if (s.format.size() < 22) throw SoundError(Chunk("fmt ") + " is too short for its ADPCM format");
  pairs = std::min<std::size_t>(Le16(s.format, 20), 256);
  if (pairs < 7 || s.format.size() < 22 + pairs * 4 || Le16(s.format, 16) < 4 + pairs * 4)
    throw SoundError("sound's ADPCM coefficient table is missing or short");
  for (std::size_t i = 0; i < 14; ++i)
    if (static_cast<std::int16_t>(Le16(s.format, 22 + i * 2)) != kStandard[i])
      throw SoundError("sound's ADPCM coefficient table is not the standard one");
}

void CheckFormat(SoundFile& s) {
  const std::uint16_t encoding = RealEncoding(s.format, s.encoding);
  s.encoding = encoding;
  switch (encoding) {
    case kWavPcm:
      if (s.bits != 8 && s.bits != 16 && s.bits != 24 && s.bits != 32)
        throw SoundError("sound has " + Number(s.bits) + "-bit samples (8, 16, 24 or 32 play)");
      break;
    case kWavFloat:
      if (s.bits != 32)
        throw SoundError("sound has " + Number(s.bits) + "-bit float samples (32 play)");
      break;
    case kWavALaw:
    case kWavMuLaw:
      if (s.bits != 8)
        throw SoundError("sound has " + Number(s.bits) + "-bit A-law or mu-law samples (8 play)");
      break;
    case kWavMsAdpcm:
    case kWavImaAdpcm:
      if (s.bits != 4)
        throw SoundError("sound has " + Number(s.bits) + "-bit ADPCM samples (4 play)");
      break;
    default:
      throw SoundError("sound's encoding " + Number(encoding) +
                       " is not one that plays (PCM, float, A-law, mu-law, ADPCM)");
  }
  if (s.channels > 8)
    throw SoundError("sound has " + Number(s.channels) + " channels (at most 8 play)");
  if (s.rate < kMinSoundRate || s.rate > kMaxSoundRate)
    throw SoundError("sound's rate of " + Number(s.rate) + " Hz is not between " +
                     Number(kMinSoundRate) + " and " + Number(kMaxSoundRate) + " Hz");
  if (encoding == kWavMsAdpcm || encoding == kWavImaAdpcm) {
    const bool ms = encoding == kWavMsAdpcm;
    if (ms && s.channels > 2)
      throw SoundError("sound has MS ADPCM samples in more than 2 channels");
    if (ms) CheckMsAdpcmTable(s, s.coefficient_pairs);
    // A block starts with one header per channel (7 bytes MS, 4 bytes IMA) that holds the
    // first sample(s); 4-bit codes follow, in groups of 4 bytes per channel for IMA.
    const unsigned header = (ms ? 7u : 4u) * s.channels;
    const unsigned first = ms ? 2 : 1;
    if (s.block_align < header || (!ms && s.block_align % 4 != 0))
      throw SoundError("sound's ADPCM block size " + Number(s.block_align) + " does not fit");
    const unsigned codes = (s.block_align - header) * 2u / s.channels;
    std::uint16_t per_block = 0;
    if (s.format.size() >= 20 && Le16(s.format, 16) >= 2) per_block = Le16(s.format, 18);
    if (per_block == 0) per_block = static_cast<std::uint16_t>(std::min(codes + first, 0xFFFFu));
    const unsigned code_bytes = ms ? (per_block - first) * s.channels / 2u
                                   : (per_block - first + 7u) / 8u * 4u * s.channels;
    if (per_block < first || (ms && per_block == 1) || per_block - first > codes ||
        code_bytes > s.block_align - header)
      throw SoundError("sound's ADPCM blocks do not fit their size (" + Number(per_block) +
                       " samples in " + Number(s.block_align) + " bytes)");
    s.frames_per_block = per_block;
  } else if (s.block_align * 8u != s.channels * 1u * s.bits) {
    throw SoundError("sound's block size " + Number(s.block_align) +
                     " is not one sample of every channel");
  }
}

// Each MS ADPCM block names, per channel, a pair of the coefficient table.
void CheckMsAdpcmBlocks(const SoundFile& s) {
  if (s.encoding != kWavMsAdpcm) return;
  for (std::size_t at = 0; at + s.block_align <= s.data.size(); at += s.block_align)
    for (unsigned c = 0; c < s.channels; ++c)
      if (static_cast<unsigned char>(s.data[at + c]) >= s.coefficient_pairs)
        throw SoundError("sound's ADPCM block at byte " + Number(static_cast<unsigned>(at)) +
                         " names a coefficient pair that is not in its table");
}

}  // namespace

std::uint64_t SoundFile::Frames() const {
  if (block_align == 0) return 0;
  return data.size() / block_align * frames_per_block;
}

int SoundFile::DurationMs() const {
  if (rate == 0) return 0;
  return static_cast<int>(std::min<std::uint64_t>(Frames() * 1000 / rate, 0x7FFFFFFF));
}

std::string SoundFile::Canonical() const {
  std::string out = "RIFF0000WAVEfmt ";
  AppendLe32(out, static_cast<std::uint32_t>(format.size()));
  out += format;
  if (format.size() & 1) out.push_back('\0');
  out += "data";
  const std::size_t whole = block_align ? data.size() / block_align * block_align : 0;
  AppendLe32(out, static_cast<std::uint32_t>(whole));
  out.append(data, 0, whole);
  if (whole & 1) out.push_back('\0');
  StoreLe32(out.data() + 4, static_cast<std::uint32_t>(out.size() - 8));
  return out;
}

SoundFile ParseWav(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    throw SoundError("sound is not a RIFF/WAVE file");
  SoundFile s;
  bool format = false;
  bool data = false;
  std::size_t at = 12;
  // The RIFF size is not trusted: chunks are walked to the end of the file.
  while (!data && at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le32(b, at + 4);
    const std::size_t body = at + 8;
    const bool cut = size > b.size() - body;
    if (id == "fmt ") {
      if (cut) throw SoundError(Chunk(id) + " runs past the end of the file");
      if (size < 16) throw SoundError(Chunk(id) + " is too short");
      // A later "fmt " chunk replaces an earlier one whole, as decoders take the last: nothing
      // of an ADPCM format (its samples per block, its table) stays with PCM samples.
      s = SoundFile{};
      s.format = b.substr(body, size);
      s.encoding = Le16(b, body);
      s.channels = Le16(b, body + 2);
      s.rate = Le32(b, body + 4);
      s.block_align = Le16(b, body + 12);
      s.bits = Le16(b, body + 14);
      if (s.channels == 0 || s.rate == 0 || s.bits == 0)
        throw SoundError(Chunk(id) + " gives no channels, rate or sample size");
      CheckFormat(s);
      format = true;
    } else if (id == "data") {
      if (!format) throw SoundError("sound has its \"data\" chunk before its \"fmt \" chunk");
      // What is there plays; the validator still names the fault.
      s.data = b.substr(body, std::min<std::size_t>(size, b.size() - body));
      if (cut) s.fault = Chunk(id) + " runs past the end of the file";
      data = true;
    } else if (cut) {
      throw SoundError(Chunk(id) + " runs past the end of the file");
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format) throw SoundError("sound has no \"fmt \" chunk");
  if (!data) throw SoundError("sound has no \"data\" chunk");
  CheckMsAdpcmBlocks(s);
  // Played, it is converted to the device's rate in memory: a sound of hours would not fit.
  if (s.Frames() / s.rate >= kMaxSoundSeconds)
    throw SoundError("sound plays for over " + Number(kMaxSoundSeconds / 60) + " minutes");
  return s;
}

SoundFile ReadWav(const std::string& native_path) {
  ReadResult read = ReadRegularFile(native_path, kMaxSoundBytes);
  switch (read.status) {
    case FileStatus::Ok:
      return ParseWav(read.bytes);
    case FileStatus::TooLarge:
      throw SoundError("sound is larger than " + std::to_string(kMaxSoundBytes >> 20) + " MiB");
    default:
      throw SoundError("sound cannot be read");
  }
}

}  // namespace platform
