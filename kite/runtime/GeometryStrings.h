#pragma once

#include "kite/runtime/Rect.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

#include <string>
#include <vector>

namespace kite {

// Points, sizes and rectangles as property lists write them: {x,y} and {{x,y},{w,h}}. Text around
// the braces is ignored; numbers read as utils::atof reads them, so blanks before a number are
// skipped and text without a number reads 0. Malformed text gives the zero value.

// The two non-empty pieces between the first "{" and the first "}", split at the comma: true and
// the pieces in `pieces`, or false with `pieces` emptied.
bool splitWithForm(const std::string& text, std::vector<std::string>& pieces);

// False, and the output untouched, for malformed text: for readers that report bad input.
bool parsePoint(const std::string& text, Vec2& point);
bool parseSize(const std::string& text, Size& size);
bool parseRect(const std::string& text, Rect& rect);

Vec2 pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);

} // namespace kite
