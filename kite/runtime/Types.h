#pragma once

// The small value types of the engine's colour and blending vocabulary in one include, with the
// shared empty string.

#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Color4B.h"
#include "kite/runtime/Color4F.h"

#include <string>

namespace kite {

// Returned by reference where an empty text is the answer.
extern const std::string STD_STRING_EMPTY;

} // namespace kite
