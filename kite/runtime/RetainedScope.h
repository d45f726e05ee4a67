#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// Holds one reference to an object for the life of a scope, so that code the scope calls (a
// callback that removes a node from its parent) cannot free the object under the caller.
class RetainedScope
{
public:
    explicit RetainedScope(Ref* object)
        : _object(object)
    {
        _object->retain();
    }
    ~RetainedScope() { _object->release(); }
    RetainedScope(const RetainedScope&) = delete;
    RetainedScope& operator=(const RetainedScope&) = delete;

private:
    Ref* _object;
};

} // namespace kite
