#pragma once

#include "kite/platform/FileUtils.h"
#include "kite/events/AsyncTaskPool.h"
#include "kite/runtime/Log.h"
#include "kite/platform/UserDefault.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"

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

inline FileUtils* liveFileUtils()
{
    return FileUtils::getInstance();
}

// The data string is argument 2 and the byte count argument 3: a count outside the string would
// have the parser read past it, so it is refused before anything is parsed.
inline ValueMap valueMapFromScriptData(lua_State* L, const char* data, int size)
{
    if (size < 0 || static_cast<size_t>(size) > lua_objlen(L, 2))
    {
        raiseInvalidArguments(L, ModuleStyle{}, "lua_kite_FileUtils_getValueMapFromData");
        return {};
    }
    return liveFileUtils()->getValueMapFromData(data, size);
}

} // namespace kite::luabinding
