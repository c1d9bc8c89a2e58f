#pragma once
// Clips in containers and codecs that the store's own clip writer does not make (other
// containers, codecs the store refuses, long compressed sound tracks), written with FFmpeg's
// encoders and muxers for the tests that open them.
#include <string>

namespace fixture {

struct ForeignClip {
  std::string container = "avi";        // FFmpeg muxer name: "avi", "mp4", "matroska"
  std::string video_encoder = "mpeg4";  // FFmpeg encoder name
  int frames = 3;                       // pictures of 32 x 24 at 10 a second
  std::string sound_encoder;            // empty: no sound
  int sound_rate = 22050;               // mono
  double sound_seconds = 0;
  long sound_bit_rate = 0;  // for the compressed sound encoders; 0: the encoder's default
  int sound_block = 0;      // samples per block for encoders of any block size (PCM); 0: 1024
};

// Writes the clip (native path). Throws std::runtime_error when FFmpeg cannot make it (an
// encoder or muxer that this FFmpeg lacks among them).
void WriteForeignClip(const std::string& path, const ForeignClip& clip);

}  // namespace fixture
