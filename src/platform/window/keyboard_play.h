#pragma once
// Keyboard and controller play: Tab and Shift+Tab (the shoulder buttons) move the real pointer
// to the next or previous area the active form can be clicked on (Form::ClickTargets), the
// d-pad and the left stick to the nearest such area in their direction (pad_direction.h), so
// hover, hints and the cursor follow as with the mouse; Enter, Space and A click where the
// pointer is; B is Esc. Mouse play is untouched.
#include "platform/window/application.h"

namespace platform {

// True when the key or controller press was one of these and was handled. Space is left to a
// control that takes typed text (a name being typed keeps its spaces). Every controller press
// is taken: the buttons with no use do nothing, and none reaches a control (the game menu's
// name box keeps the keyboard).
bool KeyboardPlay(Application& app, Form& form, const Event& event);

// The point keyboard play moves the pointer to for the target after (or before) the one under
// the pointer; the first (last) when the pointer is on none. False when there are no targets.
bool NextClickPoint(const std::vector<Rect>& targets, bool pointer_on_form, int x, int y,
                    bool backwards, Point& point);

}  // namespace platform
