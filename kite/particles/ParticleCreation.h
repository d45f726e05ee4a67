#pragma once

namespace kite {

// The end of every particle creator: runs the init on the new object and hands it back
// autoreleased, or deletes it once and gives null when the init fails.
template <class T, class Init>
T* autoreleasedIfInitialised(T* object, Init init)
{
    if (!init(object))
    {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace kite
