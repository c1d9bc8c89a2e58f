// The sample store's faces: every one must be the face itself from its own package; a missing
// one stops the generator with the face and the package named, and nothing stands in for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pictures/canvas.h"
#include "storegen/faces.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using storegen::NeededFace;

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

void Touch(const fs::path& p) {
  std::ofstream(p, std::ios::binary) << "font";
}

struct CopiedCase {
  const NeededFace* face;
  const char* fallback;  // a file of the same family that must not stand in for it
  const char* message;
};

TEST(StoregenFaces, ACopiedFaceThatIsMissingIsNamedWithItsPackage) {
  const CopiedCase cases[] = {
      {&storegen::kProductFace, "LiberationSans-Regular.ttf",
       "Liberation Sans Narrow (LiberationSansNarrow-Regular.ttf, package fonts-liberation) not "
       "found"},
      {&storegen::kDescriptionFace, "DejaVuSans.ttf",
       "DejaVu Sans Condensed (DejaVuSansCondensed.ttf, package fonts-dejavu-extra) not found"},
      {&storegen::kHandFace, "DejaVuSerif.ttf",
       "DejaVu Serif Italic (DejaVuSerif-Italic.ttf, package fonts-dejavu-extra) not found"},
  };
  for (const CopiedCase& c : cases) {
    SCOPED_TRACE(c.face->file);
    // No folder at all, and folders that hold only the family's other faces.
    EXPECT_EQ(ErrorOf([&] { storegen::FindFontFile(*c.face, {}); }), c.message);
    testing_support::TempDir a, b;
    Touch(a.Path() / c.fallback);
    Touch(b.Path() / "DejaVuSans-Bold.ttf");
    EXPECT_EQ(ErrorOf([&] {
                storegen::FindFontFile(*c.face, {a.Path().string(), b.Path().string(),
                                                 (a.Path() / "absent").string()});
              }),
              c.message);
  }
}

TEST(StoregenFaces, ACopiedFaceIsTakenFromTheFirstFolderThatHoldsIt) {
  testing_support::TempDir a, b, c;
  Touch(b.Path() / storegen::kDescriptionFace.file);
  Touch(c.Path() / storegen::kDescriptionFace.file);
  const std::vector<std::string> folders = {a.Path().string(), b.Path().string(),
                                            c.Path().string()};
  EXPECT_EQ(storegen::FindFontFile(storegen::kDescriptionFace, folders),
            (b.Path() / storegen::kDescriptionFace.file).string());
  // A folder of that name is not a font file.
  fs::create_directory(a.Path() / storegen::kHandFace.file);
  Touch(c.Path() / storegen::kHandFace.file);
  EXPECT_EQ(storegen::FindFontFile(storegen::kHandFace, folders),
            (c.Path() / storegen::kHandFace.file).string());
}

TEST(StoregenFaces, ADrawnFaceThatFontconfigSubstitutesIsRefused) {
  const std::vector<NeededFace> refused = {
      // A family that no font provides: fontconfig's substitute draws it.
      {"Brindock Nowhere Sans", 0, "BrindockNowhereSans.ttf", "fonts-brindock-nowhere"},
      // A style drawn from another file of the family than the one named.
      {"DejaVu Sans Mono", platform::fsItalic, "DejaVuSansMono.ttf", "fonts-dejavu-core"},
      {"DejaVu Serif", platform::fsBold | platform::fsItalic, "DejaVuSerif-Italic.ttf",
       "fonts-dejavu-extra"},
  };
  for (const NeededFace& face : refused) {
    SCOPED_TRACE(face.family);
    const std::string error = ErrorOf([&] { storegen::CheckDrawnFaces({face}); });
    EXPECT_EQ(error.rfind(storegen::Describe(face) + " not found (fontconfig draws it from ", 0),
              0u)
        << error;
  }
  // The first face that is refused is the one named, after those that are present.
  std::vector<NeededFace> faces = storegen::DrawnFaces();
  faces.push_back(refused[0]);
  EXPECT_NE(ErrorOf([&] { storegen::CheckDrawnFaces(faces); }).find("Brindock Nowhere Sans"),
            std::string::npos);
}

// install-deps.sh installs every package the face list names.
TEST(StoregenFaces, TheFacesTheStoreIsDrawnWithArePresent) {
  EXPECT_EQ(ErrorOf([] { storegen::CheckDrawnFaces(storegen::DrawnFaces()); }), "(no error)");
  for (const NeededFace* face :
       {&storegen::kProductFace, &storegen::kDescriptionFace, &storegen::kHandFace}) {
    EXPECT_EQ(fs::path(storegen::FindFontFile(*face, storegen::SystemFontFolders())).filename(),
              face->file);
  }
}

TEST(StoregenFaces, TheArtworkDrawsOnlyListedFaces) {
  for (const NeededFace& face : storegen::DrawnFaces()) {
    EXPECT_NO_THROW(storegen::RequireListedFace(face.family, face.style)) << face.file;
  }
  EXPECT_THROW(storegen::RequireListedFace("DejaVu Serif", 0), std::logic_error);
  EXPECT_THROW(storegen::RequireListedFace("DejaVu Sans", platform::fsItalic), std::logic_error);
  EXPECT_THROW(storegen::RequireListedFace("dejavu sans", 0), std::logic_error);
}

}  // namespace
