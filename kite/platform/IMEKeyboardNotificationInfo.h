#pragma once

#include "kite/runtime/Rect.h"

namespace kite {

// The keyboard's frame before and after it moves, in design points, and how long the move takes.
struct IMEKeyboardNotificationInfo
{
    Rect begin;
    Rect end;
    float duration = 0;
};

using KeyboardNotificationInfo = IMEKeyboardNotificationInfo;

} // namespace kite
