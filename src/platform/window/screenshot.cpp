/*
 * Builds one picture from the program's forms, picks a folder and stores the picture there as a
 * PNG. The steps are joined by plain values: the surface from ScreenPicture, the folder from
 * PicturesFolder and the text from TimestampNow are what SaveScreenshot takes. Nothing is kept
 * between calls. An empty folder name means that none was found, and SaveScreenshot turns it into
 * EInOutError.
 */
#include "platform/window/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>

#include "platform/base/errors.h"
#include "platform/files/new_file.h"
#include "platform/pictures/png_writer.h"
#include "platform/window/application.h"

namespace platform {
namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A value of user-dirs.dirs: "$HOME/Pictures" or "/abs/path", in double quotes.
std::string Expand(std::string value, const std::string& home) {
  // The length test keeps a lone quote, which is both front and back, from passing for a pair.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (value.rfind("$HOME", 0) == 0) return home + value.substr(5);
  if (!value.empty() && value[0] == '/') return value;
  return {};  // anything else is not a path user-dirs.dirs may hold
}

std::string FromUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    const size_t start = line.find_first_not_of(" \t");
    // Blanks may come before the key; a line commented out with # does not match and is passed
    // over.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    // The first matching line decides, even when Expand rejects its value and returns an empty
    // string.
    return Expand(line.substr(start + key.size()), home);
  }
  return {};
}

}  // namespace

Surface ScreenPicture(Application& app) {
  Form* main = app.MainForm();
  if (!main || !app.IsLive(main)) return Surface(640, 480);
  Surface picture = main->ComposeFrame();
  // A null from FormAt ends the walk. Later forms are copied over earlier ones, so index order is
  // stacking order.
  for (int i = 0; Form* form = app.FormAt(i); ++i) {
    if (form == main || !form->Visible()) continue;
    const Surface frame = form->ComposeFrame();
    const bool centred = form->position == FormPosition::ScreenCenter;
    // A 400 wide dialog on a 640 wide picture starts at 120. One 700 wide starts at -30, and the
    // bounds tests below drop its outer 30 columns on either side.
    const int left = centred ? (picture.width - frame.width) / 2 : form->Left() - main->Left();
    const int top = centred ? (picture.height - frame.height) / 2 : form->Top() - main->Top();
    for (int y = 0; y < frame.height; ++y) {
      const int py = top + y;
      if (py < 0 || py >= picture.height) continue;
      for (int x = 0; x < frame.width; ++x) {
        const int px = left + x;
        if (px >= 0 && px < picture.width) picture.At(px, py) = frame.At(x, y);
      }
    }
  }
  return picture;
}

std::string PicturesFolder(const Environment& env) {
  const char* home_c = env("HOME");
  const std::string home = home_c ? home_c : "";
  if (const char* direct = env("XDG_PICTURES_DIR"); direct && IsFolder(direct)) return direct;
  const char* config = env("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME counts as unset. With no home either, there is no user-dirs.dirs to
  // look for.
  const std::string config_dir =
      config && *config ? std::string(config) : (home.empty() ? "" : home + "/.config");
  if (!config_dir.empty()) {
    const std::string pictures = FromUserDirs(config_dir + "/user-dirs.dirs", home);
    // IsFolder refuses an empty path, so an unreadable file or a missing line also ends at the
    // home folder.
    if (IsFolder(pictures)) return pictures;
  }
  return home;
}

std::string TimestampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string SaveScreenshot(const Surface& picture, const std::string& folder,
                           const std::string& timestamp) {
  if (folder.empty()) throw EInOutError("No folder for the screenshot (HOME is not set)");
  // Encoding comes before a name is claimed, so a failure here leaves no file behind.
  const std::string png = EncodePng(picture);
  const std::string base = folder + (folder.back() == '/' ? "" : "/") + "brindock-" + timestamp;
  for (int n = 1; n < 1000; ++n) {
    const std::string path = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
    // The name is claimed as a new file, so two screenshots in one second never overwrite each
    // other, and the picture goes through that very descriptor: a link swapped in under the
    // name afterwards changes nothing.
    FileHandle file = CreateNewFile(path, false);
    if (!file.Valid()) {
      // Only a name already taken is worth another try: the second gets "-2", the last "-999".
      if (errno == EEXIST) continue;
      throw EInOutError("Cannot write " + path);
    }
    // Close is part of the test because some file systems report a failed write only then.
    if (!WriteAll(file.Get(), png) || !file.Close()) {
      // A full disk: no short or empty picture is left under the name we claimed.
      file.Close();
      ::unlink(path.c_str());
      throw EInOutError("Cannot write " + path);
    }
    return path;
  }
  throw EInOutError("Cannot write a screenshot in " + folder);
}

}  // namespace platform
