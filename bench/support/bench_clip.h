#pragma once
// The clip of the clip benchmarks, written with the clip writer (which links Debian's FFmpeg and
// its encoders: only the clip benchmarks link this).
#include <string>

namespace bench {

// The clip of the clip benchmarks: 640 x 480 Cinepak, 15 frames a second for 10 seconds, a
// pan over two rooms of the sample store with a moving block, and a sound track. Written at
// path unless a file is already there. Returns path.
constexpr int kClipSeconds = 10;
std::string EnsureCinepakClip(const std::string& path);
// Where the benchmarks keep that clip: BRINDOCK_BENCH_CLIP when set, else in the build folder.
std::string CinepakClipPath();

}  // namespace bench
