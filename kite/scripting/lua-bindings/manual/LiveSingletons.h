#pragma once

#include "kite/runtime/AsyncTaskPool.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/UserDefault.h"

namespace kite::luabinding {

// Singletons that are not reference counted reach scripts as plain user data, which a script may
// keep after the object is destroyed. Their bindings never use that pointer: they act on the
// live singleton instead.

inline void stopTasksOfLivePool(int type)
{
    if (AsyncTaskPool* pool = AsyncTaskPool::peekInstance())
        pool->stopTasks(type);
    else
        log("kt.AsyncTaskPool:stopTasks: the pool no longer exists; nothing to stop");
}

inline UserDefault* liveUserDefault()
{
    return UserDefault::getInstance();
}

} // namespace kite::luabinding
