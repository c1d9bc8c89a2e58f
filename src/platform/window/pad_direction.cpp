#include "platform/window/pad_direction.h"

#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

// A rectangle turned so that the direction is always "right" (x grows): left and up mirror
// the axis, up and down swap the axes. Mirrored half-open edges only take part in
// comparisons, where they keep their order.
Rect Turned(const Rect& r, Direction d) {
  switch (d) {
    case Direction::Right:
      return r;
    case Direction::Left:
      return Rect{-r.right, r.top, -r.left, r.bottom};
    case Direction::Down:
      return Rect{r.top, r.left, r.bottom, r.right};
    case Direction::Up:
      return Rect{-r.bottom, r.left, -r.top, r.right};
  }
  return r;
}

struct Rule {
  Rect src;
  bool horizontal;

  // Reaches further that way and starts beyond the near edge; and either overlaps the beam
  // or has its middle at most twice as far across as along (within about 60 degrees of the
  // direction: a target far off to the side is not "that way", however far it reaches).
  bool Candidate(const Rect& d) const {
    if (!((src.left < d.left || src.right <= d.left) && src.right < d.right)) return false;
    if (InBeam(d)) return true;
    const std::int64_t along2 = static_cast<std::int64_t>(d.left) + d.right - src.left - src.right;
    return along2 > 0 && Minor2(d) <= 2 * along2;
  }
  bool InBeam(const Rect& d) const { return d.bottom > src.top && d.top < src.bottom; }
  bool Beyond(const Rect& d) const { return src.right <= d.left; }
  std::int64_t Major(const Rect& d) const { return std::max(0, d.left - src.right); }
  std::int64_t MajorToFarEdge(const Rect& d) const { return std::max(1, d.right - src.right); }
  // Twice the distance between the centres across the direction (no halves).
  std::int64_t Minor2(const Rect& d) const {
    return std::llabs(static_cast<std::int64_t>(src.top) + src.bottom - d.top - d.bottom);
  }
  // The offset across counts twice: in a scene of scattered zones, the one that lies most
  // nearly that way is the one meant.
  std::int64_t Weighted(const Rect& d) const {
    const std::int64_t major2 = 2 * Major(d);
    return major2 * major2 + 4 * Minor2(d) * Minor2(d);
  }
  // True when a, being in the beam, beats b outside it.
  bool BeamBeats(const Rect& a, const Rect& b) const {
    if (InBeam(b) || !InBeam(a)) return false;
    if (!Beyond(b)) return true;
    if (horizontal) return true;
    return Major(a) < MajorToFarEdge(b);
  }
  bool Better(const Rect& a, const Rect& b) const {
    if (BeamBeats(a, b)) return true;
    if (BeamBeats(b, a)) return false;
    return Weighted(a) < Weighted(b);
  }
};

}  // namespace

int TargetInDirection(const std::vector<Rect>& targets, const Rect& from, Direction direction) {
  const Rule rule{Turned(from, direction),
                  direction == Direction::Left || direction == Direction::Right};
  int best = -1;
  Rect best_rect;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].Empty()) continue;
    const Rect t = Turned(targets[i], direction);
    if (!rule.Candidate(t)) continue;
    if (best < 0 || rule.Better(t, best_rect)) {
      best = static_cast<int>(i);
      best_rect = t;
    }
  }
  return best;
}

Rect DirectionOrigin(const std::vector<Rect>& targets, int x, int y) {
  for (const Rect& t : targets)
    if (t.Contains(x, y)) return t;
  return Rect{x, y, x + 1, y + 1};
}

}  // namespace platform
