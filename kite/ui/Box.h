#pragma once

#include "kite/ui/Autoreleased.h"
#include "kite/ui/Layout.h"

#include <new>

namespace kite::ui {

// A layout preset to one layout type, so that its children are placed without a setLayoutType
// call. It stays a layout in every other way: its description is "Layout" and a clone of it is a
// plain Layout of the same type.
template <class Self, Layout::LayoutType kType>
class Box : public Layout
{
public:
    static Self* create()
    {
        return autoreleasedOrNull(new (std::nothrow) Self(), [](Self* box) { return box->init(); });
    }
    static Self* create(const Size& size)
    {
        return autoreleasedOrNull(new (std::nothrow) Self(),
                                  [&size](Self* box) { return box->initWithContentSize(size); });
    }

    bool init() override
    {
        if (!Layout::init())
            return false;
        setLayoutType(kType);
        return true;
    }
    virtual bool initWithContentSize(const Size& size)
    {
        if (!init())
            return false;
        setContentSize(size);
        return true;
    }

protected:
    // Boxes that scripts make with `new`, without init, are of their type too.
    Box() { setLayoutType(kType); }
};

} // namespace kite::ui
