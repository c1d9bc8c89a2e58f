#pragma once
// Screenshots a player takes (F12): PNG files in the XDG pictures folder, or the home folder
// when there is none, under a time-stamped name.
#include <functional>
#include <string>

#include "platform/pictures/surface.h"

namespace platform {

class Application;

// What the player sees of the store: the main form's frame with the visible dialogs over it,
// in the order they were shown. Dialogs are centred on the display like the screen, so each
// sits centred on the main form (or at its own position when it is not centred).
Surface ScreenPicture(Application& app);

using Environment = std::function<const char*(const char*)>;  // getenv, or a test's own

// The pictures folder as xdg-user-dir finds it: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR
// line of $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config/user-dirs.dirs), when that folder
// exists; else $HOME. The file is read, never run. Empty when there is no home either.
std::string PicturesFolder(const Environment& env);

// Writes the picture as <folder>/brindock-YYYYMMDD-HHMMSS[-N].png (never over an existing
// file) and returns the path. Raises EInOutError when it cannot.
std::string SaveScreenshot(const Surface& picture, const std::string& folder,
                           const std::string& timestamp);
// The local time as YYYYMMDD-HHMMSS.
std::string TimestampNow();

}  // namespace platform
