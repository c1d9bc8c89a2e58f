// Pictures, strip fonts, clips and sounds go through the program's own loaders, so that what passes
// here loads in the store.
#include "file_checks.h"

#include "formats/fuente_tira.h"
#include "platform/base/errors.h"
#include "platform/clips/clip_decoder.h"
#include "platform/pictures/bitmap.h"
#include "platform/sound/wav_file.h"

namespace check {
namespace {

constexpr int kCells = formats::kCeldasTira;

std::string Size(int w, int h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace

// Returns an empty string for a picture that passes, else the problem's text, as the other checks
// here do. A width of 0 or less turns off the whole size comparison, the height included.
std::string CheckPicture(const std::string& path, int width, int height) {
  platform::Bitmap picture;
  try {
    picture.LoadFromFile(path);
  } catch (const platform::EPictureTooLarge& e) {
    // Handled apart from other load failures so that the message can give the declared size beside
    // both limits.
    return "picture declares " + Size(static_cast<int>(e.Width()), static_cast<int>(e.Height())) +
           ", over the store's cap of " + std::to_string(platform::kMaxBitmapPixels) + " pixels (" +
           std::to_string(platform::kMaxBitmapSide) +
           " on a side): the store refuses it as an invalid picture";
  } catch (const std::exception& e) {
    return std::string("picture does not load: ") + e.what();
  }
  if (width > 0 && (picture.Width() != width || picture.Height() != height))
    return "picture is " + Size(picture.Width(), picture.Height()) + ", must be " +
           Size(width, height);
  return {};
}

std::string CheckStripFont(const std::string& path) {
  platform::Bitmap picture;
  try {
    picture.LoadFromFile(path);
  } catch (const std::exception& e) {
    return std::string("strip font does not load: ") + e.what();
  }
  // The top row holds the markers, so glyphs need at least one row below it.
  if (picture.Height() < 2) return "strip font is too low to hold glyphs (under 2 rows)";
  const formats::MarcasTira marks = formats::LeeMarcas(picture);
  // Only a shortage is a problem: a strip with more markers than cells passes.
  if (marks.marcadores < kCells)
    return "strip font has " + std::to_string(marks.marcadores) + " of its " +
           std::to_string(kCells) + " cells (markers in the top row)";
  return {};
}

// One decoded frame is enough to pass; later frames are not tried.
std::string CheckClip(const std::string& path) {
  try {
    platform::ClipDecoder decoder(path);
    platform::ClipDecoder::Frame frame;
    if (!decoder.NextFrame(frame)) return "clip has no video frame that decodes";
  } catch (const std::exception& e) {
    return std::string("clip does not decode: ") + e.what();
  }
  return {};
}

std::string CheckSound(const std::string& path) {
  try {
    // A bad sound shows in two ways, a fault text in the result or a thrown SoundError, and both
    // come back as the problem. Exceptions of unrelated types go on to the caller, unlike in the
    // checks above.
    return platform::ReadWav(path).fault;
  } catch (const platform::SoundError& e) {
    return e.what();
  }
}

}  // namespace check
