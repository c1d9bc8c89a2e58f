// The sample clips: 640 x 480 MS Video 1 with a PCM sound track, about a second and a half.
// door: walking up to the shop door and inside. waves: a boat crossing the lake. dock: the
// camera pans along the lake to a rider behind a boat.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/clip_writer/clip_writer.h"
#include "storegen/parts.h"
#include "storegen/shapes.h"

namespace storegen {
namespace {

constexpr int kFps = 15;
constexpr int kFrames = 22;
constexpr int kRate = 22050;

// The part (x, y, w, h) of a picture, scaled to the whole frame.
platform::Surface Zoom(const Bitmap& src, double x, double y, double w, double h) {
  platform::Surface out(640, 480);
  const platform::Surface& s = src.GetSurface();
  for (int j = 0; j < 480; ++j) {
    int sy = std::clamp(static_cast<int>(y + (j + 0.5) * h / 480), 0, s.height - 1);
    for (int i = 0; i < 640; ++i) {
      int sx = std::clamp(static_cast<int>(x + (i + 0.5) * w / 640), 0, s.width - 1);
      out.At(i, j) = s.At(sx, sy);
    }
  }
  return out;
}

platform::Surface Fade(const platform::Surface& a, const platform::Surface& b, double t) {
  platform::Surface out = a;
  for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = Mix(a.pixels[i], b.pixels[i], t);
  return out;
}

std::vector<std::int16_t> Sound(const std::string& name) {
  const int n = kRate * kFrames / kFps;
  std::vector<std::int16_t> pcm(n);
  unsigned seed = 99;
  double low = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / kRate, v = 0;
    seed = seed * 1103515245u + 12345u;
    double noise = ((seed >> 16) & 0x7FFF) / 16384.0 - 1;
    if (name == "door") {
      // Footsteps on the boardwalk, then the shop bell.
      for (int k = 0; k < 3; ++k) {
        double d = t - 0.1 - k * 0.28;
        if (d >= 0) v += noise * std::exp(-d * 60) * 0.5;
      }
      double d = t - 0.95;
      if (d >= 0)
        v += (std::sin(2 * M_PI * 1318 * d) * 0.35 + std::sin(2 * M_PI * 1976 * d) * 0.2) *
             std::exp(-d * 4);
    } else if (name == "waves") {
      low += (noise - low) * 0.05;
      v = low * (0.6 + 0.4 * std::sin(2 * M_PI * 0.8 * t)) * 1.6;
      v += 0.15 * std::sin(2 * M_PI * 90 * t) * std::min(1.0, t * 2);
    } else {
      double saw = std::fmod(t * 70, 1.0) * 2 - 1;
      v = saw * 0.25 * (0.8 + 0.2 * std::sin(2 * M_PI * 6 * t));
      low += (noise - low) * 0.1;
      v += low * 0.4;
    }
    double env = std::min({1.0, t * 20, (double(n - i) / kRate) * 10});
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(v * env, -1.0, 1.0) * 26000));
  }
  return pcm;
}

}  // namespace

void WriteRoomClip(const std::string& path, const std::string& name, const Bitmap& outside,
                   const Bitmap& inside, const Bitmap& dock) {
  platform::ClipSettings cs;
  cs.width = 640;
  cs.height = 480;
  cs.frames_per_second = kFps;
  cs.codec = platform::ClipCodec::MsVideo1;
  cs.sound.sample_rate = kRate;
  cs.sound.channels = 1;
  cs.sound.samples = Sound(name);
  std::vector<platform::Surface> frames;
  for (int f = 0; f < kFrames; ++f) {
    double t = double(f) / (kFrames - 1);
    if (name == "door") {
      // Zoom into the door (200, 325), then fade to the shop floor.
      double z = std::min(1.0, t / 0.7);
      double w = 640 - z * (640 - 90), h = w * 0.75;
      double cx = 320 + (200 - 320) * z, cy = 240 + (325 - 240) * z;
      platform::Surface a = Zoom(outside, cx - w / 2, cy - h / 2, w, h);
      if (t > 0.7) a = Fade(a, inside.GetSurface(), (t - 0.7) / 0.3);
      frames.push_back(std::move(a));
    } else if (name == "waves") {
      Bitmap b = outside;
      double x = 400 + t * 260;
      std::vector<Pt> wake;
      for (double wx = x - 130; wx <= x - 30; wx += 3)
        wake.push_back({wx, 262 + 3 * std::sin(wx / 6.0 + f)});
      Polyline(b, wake, 2, platform::clWhite, 0.7);
      DrawBoat(b, x, 262, 56, Rgb(250, 250, 250), Rgb(30, 90, 170), true);
      frames.push_back(Zoom(b, 280 + t * 40, 160, 360, 270));
    } else if (name == "dock") {
      Bitmap b = dock;
      double x = 60 + t * 420;
      DrawBoat(b, x + 100, 262, 80, Rgb(250, 250, 250), Rgb(30, 90, 170), true);
      Line(b, {x + 68, 256}, {x + 8, 262}, 1, Rgb(60, 60, 60));
      DrawRider(b, x, 268, 36, Rgb(230, 60, 40));
      frames.push_back(Zoom(b, t * 160, 150, 480, 360));
    } else {
      throw std::runtime_error("no clip " + name);
    }
  }
  platform::WriteClip(path, cs, frames);
}

}  // namespace storegen
