#include "lit_zones.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include "formats/geometria.h"

namespace check {
namespace {

bool Differs(platform::Color a, platform::Color b) {
  return std::abs(platform::RedOf(a) - platform::RedOf(b)) > kLitTolerance ||
         std::abs(platform::GreenOf(a) - platform::GreenOf(b)) > kLitTolerance ||
         std::abs(platform::BlueOf(a) - platform::BlueOf(b)) > kLitTolerance;
}

}  // namespace

std::vector<int> LitZones::Unreached() const {
  std::vector<int> out;
  for (size_t i = 0; i < regions.size(); ++i)
    if (!regions[i].reached) out.push_back(static_cast<int>(i));
  return out;
}

LitZones CompareLit(const platform::Bitmap& unlit, const platform::Bitmap& lit,
                    const std::vector<ZoneBlock>& zones, const platform::Rect& left_out) {
  LitZones result;
  const platform::Surface& a = unlit.GetSurface();
  const platform::Surface& b = lit.GetSurface();
  if (a.width != b.width || a.height != b.height || a.width == 0 || a.height == 0) return result;
  const int w = a.width, h = a.height;
  const auto at = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };

  std::vector<char> on(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      on[at(x, y)] = !left_out.Contains(x, y) && Differs(a.At(x, y), b.At(x, y));

  // Which pixels some zone's block covers, from a difference array: each block adds one at
  // its top-left corner and takes one away at its other corners; running sums count the
  // blocks over each pixel. Costs the number of zones plus the picture's area.
  const platform::Rect screen{0, 0, w, h};
  const size_t sw = static_cast<size_t>(w) + 1;
  const auto corner = [sw](int x, int y) { return static_cast<size_t>(y) * sw + x; };
  std::vector<char> covered(on.size(), 0);
  {
    std::vector<int> diff(sw * (static_cast<size_t>(h) + 1), 0);
    for (const ZoneBlock& z : zones) {
      const platform::Rect r = z.block.Intersect(screen);
      if (r.Empty()) continue;
      ++diff[corner(r.left, r.top)];
      --diff[corner(r.right, r.top)];
      --diff[corner(r.left, r.bottom)];
      ++diff[corner(r.right, r.bottom)];
    }
    std::vector<int> column(static_cast<size_t>(w), 0);
    for (int y = 0; y < h; ++y) {
      int count = 0;
      for (int x = 0; x < w; ++x) {
        column[static_cast<size_t>(x)] += diff[corner(x, y)];
        count += column[static_cast<size_t>(x)];
        covered[at(x, y)] = count > 0;
      }
    }
  }

  // Connected areas, 8 neighbours, found by a flood from each unlabelled lit pixel.
  std::vector<int> label(on.size(), -1);
  std::vector<size_t> stack;
  std::vector<size_t> members;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (!on[at(x0, y0)] || label[at(x0, y0)] != -1) continue;
      const int id = static_cast<int>(result.regions.size());
      LitRegion region;
      region.box = {x0, y0, x0 + 1, y0 + 1};
      members.clear();
      stack.push_back(at(x0, y0));
      label[at(x0, y0)] = id;
      while (!stack.empty()) {
        const size_t p = stack.back();
        stack.pop_back();
        members.push_back(p);
        const int x = static_cast<int>(p % w), y = static_cast<int>(p / w);
        region.box = {std::min(region.box.left, x), std::min(region.box.top, y),
                      std::max(region.box.right, x + 1), std::max(region.box.bottom, y + 1)};
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t q = at(nx, ny);
            if (on[q] && label[q] == -1) {
              label[q] = id;
              stack.push_back(q);
            }
          }
      }
      region.pixels = static_cast<int>(members.size());
      if (region.pixels < kMinLitRegion) {
        for (const size_t p : members) label[p] = -2;  // noise: lit, but in no region
        continue;
      }
      for (const size_t p : members) {
        if (covered[p])
          region.reached = true;
        else
          ++region.outside;
      }
      result.regions.push_back(region);
    }

  // Per zone: whether its block holds a lit pixel, and whether it holds a pixel of a region
  // that lies largely outside every zone, from sums over the picture's corners (one lookup
  // per zone instead of a walk over its block).
  std::vector<char> cut_region(result.regions.size(), 0);
  for (size_t id = 0; id < result.regions.size(); ++id) {
    const LitRegion& region = result.regions[id];
    cut_region[id] = region.outside >= kMinLitRegion &&
                     static_cast<long long>(region.outside) * 100 >=
                         static_cast<long long>(region.pixels) * kOutsideShare;
  }
  std::vector<int> lit_sum(sw * (static_cast<size_t>(h) + 1), 0);
  std::vector<int> cut_sum(lit_sum.size(), 0);
  platform::Rect cut_box;  // where the pixels of such regions lie
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int id = label[at(x, y)];
      const bool cut = id >= 0 && cut_region[static_cast<size_t>(id)];
      if (cut)
        cut_box =
            cut_box.Empty()
                ? platform::Rect{x, y, x + 1, y + 1}
                : platform::Rect{std::min(cut_box.left, x), std::min(cut_box.top, y),
                                 std::max(cut_box.right, x + 1), std::max(cut_box.bottom, y + 1)};
      lit_sum[corner(x + 1, y + 1)] = lit_sum[corner(x, y + 1)] + lit_sum[corner(x + 1, y)] -
                                      lit_sum[corner(x, y)] + (on[at(x, y)] != 0);
      cut_sum[corner(x + 1, y + 1)] =
          cut_sum[corner(x, y + 1)] + cut_sum[corner(x + 1, y)] - cut_sum[corner(x, y)] + cut;
    }
  const auto sum = [&](const std::vector<int>& s, const platform::Rect& r) {
    return s[corner(r.right, r.bottom)] - s[corner(r.left, r.bottom)] - s[corner(r.right, r.top)] +
           s[corner(r.left, r.top)];
  };
  // The regions met by a block that holds such pixels: looked at once per distinct block,
  // only where such pixels lie.
  std::map<std::tuple<int, int, int, int>, std::vector<int>> met_by_block;
  for (const ZoneBlock& z : zones) {
    const platform::Rect r = z.block.Intersect(screen);
    if (r.Empty() || sum(lit_sum, r) == 0) result.dark.push_back(z.index);
    if (r.Empty() || sum(cut_sum, r) == 0) continue;
    auto [found, fresh] = met_by_block.try_emplace({r.left, r.top, r.right, r.bottom});
    if (fresh) {
      std::set<int> met;
      const platform::Rect look = r.Intersect(cut_box);
      for (int y = look.top; y < look.bottom; ++y)
        for (int x = look.left; x < look.right; ++x) {
          const int id = label[at(x, y)];
          if (id >= 0 && cut_region[static_cast<size_t>(id)]) met.insert(id);
        }
      found->second.assign(met.begin(), met.end());
    }
    for (const int id : found->second) result.cuts.push_back({z.index, id});
  }
  return result;
}

platform::Rect LitBlock(const formats::ZonaLeida& zone) {
  if (zone.x2 < zone.x1 || zone.y2 < zone.y1) return {};
  return {zone.x1, zone.y1, zone.x2, zone.y2};
}

formats::ZonaEscrita SuggestedZone(const platform::Rect& box) {
  formats::ZonaEscrita z;
  z.orden = "N";
  z.ayuda = "";
  z.x = box.left;
  z.y = box.top;
  // The zone's right edge (x + width - 1) is the block's first column outside, kept on the
  // screen: a region that reaches the screen's edge loses its last column there.
  z.ancho = std::min(box.right, formats::kAnchoPantalla - 1) - box.left + 1;
  z.alto = std::min(box.bottom, formats::kAltoPantalla - 1) - box.top + 1;
  return z;
}

std::string BoxText(const platform::Rect& box) {
  return "x " + std::to_string(box.left) + "-" + std::to_string(box.right - 1) + ", y " +
         std::to_string(box.top) + "-" + std::to_string(box.bottom - 1);
}

}  // namespace check
