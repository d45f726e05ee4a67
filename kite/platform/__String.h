#pragma once

#include "kite/runtime/Clonable.h"
#include "kite/runtime/DataVisitor.h"
#include "kite/runtime/Ref.h"

#include <cstdarg>
#include <string>

namespace kite {

// A text held as an engine object, with number conversions, for the containers that hold objects
// only and for scripts.
class __String : public Ref, public Clonable
{
public:
    static __String* create(const std::string& text);
    // The bytes up to the first zero among the first `length`; null for null bytes or a negative
    // length.
    static __String* createWithData(const unsigned char* bytes, int length);
    // Formats like StringUtils::format (cut at the same length).
    static __String* createWithFormat(const char* format, ...)
        __attribute__((format(printf, 1, 2)));
    // The file's whole text; empty when the file cannot be read.
    static __String* createWithContentsOfFile(const std::string& filename);

    // False, text unchanged, when formatting cannot get its working buffer.
    bool initWithFormatAndValist(const char* format, va_list args)
        __attribute__((format(printf, 2, 0)));

    const char* getCString() const { return _string.c_str(); }
    const std::string& getString() const { return _string; }
    int length() const { return static_cast<int>(_string.length()); }

    // Empty text reads 0 or false; the other texts as their readers say.
    int intValue() const;
    unsigned int uintValue() const { return static_cast<unsigned int>(intValue()); }
    float floatValue() const { return static_cast<float>(doubleValue()); }
    double doubleValue() const;
    // False only for the empty text, "0" and "false".
    bool boolValue() const;

    // Byte-wise three-way comparison with a zero-terminated text.
    int compare(const char* text) const;
    // True for a __String with the same bytes.
    virtual bool isEqual(const Ref* object) const;
    virtual void acceptVisitor(DataVisitor& visitor) const { visitor.visit(this); }
    __String* clone() const override { return create(_string); }

private:
    explicit __String(const std::string& text)
        : _string(text)
    {
    }

    std::string _string;
};

} // namespace kite
