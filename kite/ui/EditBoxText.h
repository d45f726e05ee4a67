#pragma once

#include <string>

namespace kite::ui {

// Text rules of the edit box's Linux field.

// The face the field and its labels use when no font is given.
inline const char* const kEditBoxSystemFontName = "DejaVu Sans";

// One U+25CF per UTF-8 character (a lead byte, or a stray byte, counts one): the mask tells the
// number of letters of a password, not its bytes.
std::string maskOf(const std::string& utf8);
// Where the last character starts; 0 for an empty text.
size_t lastCharacterStart(const std::string& utf8);
// The UTF-16 units of the text: two for a character beyond the basic plane.
int utf16Length(const std::string& utf8);
// The text without U+FFFC, the placeholder of an embedded object.
std::string withoutObjectReplacement(const std::string& utf8);

} // namespace kite::ui
