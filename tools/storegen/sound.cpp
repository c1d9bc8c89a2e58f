// The click sound: a short, bright tick, 16-bit PCM.
#include <algorithm>
#include <cmath>

#include "platform/base/little_endian.h"
#include "storegen/parts.h"

namespace storegen {
namespace {

// Only the low 16 bits of x are kept, lowest byte first.
void Put16(std::vector<std::uint8_t>& v, unsigned x) {
  platform::AppendLe16(v, static_cast<std::uint16_t>(x));
}
void Put32(std::vector<std::uint8_t>& v, unsigned x) {
  platform::AppendLe32(v, x);
}

}  // namespace

std::vector<std::uint8_t> ClickSound() {
  const int rate = 22050;
  // 60 ms of sound: 22050 * 60 / 1000 = 1323 samples.
  const int n = rate * 60 / 1000;
  std::vector<std::int16_t> pcm(n);
  unsigned seed = 12345;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate;
    // Unsigned wrap-around is part of the generator, and the fixed start value repeats the same
    // noise on every call.
    seed = seed * 1103515245u + 12345u;
    double noise = ((seed >> 16) & 0x7FFF) / 16384.0 - 1;
    // The noise dies within about 5 ms while the tones ring on. The weights add up to 1.25, hence
    // the clamp before scaling to 16 bits.
    double v = noise * std::exp(-t * 900) * 0.7 +
               std::sin(2 * M_PI * 2400 * t) * std::exp(-t * 120) * 0.35 +
               std::sin(2 * M_PI * 1200 * t) * std::exp(-t * 80) * 0.2;
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 30000));
  }
  std::vector<std::uint8_t> w;
  w.reserve(44 + static_cast<std::size_t>(n) * 2);
  auto tag = [&](const char* s) { w.insert(w.end(), s, s + 4); };
  tag("RIFF");
  // Counts everything after this field: 36 header bytes plus 2646 of samples gives 2682.
  Put32(w, 36 + n * 2);
  tag("WAVE");
  tag("fmt ");
  Put32(w, 16);
  Put16(w, 1);  // PCM
  Put16(w, 1);  // mono
  Put32(w, rate);
  Put32(w, rate * 2);  // bytes per second
  Put16(w, 2);         // block align
  Put16(w, 16);        // bits per sample
  tag("data");
  Put32(w, n * 2);
  for (std::int16_t s : pcm) Put16(w, static_cast<std::uint16_t>(s));
  return w;
}

}  // namespace storegen
