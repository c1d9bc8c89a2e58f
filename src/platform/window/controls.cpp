// Memo, edit and image controls. They paint over a composed frame of their form, each
// clipped to its own rectangle, and never draw into the form's backing canvas.
#include "platform/window/controls.h"

#include <algorithm>
#include <array>

#include "platform/base/windows1252.h"
#include "platform/text/text_drawing.h"
#include "platform/window/forms.h"

namespace platform {

namespace {

// Space between a memo's edges and its text, as the multi-line edit keeps it.
constexpr int kMemoMargin = 2;
// An edit's sunken border and the space inside it.
constexpr int kEditBorder = 2;
constexpr int kEditMargin = 1;

constexpr Color kShadow = Rgb(128, 128, 128);
constexpr Color kDarkShadow = Rgb(64, 64, 64);
constexpr Color kLight = Rgb(212, 208, 200);
constexpr Color kGrayText = Rgb(128, 128, 128);

// A scratch surface the size of a control: text drawn on it is clipped to the control.
Surface MakeSurface(int width, int height, Color fill) {
  Surface s;
  s.width = std::max(0, width);
  s.height = std::max(0, height);
  s.pixels.assign(static_cast<size_t>(s.width) * s.height, fill);
  return s;
}

// Copies `src` onto `dst` with its top-left corner at (x, y), clipped to `clip` and to dst.
void Blit(Surface& dst, const Surface& src, int x, int y, const Rect& clip) {
  const Rect r = RectXYWH(x, y, src.width, src.height).Intersect(clip).Intersect(dst.Bounds());
  if (r.Empty()) return;
  for (int py = r.top; py < r.bottom; ++py) {
    const Color* from = src.pixels.data() + static_cast<size_t>(py - y) * src.width + (r.left - x);
    std::copy_n(from, r.Width(), dst.pixels.data() + static_cast<size_t>(py) * dst.width + r.left);
  }
}

void FillSurface(Surface& s, Rect r, Color c) {
  r = r.Intersect(s.Bounds());
  for (int y = r.top; y < r.bottom; ++y) {
    std::fill_n(s.pixels.begin() + static_cast<size_t>(y) * s.width + r.left, r.Width(), c);
  }
}

// The advance of every byte of a font, measured once: text advances by whole pixels without
// kerning, so the width of any run of text is the sum of its bytes' advances.
class Advances {
 public:
  explicit Advances(Canvas& measure) : measure_(measure) {}
  int Of(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (width_[byte] < 0) width_[byte] = TextWidth(measure_.font, std::string(1, c));
    return width_[byte];
  }

 private:
  Canvas& measure_;
  std::array<int, 256> width_ = MakeUnknown();
  static std::array<int, 256> MakeUnknown() {
    std::array<int, 256> a{};
    a.fill(-1);
    return a;
  }
};

// Breaks one line into the lines a word-wrapping edit shows in `width` pixels: at the last
// space that still fits (the spaces hang past the edge and are not shown), or inside a word
// that is wider than the whole line. Each byte is looked at a bounded number of times, so a
// long text without spaces wraps in time proportional to its length.
void WrapLine(const std::string& line, int width, Advances& advances,
              std::vector<std::string>& out) {
  const size_t n = line.size();
  if (n == 0) {
    out.emplace_back();
    return;
  }
  size_t start = 0;
  while (start < n) {
    int used = 0;
    size_t end = start;
    // The last space inside the piece that fits, past its first byte.
    size_t space = std::string::npos;
    while (end < n) {
      const int w = advances.Of(line[end]);
      if (used + w > width) break;
      used += w;
      if (line[end] == ' ' && end > start) space = end;
      ++end;
    }
    if (end >= n) {
      out.push_back(line.substr(start));
      break;
    }
    size_t cut;
    if (line[end] == ' ') {
      cut = end;
    } else if (space != std::string::npos) {
      cut = space;
    } else {
      cut = std::max(end, start + 1);  // a word wider than the line is broken inside
    }
    std::string piece = line.substr(start, cut - start);
    piece.erase(piece.find_last_not_of(' ') + 1);
    out.push_back(std::move(piece));
    start = cut;
    while (start < n && line[start] == ' ') ++start;
  }
}

}  // namespace

// --- Control

Control::Control(Form& parent) : parent_(parent) {
  parent_.AddControl(this);
}

Control::~Control() {
  parent_.RemoveControl(this);
}

void Control::SetBounds(int left, int top, int width, int height) {
  bounds_ = RectXYWH(left, top, std::max(0, width), std::max(0, height));
}

// --- Memo

void Memo::ClearLines() {
  lines_.clear();
  wrapped_width_ = -1;
  ends_with_break_ = false;
  caret_line_ = 0;
  top_line_ = 0;
}

void Memo::AddLine(const std::string& line) {
  lines_.push_back(line);
  wrapped_width_ = -1;
  // The line goes in with its line break, and the caret ends after it, on the empty line
  // that follows; the view scrolls to show it.
  ends_with_break_ = true;
  caret_line_ = static_cast<int>(DisplayLines().size()) - 1;
  ScrollToCaret();
}

const std::vector<std::string>& Memo::DisplayLines() {
  const int width = bounds_.Width() - 2 * kMemoMargin;
  if (width == wrapped_width_ && font.name == wrapped_font_.name &&
      font.size == wrapped_font_.size && font.style == wrapped_font_.style) {
    return wrapped_;
  }
  std::vector<std::string> out;
  Surface scratch;
  Canvas measure(&scratch);
  measure.font = font;
  Advances advances(measure);
  for (const auto& line : lines_) WrapLine(line, width, advances, out);
  if (ends_with_break_ || out.empty()) out.emplace_back();
  wrapped_ = std::move(out);
  wrapped_font_ = font;
  wrapped_width_ = width;
  return wrapped_;
}

int Memo::LineHeight() {
  Surface scratch;
  Canvas measure(&scratch);
  measure.font = font;
  return std::max(1, TextHeight(measure.font));
}

int Memo::VisibleLineCount() {
  return std::max(1, bounds_.Height() / LineHeight());
}

void Memo::ScrollToCaret() {
  const int visible_count = VisibleLineCount();
  if (caret_line_ < top_line_) top_line_ = caret_line_;
  if (caret_line_ >= top_line_ + visible_count) top_line_ = caret_line_ - visible_count + 1;
  top_line_ = std::max(0, top_line_);
}

bool Memo::KeyDown(Key key) {
  if (key != Key::Up && key != Key::Down) return false;
  const int last = static_cast<int>(DisplayLines().size()) - 1;
  caret_line_ = key == Key::Up ? std::max(0, caret_line_ - 1) : std::min(last, caret_line_ + 1);
  ScrollToCaret();
  return true;
}

void Memo::Paint(Canvas& frame) {
  if (!visible || bounds_.Empty()) return;
  Surface area = MakeSurface(bounds_.Width(), bounds_.Height(), color);
  Canvas canvas(&area);
  canvas.font = font;
  canvas.brush_style = BrushStyle::Clear;
  const auto& display = DisplayLines();
  const int line_height = LineHeight();
  const int count = VisibleLineCount();
  for (int i = 0; i < count && top_line_ + i < static_cast<int>(display.size()); ++i) {
    DrawText(canvas, kMemoMargin, i * line_height, display[top_line_ + i]);
  }
  Blit(frame.GetSurface(), area, bounds_.left, bounds_.top, bounds_);
}

// --- Edit

void Edit::SetText(const std::string& text) {
  text_ = text;
  caret_ = static_cast<int>(text_.size());
}

bool Edit::KeyPress(char key) {
  if (!enabled) return false;
  const auto code = static_cast<unsigned char>(key);
  if (code == 8) return KeyDown(Key::Backspace);
  if (code < 0x20 || code == 0x7F) return false;
  // The limit refuses typing only; a longer text set in code stays whole.
  if (max_length > 0 && static_cast<int>(text_.size()) >= max_length) return true;
  const char c = upper_case ? Windows1252ToUpper(key) : key;
  text_.insert(text_.begin() + caret_, c);
  ++caret_;
  return true;
}

bool Edit::KeyDown(Key key) {
  if (!enabled) return false;
  const int size = static_cast<int>(text_.size());
  switch (key) {
    case Key::Left:
      caret_ = std::max(0, caret_ - 1);
      break;
    case Key::Right:
      caret_ = std::min(size, caret_ + 1);
      break;
    case Key::Home:
      caret_ = 0;
      break;
    case Key::End:
      caret_ = size;
      break;
    case Key::Delete:
      if (caret_ < size) text_.erase(text_.begin() + caret_);
      break;
    case Key::Backspace:
      if (caret_ > 0) text_.erase(text_.begin() + --caret_);
      break;
    default:
      return false;
  }
  return true;
}

Rect Edit::TextArea() const {
  const int inset = kEditBorder + kEditMargin;
  return Rect{bounds_.left + inset, bounds_.top + kEditBorder, bounds_.right - inset,
              bounds_.bottom - kEditBorder};
}

int Edit::TextOrigin() {
  // The text scrolls sideways so that the caret stays inside the box.
  Surface scratch;
  Canvas measure(&scratch);
  measure.font = font;
  const int caret_x = TextWidth(measure.font, text_.substr(0, caret_));
  const int room = std::max(1, TextArea().Width() - 1);
  return caret_x > room ? room - caret_x : 0;
}

bool Edit::MouseDown(MouseButton button, int x, int /*y*/) {
  if (!enabled || button != MouseButton::Left) return false;
  Surface scratch;
  Canvas measure(&scratch);
  measure.font = font;
  Advances advances(measure);
  // The caret goes to the character boundary nearest the pointer. The boundaries' positions
  // only grow, so the walk stops once they have passed the pointer.
  const int target = x - (TextArea().left - bounds_.left) - TextOrigin();
  int best = 0;
  int best_distance = std::abs(target);
  long long boundary = 0;
  for (int i = 1; i <= static_cast<int>(text_.size()); ++i) {
    boundary += advances.Of(text_[i - 1]);
    const long long distance = boundary > target ? boundary - target : target - boundary;
    if (distance < best_distance) {
      best = i;
      best_distance = static_cast<int>(distance);
    }
    if (boundary >= target) break;
  }
  caret_ = best;
  parent_.SetFocus(this);
  return true;
}

void Edit::Paint(Canvas& frame) {
  if (!visible || bounds_.Empty()) return;
  Surface box = MakeSurface(bounds_.Width(), bounds_.Height(), color);
  const int w = box.width;
  const int h = box.height;
  // Sunken border: shadow and dark shadow above and left, light and white below and right.
  FillSurface(box, Rect{0, 0, w, 1}, kShadow);
  FillSurface(box, Rect{0, 0, 1, h}, kShadow);
  FillSurface(box, Rect{1, 1, w - 1, 2}, kDarkShadow);
  FillSurface(box, Rect{1, 1, 2, h - 1}, kDarkShadow);
  FillSurface(box, Rect{0, h - 1, w, h}, clWhite);
  FillSurface(box, Rect{w - 1, 0, w, h}, clWhite);
  FillSurface(box, Rect{1, h - 2, w - 1, h - 1}, kLight);
  FillSurface(box, Rect{w - 2, 1, w - 1, h - 1}, kLight);

  const Rect area = TextArea();
  Surface inner = MakeSurface(area.Width(), area.Height(), color);
  Canvas canvas(&inner);
  canvas.font = font;
  if (!enabled) canvas.font.color = kGrayText;
  canvas.brush_style = BrushStyle::Clear;
  const int text_height = TextHeight(canvas.font);
  const int origin = TextOrigin();
  const int ty = (inner.height - text_height) / 2;
  DrawText(canvas, origin, ty, text_);
  if (enabled && parent_.Focused() == this) {
    const int cx = origin + TextWidth(canvas.font, text_.substr(0, caret_));
    FillSurface(inner, RectXYWH(cx, std::max(0, ty), 1, text_height), font.color);
  }
  Blit(box, inner, area.left - bounds_.left, area.top - bounds_.top,
       Rect{0, 0, box.width, box.height});
  Blit(frame.GetSurface(), box, bounds_.left, bounds_.top, bounds_);
}

// --- Image

void Image::SetPicture(const Bitmap& b) {
  picture = b;
  if (auto_size && !picture.Empty()) {
    bounds_.right = bounds_.left + picture.Width();
    bounds_.bottom = bounds_.top + picture.Height();
  }
}

bool Image::Click() {
  if (!on_click) return false;
  on_click();
  return true;
}

void Image::Paint(Canvas& frame) {
  if (!visible || picture.Empty()) return;
  int x = bounds_.left;
  int y = bounds_.top;
  if (center && !auto_size) {
    x += (bounds_.Width() - picture.Width()) / 2;
    y += (bounds_.Height() - picture.Height()) / 2;
  }
  // An auto-sized image is as large as its picture, also when the picture was assigned
  // without SetPicture.
  const Rect clip = auto_size ? RectXYWH(x, y, picture.Width(), picture.Height()) : bounds_;
  if (!picture.transparent) {
    Blit(frame.GetSurface(), picture.GetSurface(), x, y, clip);
    return;
  }
  // A bitmap whose transparency is on is drawn without its transparent colour, as drawing
  // it anywhere else would be.
  Surface& dst = frame.GetSurface();
  const Surface& src = picture.GetSurface();
  const Rect r = RectXYWH(x, y, src.width, src.height).Intersect(clip).Intersect(dst.Bounds());
  for (int py = r.top; py < r.bottom; ++py) {
    for (int px = r.left; px < r.right; ++px) {
      const Color c = src.At(px - x, py - y);
      if (c != picture.transparent_color) dst.At(px, py) = c;
    }
  }
}

}  // namespace platform
