/*
 * Wraps a std::string as an autoreleased engine object, with each factory ending in create.
 * Conversions read the text anew on each call and store nothing.
 */
#include "kite/platform/__String.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/StringUtils.h"
#include "kite/runtime/Utils.h"

#include <cstdlib>
#include <cstring>

namespace kite {

__String* __String::create(const std::string& text)
{
    auto* string = new __String(text);
    string->autorelease();
    return string;
}

__String* __String::createWithData(const unsigned char* bytes, int length)
{
    if (!bytes || length < 0)
        return nullptr;
    // Read as a zero-terminated text: whatever follows an embedded zero is dropped.
    const auto* text = reinterpret_cast<const char*>(bytes);
    // The length bounds the scan, so the bytes need no terminator: "ab", a zero and "cd" with
    // length 5 give "ab".
    return create(std::string(text, strnlen(text, static_cast<size_t>(length))));
}

__String* __String::createWithFormat(const char* format, ...)
{
    __String* string = create("");
    va_list args;
    va_start(args, format);
    // The result is not checked: if formatting fails, the string returned is the empty one made
    // above.
    string->initWithFormatAndValist(format, args);
    va_end(args);
    return string;
}

__String* __String::createWithContentsOfFile(const std::string& filename)
{
    return create(FileUtils::getInstance()->getStringFromFile(filename));
}

bool __String::initWithFormatAndValist(const char* format, va_list args)
{
    return StringUtils::formatInto(_string, format, args);
}

int __String::intValue() const
{
    return _string.empty() ? 0 : std::atoi(_string.c_str());
}

double __String::doubleValue() const
{
    return _string.empty() ? 0.0 : utils::atof(_string.c_str());
}

bool __String::boolValue() const
{
    // The match is exact, so "0.0", "FALSE" and "no" all read as true.
    return !_string.empty() && _string != "0" && _string != "false";
}

int __String::compare(const char* text) const
{
    // A null text compares as empty. The comparison stops at an embedded zero, whereas isEqual
    // looks at the whole text.
    return std::strcmp(_string.c_str(), text ? text : "");
}

bool __String::isEqual(const Ref* object) const
{
    const auto* other = dynamic_cast<const __String*>(object);
    return other && other->_string == _string;
}

} // namespace kite
