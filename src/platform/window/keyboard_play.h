#pragma once
// Keyboard play: Tab and Shift+Tab move the real pointer to the next or previous area the
// active form can be clicked on (Form::ClickTargets), so hover, hints and the cursor follow as
// with the mouse; Enter or Space click where the pointer is. Mouse play is untouched.
#include "platform/window/application.h"

namespace platform {

// True when the key was one of these and was handled. Space is left to a control that takes
// typed text (a name being typed keeps its spaces).
bool KeyboardPlay(Application& app, Form& form, const Event& event);

// The point keyboard play moves the pointer to for the target after (or before) the one under
// the pointer; the first (last) when the pointer is on none. False when there are no targets.
bool NextClickPoint(const std::vector<Rect>& targets, bool pointer_on_form, int x, int y,
                    bool backwards, Point& point);

}  // namespace platform
