/*
 * Renders the benchmark clip from two room pictures and a computed tone, once: later calls find
 * the file and return at once. The whole sound track goes into the settings before the writer is
 * made, then frames are composed and added one by one. The output grows under a side name and
 * takes its final one only when finished, so an interrupted run leaves no partial clip to be
 * reused.
 */
#include "support/bench_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/clip_writer/clip_writer.h"
#include "platform/pictures/bitmap.h"
#include "support/bench_store.h"

namespace fs = std::filesystem;

namespace bench {

std::string CinepakClipPath() {
  if (const char* env = std::getenv("BRINDOCK_BENCH_CLIP"); env && *env) return env;
  return BRINDOCK_BENCH_DIR "/clips/pan-cinepak-640x480-10s.avi";
}

std::string EnsureCinepakClip(const std::string& path) {
  // Whatever file is there is taken unchecked, so after a change to the settings or the drawing
  // the old clip must be deleted.
  if (fs::exists(path)) return path;
  fs::create_directories(fs::path(path).parent_path());
  const std::string store = SampleStore();
  platform::Bitmap a, b;
  a.LoadFromFile(store + "rooms/OUTSIDE0.grf");
  b.LoadFromFile(store + "rooms/INSIDE0.grf");
  // A strip of the two rooms side by side, panned across at 2/3 zoom, so every frame moves.
  const platform::Surface& sa = a.GetSurface();
  const platform::Surface& sb = b.GetSurface();

  platform::ClipSettings settings;
  settings.width = 640;
  settings.height = 480;
  settings.frames_per_second = 15;
  settings.codec = platform::ClipCodec::Cinepak;
  settings.sound.sample_rate = 22050;
  settings.sound.channels = 1;
  const int frames = settings.frames_per_second * kClipSeconds;
  settings.sound.samples.resize(static_cast<size_t>(settings.sound.sample_rate) * kClipSeconds);
  for (size_t i = 0; i < settings.sound.samples.size(); ++i) {
    const double t = double(i) / settings.sound.sample_rate;
    settings.sound.samples[i] =
        static_cast<std::int16_t>(6000 * std::sin(2 * M_PI * (220 + 40 * std::sin(t)) * t));
  }

  const std::string temporary = path + ".part";
  {
    platform::ClipWriter writer(temporary, settings);
    platform::Surface frame(640, 480);
    for (int f = 0; f < frames; ++f) {
      const double t = double(f) / (frames - 1);
      // Over 150 frames, left runs from 0 to 853; in the last frame column 639 reads 853 + 426 =
      // 1279, the strip's last column.
      const double left = t * (1280 - 427);  // the 427 x 320 window crosses the strip
      for (int y = 0; y < 480; ++y) {
        const int sy = std::min(80 + y * 2 / 3, 479);
        for (int x = 0; x < 640; ++x) {
          const int sx = std::min(static_cast<int>(left + x * 2 / 3.0), 1279);
          frame.At(x, y) = sx < 640 ? sa.At(sx, sy) : sb.At(sx - 640, sy);
        }
      }
      // A block crossing the picture the other way, for motion against the pan.
      const int bx = 560 - f * 4, by = 200 + static_cast<int>(60 * std::sin(f / 9.0));
      // Only x needs clamping: by stays within 140 to 260, while bx falls from 560 to -36, where
      // 44 of the block's 80 columns still show.
      for (int y = by; y < by + 64; ++y)
        for (int x = std::max(bx, 0); x < std::min(bx + 80, 640); ++x)
          frame.At(x, y) = platform::Rgb(static_cast<std::uint8_t>(f * 5), 200, 40);
      writer.AddFrame(frame);
    }
    writer.Finish();
  }
  fs::rename(temporary, path);
  return path;
}

}  // namespace bench
