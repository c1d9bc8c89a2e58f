// Faces asked for by name: present faces are used as they are, missing ones draw as their
// fixed substitute.
#include <gtest/gtest.h>

#include <string>

#include "platform/pictures/canvas.h"
#include "platform/text/face_substitutes.h"
#include "platform/text/font_library.h"
#include "platform/text/text_drawing.h"

namespace platform {
namespace {

Surface Render(const std::string& face, unsigned style, int size = 12) {
  Surface s;
  s.width = 260;
  s.height = 40;
  s.pixels.assign(static_cast<size_t>(s.width) * s.height, clWhite);
  Canvas c(&s);
  c.font = Font{face, size, clBlack, style};
  c.brush_style = BrushStyle::Clear;
  DrawText(c, 4, 4, "Wakeboard Orbit 2000 \xE9");
  return s;
}

bool HasInk(const Surface& s) {
  return std::any_of(s.pixels.begin(), s.pixels.end(), [](Color c) { return c != clWhite; });
}

TEST(FaceSubstitution, MissingFacesDrawAsTheirSubstitute) {
  // A face of the program's own, with the substitutes it registered.
  AddFaceSubstitutes("Commerce Condensed SSi", {"Liberation Sans Narrow", "DejaVu Sans Condensed"});
  const struct {
    const char* missing;
    const char* substitute;
  } cases[] = {
      {"Commerce Condensed SSi", "Liberation Sans Narrow"},
      {"commerce condensed ssi", "Liberation Sans Narrow"},
      {"No Such Face 4711", "DejaVu Sans"},
      {"", "DejaVu Sans"},
  };
  for (const auto& c : cases) {
    for (unsigned style : {0u, unsigned{fsBold}}) {
      const Surface got = Render(c.missing, style);
      ASSERT_TRUE(HasInk(got)) << c.missing;
      EXPECT_EQ(got.pixels, Render(c.substitute, style).pixels) << c.missing << " style " << style;
    }
  }
}

TEST(FaceSubstitution, PresentFacesAreUsedThemselves) {
  // Tahoma and MS Sans Serif come from the Wine fonts, not from their substitutes.
  for (const char* face : {"Tahoma", "MS Sans Serif"}) {
    const Surface got = Render(face, 0, 8);
    ASSERT_TRUE(HasInk(got));
    EXPECT_NE(got.pixels, Render("Liberation Sans", 0, 8).pixels) << face;
    EXPECT_NE(got.pixels, Render("DejaVu Sans", 0, 8).pixels) << face;
  }
  // Names match without regard to case.
  EXPECT_EQ(Render("TAHOMA", fsBold).pixels, Render("Tahoma", fsBold).pixels);
  EXPECT_NE(Render("Liberation Sans Narrow", 0).pixels, Render("DejaVu Sans", 0).pixels);
}

// Where fonts-wine is not installed, the faces it provides draw as their substitutes.
TEST(FaceSubstitution, WithoutTheWineFontsTheStoreFacesAreSubstituted) {
  FontLibrary& fonts = FontLibrary::Get();
  const std::string wine = fonts.WineFolder();
  const auto tahoma = Render("Tahoma", 0, 8).pixels;
  fonts.SetWineFolder("/nonexistent/wine/fonts");
  const struct {
    const char* face;
    unsigned style;
    const char* substitute;
  } cases[] = {
      {"Tahoma", 0, "Liberation Sans"},
      {"Tahoma", fsBold, "Liberation Sans"},
      {"MS Sans Serif", 0, "Liberation Sans"},
  };
  for (const auto& c : cases) {
    const auto got = Render(c.face, c.style, 8).pixels;
    EXPECT_EQ(got, Render(c.substitute, c.style, 8).pixels) << c.face;
  }
  EXPECT_NE(Render("Tahoma", 0, 8).pixels, tahoma);
  fonts.SetWineFolder(wine);
  EXPECT_EQ(Render("Tahoma", 0, 8).pixels, tahoma);
}

}  // namespace
}  // namespace platform
