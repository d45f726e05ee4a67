#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// Holds a reference for the length of a scope: keeps an object alive through calls (callbacks,
// scripts) that may release its last other owner. A null object is allowed and ignored.
class RefGuard
{
public:
    explicit RefGuard(Ref* object)
        : _object(object)
    {
        if (_object)
            _object->retain();
    }
    ~RefGuard()
    {
        if (_object)
            _object->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* _object;
};

} // namespace kite
