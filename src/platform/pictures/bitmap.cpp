/*
 * Holds a picture as a surface plus a canvas bound to it, and reads and writes it as a BMP.
 * Loading reads the whole file and checks it with CheckBmp, then either converts the pixels at
 * once or leaves the bytes in pending_. While pending_ is set, surface_ is out of date, so code
 * here that needs pixels calls Settle first, and size queries go to the checked header. Each
 * Bitmap's canvas must point at that Bitmap's own surface_, which the copy and move members
 * restore with Rebind.
 */
#include "platform/pictures/bitmap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/little_endian.h"
#include "platform/files/file_read.h"
#include "platform/files/paths.h"
#include "platform/files/read_ahead.h"
#include "platform/pictures/bitmap_decode.h"

namespace platform {

// Copies of a Bitmap share one Pending, and each converts it into its own surface_. Run-length
// pictures never get here, which matters because ConvertBmp moves their decoded pixels out of the
// CheckedBmp.
struct Bitmap::Pending {
  std::unique_ptr<unsigned char[]> bytes;  // the whole file
  CheckedBmp checked;
};

Bitmap::Bitmap() : canvas_(&surface_) {}

Bitmap::Bitmap(int width, int height, Color fill)
    : surface_(width, height, fill), canvas_(&surface_) {}

Bitmap::Bitmap(const Bitmap& other)
    : transparent_color(other.transparent_color),
      transparent(other.transparent),
      surface_(other.surface_),
      canvas_(other.canvas_),
      pending_(other.pending_) {
  // The copied canvas still refers to the other bitmap's surface; without this, drawing on the
  // copy would change the original.
  canvas_.Rebind(&surface_);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : transparent_color(other.transparent_color),
      transparent(other.transparent),
      surface_(std::move(other.surface_)),
      canvas_(other.canvas_),
      pending_(std::move(other.pending_)) {
  canvas_.Rebind(&surface_);
  // The source is left as a default Surface with nothing pending, so its size and pixels agree;
  // its canvas stays bound to its own surface_.
  other.surface_ = Surface();
  other.pending_.reset();
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this == &other) return *this;
  transparent_color = other.transparent_color;
  transparent = other.transparent;
  surface_ = other.surface_;
  pending_ = other.pending_;
  canvas_ = other.canvas_;
  canvas_.Rebind(&surface_);
  return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this == &other) return *this;
  transparent_color = other.transparent_color;
  transparent = other.transparent;
  surface_ = std::move(other.surface_);
  other.surface_ = Surface();
  pending_ = std::move(other.pending_);
  other.pending_.reset();
  canvas_ = other.canvas_;
  canvas_.Rebind(&surface_);
  return *this;
}

void Bitmap::SetSize(int width, int height, Color fill) {
  // Checked before anything changes, so a refused size leaves the picture as it was. The product
  // is taken in 64 bits: 8192 x 128 just fits the area cap, 8192 x 129 does not.
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<long long>(width) * height > kMaxBitmapPixels) {
    throw EInvalidGraphic();
  }
  // A picture left pending would later be converted over the resized surface.
  Settle();
  surface_.Resize(width, height, fill);
}

namespace {

void Put32(std::vector<unsigned char>& d, size_t at, std::uint32_t v) {
  StoreLe32(&d[at], v);
}

// The largest file worth reading: a full-size picture at 32 bits plus headers.
constexpr long long kMaxBitmapFileBytes = kMaxBitmapPixels * 4 + (1 << 20);

// Closes the descriptor on every way out of LoadFromFile, throws included.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Answered from the checked header while a picture is pending, so asking for the size does not
// force the conversion.
int Bitmap::Width() const {
  return pending_ ? pending_->checked.width : surface_.width;
}

int Bitmap::Height() const {
  return pending_ ? pending_->checked.height : surface_.height;
}

void Bitmap::ConvertPending() const {
  const std::shared_ptr<Pending> pending = std::move(pending_);
  pending_.reset();
  ConvertBmp(pending->checked, pending->bytes.get(), surface_);
}

void Bitmap::LoadFromFile(const std::string& store_path, Convert convert) {
  const std::string native = ResolvePath(store_path);
  if (native.empty()) throw EFOpenError(store_path);
  // Never blocks on a special file: only a regular file is read.
  const Fd file{::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw EFOpenError(store_path);
  if (st.st_size > kMaxBitmapFileBytes) throw EInvalidGraphic();
  // Every byte is read over before it is looked at: the buffer needs no clearing.
  const size_t size = static_cast<size_t>(st.st_size);
  std::unique_ptr<unsigned char[]> data;
  if (std::optional<ReadAhead> ahead = TakeReadAhead(native, st)) {
    data = std::move(ahead->bytes);
  } else {
    data.reset(new unsigned char[size]);
    // Shorter than it was: cut while being read.
    if (!ReadExactly(file.fd, data.get(), size)) throw EInvalidGraphic();
  }
  // All or nothing: the picture held so far stays until the new one is whole. It is decoded
  // over the pixels held, so a room's pictures reuse their memory from room to room.
  CheckedBmp checked = CheckBmp(data.get(), size);
  // A run-length picture was already decoded by CheckBmp, so postponing it would save nothing.
  if (convert == Convert::WhenUsed && !checked.whole) {
    pending_ = std::make_shared<Pending>(Pending{std::move(data), std::move(checked)});
    return;
  }
  // An earlier picture still pending has to go, or the next Settle would write it over this one.
  pending_.reset();
  ConvertBmp(checked, data.get(), surface_);
}

void ReadPicturesAhead(const std::vector<std::string>& store_paths) {
  std::vector<std::string> natives;
  for (const std::string& path : store_paths) {
    try {
      if (std::string native = ResolvePath(path); !native.empty())
        natives.push_back(std::move(native));
    } catch (const EPathOutsideStore&) {
      // Never read: its load raises the error.
    }
  }
  ReadFilesAhead(std::move(natives), static_cast<size_t>(kMaxBitmapFileBytes));
}

Bitmap PageWith(const Bitmap& picture, int width, int height) {
  Bitmap page;
  if (picture.Width() == width && picture.Height() == height && !picture.transparent) {
    // Only pixels are copied; the page keeps its own default transparency settings.
    page.GetSurface() = picture.GetSurface();
  } else {
    page.SetSize(width, height);
    page.GetCanvas().Draw(0, 0, picture);
  }
  return page;
}

void Bitmap::SaveToFile(const std::string& store_path) const {
  const std::string native = ResolvePath(store_path);
  // Encoded before the file is opened, since opening truncates what was there.
  const std::string d = EncodeBmp();
  std::ofstream out(native, std::ios::binary | std::ios::trunc);
  if (!out) throw EFCreateError("Cannot create file " + store_path);
  out.write(d.data(), static_cast<std::streamsize>(d.size()));
  if (!out) throw EWriteError("Stream write error");
}

std::string Bitmap::EncodeBmp() const {
  Settle();
  // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as 16.
  const size_t row_bytes = (static_cast<size_t>(surface_.width) * 3 + 3) & ~size_t(3);
  const size_t image_bytes = row_bytes * static_cast<size_t>(surface_.height);
  // The zero fill supplies the row padding and the header fields not set below, such as
  // compression 0 (uncompressed). Pixels start at 54, after the 14-byte file header and the
  // 40-byte info header.
  std::vector<unsigned char> d(54 + image_bytes, 0);
  d[0] = 'B';
  d[1] = 'M';
  Put32(d, 2, static_cast<std::uint32_t>(d.size()));
  Put32(d, 10, 54);
  Put32(d, 14, 40);
  Put32(d, 18, static_cast<std::uint32_t>(surface_.width));
  Put32(d, 22, static_cast<std::uint32_t>(surface_.height));
  d[26] = 1;
  d[28] = 24;
  Put32(d, 34, static_cast<std::uint32_t>(image_bytes));
  Put32(d, 38, 3780);  // 96 DPI
  Put32(d, 42, 3780);
  for (int y = 0; y < surface_.height; ++y) {
    // A positive height means bottom row first: with height 3, y = 0 goes to stored row 2.
    unsigned char* row = d.data() + 54 + row_bytes * static_cast<size_t>(surface_.height - 1 - y);
    for (int x = 0; x < surface_.width; ++x) {
      const Color c = surface_.At(x, y);
      row[x * 3] = BlueOf(c);
      row[x * 3 + 1] = GreenOf(c);
      row[x * 3 + 2] = RedOf(c);
    }
  }
  return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

}  // namespace platform
