#pragma once
// The operating-system calls the store uses, routed to the application's backend.
#include <string>

namespace platform {

// Message boxes. MessageDlgError: caption "Error", the error icon, one OK button.
// ShowMessage: titled with the application title, no icon, one OK button. The text also goes
// to standard error when the backend cannot show a box.
void MessageDlgError(const std::string& text);
void ShowMessage(const std::string& text);

// The global screen cursor (crDefault, crHandPoint).
void SetScreenCursor(int cursor);
int ScreenCursor();

// ShowCursor with the Windows show-counter semantics: the pointer is visible while the
// counter is >= 0. Returns the new counter.
int ShowCursor(bool show);

void Sleep(int milliseconds);

// Plays a WAV file synchronously (store path). Never fails.
void PlaySound(const std::string& store_path);

}  // namespace platform
