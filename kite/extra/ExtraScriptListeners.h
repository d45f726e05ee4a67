#pragma once

#include "kite/runtime/Value.h"

namespace kite {

class Ref;

namespace extra {

// How the extra services reach the Lua functions scripts hand them: the scripting layer stands
// above these services, so it installs itself here when it registers their script classes. With
// nothing installed, listeners are never called.
class ExtraScriptListeners
{
public:
    // Calls the Lua function `handler` on the main thread with one table: the fields, and under
    // `objectKey` the object, pushed as the Lua type `objectType`, when one is given.
    virtual void call(int handler, const ValueMap& fields, const char* objectKey, Ref* object,
                      const char* objectType) = 0;
    // Forgets the Lua function `handler`.
    virtual void remove(int handler) = 0;

    static void install(ExtraScriptListeners* listeners);
    // The installed caller, or null.
    static ExtraScriptListeners* installed();

protected:
    ~ExtraScriptListeners() = default;
};

} // namespace extra
} // namespace kite
