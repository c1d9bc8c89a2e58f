// Clip opening and decoding of the first frames and the sound track.
#include "fuzz_common.h"
#include "platform/base/errors.h"
#include "platform/clips/clip_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string path = fuzzing::Write("clips/c.avi", data, size);
  try {
    platform::ClipDecoder clip(path);
    platform::ClipDecoder::Frame frame;
    // Four frames at most keep a run short on a long clip. A frame whose size differs from the
    // clip's aborts, which the fuzzer reports as a crash; a platform::Error is an accepted
    // refusal.
    for (int i = 0; i < 4 && clip.NextFrame(frame); ++i)
      if (frame.image.width != clip.Width() || frame.image.height != clip.Height()) std::abort();
    std::int16_t sound[4096];
    for (int i = 0; i < 64 && clip.ReadAudio(sound, 4096) > 0; ++i) {
    }
  } catch (const platform::Error&) {
  }
  return 0;
}
