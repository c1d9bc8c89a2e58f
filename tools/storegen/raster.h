#pragma once
// Small drawing helpers for the sample-store artwork: colour mixing, gradients, anti-aliased
// shapes and text. They draw straight onto a platform::Bitmap; every call clips to it.
#include <string>
#include <vector>

#include "platform/pictures/bitmap.h"
#include "platform/pictures/canvas.h"
#include "platform/pictures/geometry.h"

namespace storegen {

using platform::Bitmap;
using platform::Color;
using platform::Rect;
using platform::Rgb;

struct Pt {
  double x = 0;
  double y = 0;
};

Color Mix(Color a, Color b, double t);  // t = 0 gives a, 1 gives b
Color Scale(Color c, double factor);    // brighter above 1, darker below
Color Lighten(Color c, double t);       // toward white

// Blends c over the pixel with the given coverage (0..1).
void Blend(Bitmap& b, int x, int y, Color c, double alpha);

void Fill(Bitmap& b, const Rect& r, Color c);
void VGradient(Bitmap& b, const Rect& r, Color top, Color bottom);
// A fine deterministic grain (wood, water, sand): each pixel is scaled by up to +-amount.
void Grain(Bitmap& b, const Rect& r, double amount, unsigned seed);
// Horizontal streaks for wood and water: brightness varies by row and slowly along x.
void Streaks(Bitmap& b, const Rect& r, double amount, double period, unsigned seed);

void Circle(Bitmap& b, double cx, double cy, double radius, Color c, double alpha = 1);
void Ellipse(Bitmap& b, double cx, double cy, double rx, double ry, Color c, double alpha = 1);
void Ring(Bitmap& b, double cx, double cy, double radius, double width, Color c, double alpha = 1);
void RoundRect(Bitmap& b, double left, double top, double right, double bottom, double radius,
               Color c, double alpha = 1);
// The outline of a rounded rectangle, `width` pixels wide, inside its bounds.
void RoundFrame(Bitmap& b, double left, double top, double right, double bottom, double radius,
                double width, Color c, double alpha = 1);
// A round-capped line.
void Line(Bitmap& b, Pt a, Pt z, double width, Color c, double alpha = 1);
void Polyline(Bitmap& b, const std::vector<Pt>& points, double width, Color c, double alpha = 1);
// A filled polygon (non-zero winding), anti-aliased by 4 x 4 sampling.
void Polygon(Bitmap& b, const std::vector<Pt>& points, Color c, double alpha = 1);
// The same with hard edges: no blended pixel, for shapes whose outside must stay one exact
// colour (the see-through colour of the panel).
void PolygonHard(Bitmap& b, const std::vector<Pt>& points, Color c);

// A soft shadow under a rounded rectangle.
void Shadow(Bitmap& b, double left, double top, double right, double bottom, double radius,
            double spread, double strength);

// The lit look of an element: brighter, warmer, with a glowing outline inside r.
void LightUp(Bitmap& lit, const Rect& r, Color glow);

// Text in a TrueType face through the platform's canvas; (x, y) is the top-left corner.
struct TextStyle {
  std::string face = "DejaVu Sans";
  int size = 10;
  Color color = platform::clBlack;
  unsigned style = 0;
  bool shadow = false;
  Color shadow_color = platform::clBlack;
};
void Text(Bitmap& b, int x, int y, const std::string& text, const TextStyle& s);
int TextWidth(Bitmap& b, const std::string& text, const TextStyle& s);
int TextHeight(Bitmap& b, const std::string& text, const TextStyle& s);
// Centred on cx.
void TextCentred(Bitmap& b, int cx, int y, const std::string& text, const TextStyle& s);

// Copies the rectangle r of src to the same place of dst.
void CopySame(Bitmap& dst, const Bitmap& src, const Rect& r);

}  // namespace storegen
