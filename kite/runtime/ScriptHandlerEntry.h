#pragma once

#include <cstdint>

#include "kite/runtime/Ref.h"

namespace kite {

// Owns a reference to a script function, identified by its handler id, and frees it on destruction.
class ScriptHandlerEntry : public Ref
{
public:
    // Frees the script function reference when one is held and a script engine is still installed.
    ~ScriptHandlerEntry() override;

    int32_t getHandler() const { return _handler; }
    int32_t getEntryId() const { return _entryId; }

protected:
    explicit ScriptHandlerEntry(int32_t handler, int32_t entryId = 0)
        : _handler(handler)
        , _entryId(entryId)
    {
    }

    int32_t _handler;
    int32_t _entryId;
};

} // namespace kite
