#pragma once
// WAV sounds (RIFF WAVE), read one way for the validator and for both backends: the chunk
// walk, the rules for what can be played and the playing time are here and nowhere else. The
// backends decode the samples of what this reader kept (SoundFile::Canonical), never the file.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/sound/sound_rates.h"

namespace platform {

// A sound that cannot be played; the text says why ("sound is not a RIFF/WAVE file").
class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The encodings that are played: the PCM family and the two ADPCM kinds of Windows.
enum WavEncoding : std::uint16_t {
  kWavPcm = 0x0001,
  kWavMsAdpcm = 0x0002,
  kWavFloat = 0x0003,
  kWavALaw = 0x0006,
  kWavMuLaw = 0x0007,
  kWavImaAdpcm = 0x0011,
  kWavExtensible = 0xFFFE,
};

struct SoundFile {
  std::uint16_t encoding = 0;  // of the samples (an extensible format's sub-format)
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t block_align = 0;
  std::uint16_t bits = 0;
  std::uint16_t frames_per_block = 1;  // samples per channel in one block (ADPCM), else 1
  std::size_t coefficient_pairs = 0;   // MS ADPCM's table
  std::string format;                  // the "fmt " chunk's body as written
  std::string data;                    // the "data" chunk's bytes that the file holds
  // A fault that still lets the sound play (its "data" chunk is cut short); empty if none.
  std::string fault;

  // Sample frames in the data: whole blocks only, as a player decodes them.
  std::uint64_t Frames() const;
  // The playing time, rounded down to whole milliseconds.
  int DurationMs() const;
  // The sound as a RIFF WAVE file of its "fmt " and "data" chunks alone, for a decoder.
  std::string Canonical() const;
};

// Larger sound files are refused: the store's sounds are short clicks.
constexpr std::size_t kMaxSoundBytes = 64u << 20;
constexpr std::uint64_t kMaxSoundSeconds = 600;

// Reads a sound from the bytes of a file; throws SoundError.
SoundFile ParseWav(const std::string& bytes);
// Reads a sound file (a native path); throws SoundError, also when the file cannot be read.
SoundFile ReadWav(const std::string& native_path);

}  // namespace platform
