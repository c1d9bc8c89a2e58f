#pragma once
// Whether the WAV reader and SDL's decoder agree on a file: whatever the reader accepts (the
// validator then reports no fault, the headless backend takes its playing time), SDL decodes,
// and to the same length. "" when they agree, else what differs. Used by the platform tests
// and by the differential fuzz target.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sound/wav_file.h"

namespace acuerdo {

inline std::string Sonido(const std::string& file) {
  platform::SoundFile sound;
  try {
    sound = platform::ParseWav(file);
  } catch (const platform::SoundError&) {
    return "";  // nothing plays, whatever SDL would make of it
  }
  std::vector<std::int16_t> samples;
  const std::string what = "(encoding " + std::to_string(sound.encoding) + ", " +
                           std::to_string(sound.channels) + " channels, " +
                           std::to_string(sound.rate) + " Hz, " + std::to_string(sound.bits) +
                           " bits, blocks of " + std::to_string(sound.block_align) + " bytes and " +
                           std::to_string(sound.frames_per_block) + " frames, " +
                           std::to_string(sound.data.size()) + " bytes)";
  if (!platform::SdlAudio::DecodeWav(sound, samples))
    return "the reader accepts the sound " + what + ", SDL does not decode it";
  const double decoded_ms = double(samples.size() / 2) * 1000.0 / platform::SdlAudio::kRate;
  // Resampling to the device's rate rounds by a few frames.
  if (std::abs(decoded_ms - sound.DurationMs()) > 2.0)
    return "the reader gives " + std::to_string(sound.DurationMs()) + " ms for the sound " + what +
           ", SDL decodes " + std::to_string(decoded_ms) + " ms";
  return "";
}

}  // namespace acuerdo
