#pragma once

#include "kite/extra/ExtraScriptListeners.h"

namespace kite {

// Calls the extra services' Lua listeners through the Lua engine's stack: each call empties the
// stack, pushes the table and calls the handler with it.
class LuaExtraScriptListeners : public extra::ExtraScriptListeners
{
public:
    // Installs the one instance; later calls do nothing more.
    static void installOnce();

    void call(int handler, const ValueMap& fields, const char* objectKey, Ref* object,
              const char* objectType) override;
    void remove(int handler) override;
};

} // namespace kite
