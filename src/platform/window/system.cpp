/*
 * Passes each request to the one Application when it exists, and otherwise falls back to standard
 * error, a plain thread sleep or doing nothing. Message boxes, waits and sounds first present the
 * visible forms, so the screen is up to date while the program is held up. The cursor's shape and
 * show counter live in the Application.
 */
#include "platform/window/system.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/files/file_read.h"
#include "platform/files/paths.h"
#include "platform/window/application.h"

namespace platform {

namespace {

void Box(MessageKind kind, const std::string& caption, const std::string& text) {
  if (!Application::Exists()) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return;
  }
  Application& app = Application::Get();
  app.PresentVisibleForms();
  app.ShowBox(kind, caption, text);
}

}  // namespace

void MessageDlgError(const std::string& text) {
  Box(MessageKind::Error, "Error", text);
}

void ShowMessage(const std::string& text) {
  Box(MessageKind::Plain, Application::Exists() ? Application::Get().title : std::string(), text);
}

void SetScreenCursor(int cursor) {
  if (!Application::Exists()) return;
  Application& app = Application::Get();
  app.screen_cursor = cursor;
  app.GetBackend().SetCursor(cursor);
}

int ScreenCursor() {
  return Application::Exists() ? Application::Get().screen_cursor : 0;
}

int ShowCursor(bool show) {
  // Answers like a first call on a counter at 0 would, but stores nothing: repeated hides return
  // -1 each time.
  if (!Application::Exists()) return show ? 0 : -1;
  Application& app = Application::Get();
  // Calls nest: two hides from 0 give -2, and it takes two shows to make the pointer visible
  // again.
  app.cursor_show_count += show ? 1 : -1;
  app.GetBackend().SetCursorVisible(app.cursor_show_count >= 0);
  return app.cursor_show_count;
}

void Sleep(int milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  if (!Application::Exists()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  Application& app = Application::Get();
  app.PresentVisibleForms();  // what was drawn is seen during the wait
  app.GetBackend().Sleep(milliseconds);
}

void PlaySound(const std::string& store_path) {
  if (!Application::Exists()) return;
  try {
    Application& app = Application::Get();
    app.PresentVisibleForms();
    // A FIFO or a device would block the player or never end: such a file is not played.
    const std::string native = ResolvePath(store_path);
    // Only this status stops the sound here; a missing file still goes on to the backend.
    if (OpenRegularFile(native).status == FileStatus::NotRegular) return;
    app.GetBackend().PlaySound(native);
  } catch (...) {
    // A sound that cannot be played is not an error.
  }
}

}  // namespace platform
