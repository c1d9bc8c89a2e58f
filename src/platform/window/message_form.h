#pragma once
// A message box drawn by the program in a window of its own, for a window system whose own
// boxes cannot be shown (SDL's Wayland box needs zenity): the caption as the window's title,
// the text in lines, and an OK button that a click, Enter, Escape or a close request answers.
#include <string>

namespace platform {

// Shows the box modally over the program's windows and returns when it is answered. Texts
// are Windows-1252.
void ShowMessageForm(const std::string& caption, const std::string& text);

}  // namespace platform
