// Pictures, strip fonts and clips go through the program's own loaders, so that what passes
// here loads in the store.
#include "file_checks.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "formats/fuente_tira.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/media/clip_decoder.h"

namespace check {
namespace {

constexpr int kCells = formats::kCeldasTira;

std::string Size(int w, int h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

std::uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

std::string CheckPicture(const std::string& path, int width, int height) {
  platform::Bitmap picture;
  try {
    picture.LoadFromFile(path);
  } catch (const platform::EPictureTooLarge& e) {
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
  if (picture.Height() < 2) return "strip font is too low to hold glyphs (under 2 rows)";
  const formats::MarcasTira marks = formats::LeeMarcas(picture);
  if (marks.marcadores < kCells)
    return "strip font has " + std::to_string(marks.marcadores) + " of its " +
           std::to_string(kCells) + " cells (markers in the top row)";
  return {};
}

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
  std::ifstream in(path, std::ios::binary);
  if (!in) return "sound cannot be read";
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return "sound is not a RIFF/WAVE file";
  bool format = false;
  bool data = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le32(b, at + 4);
    const size_t body = at + 8;
    if (size > b.size() - body) return "sound's \"" + id + "\" chunk runs past the end of the file";
    if (id == "fmt ") {
      if (size < 16) return "sound's \"fmt \" chunk is too short";
      const std::uint16_t channels = Le16(b, body + 2);
      const std::uint32_t rate = Le32(b, body + 4);
      const std::uint16_t bits = Le16(b, body + 14);
      if (channels == 0 || rate == 0 || bits == 0)
        return "sound's \"fmt \" chunk gives no channels, rate or sample size";
      format = true;
    } else if (id == "data") {
      if (!format) return "sound has its \"data\" chunk before its \"fmt \" chunk";
      data = true;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format) return "sound has no \"fmt \" chunk";
  if (!data) return "sound has no \"data\" chunk";
  return {};
}

}  // namespace check
