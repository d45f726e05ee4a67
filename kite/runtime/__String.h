#pragma once

#include "kite/runtime/Ref.h"

#include <string>

namespace kite {

// A text held as an engine object, for the containers that hold objects only.
// Stand-in until the legacy containers land: creation and reading only.
class __String : public Ref
{
public:
    static __String* create(const std::string& text)
    {
        auto* string = new __String(text);
        string->autorelease();
        return string;
    }

    const char* getCString() const { return _string.c_str(); }
    int length() const { return static_cast<int>(_string.length()); }

private:
    explicit __String(const std::string& text)
        : _string(text)
    {
    }

    std::string _string;
};

} // namespace kite
