#pragma once

#include <utility>

namespace kite::ui {

// The second phase of the engine's two-phase creation: runs `init` on a freshly allocated object
// (null when the allocation failed) and autoreleases it, or deletes it and yields null when init
// fails. The class allocates, since its constructor is not public.
template <class T, class Init>
T* autoreleasedOrNull(T* object, Init&& init)
{
    if (object && std::forward<Init>(init)(object))
    {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace kite::ui
