#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// Carries a script's armature handler (movement events, frame events or loading progress) in the
// handler registry, so that the handler lives exactly as long as the callback that needs it.
class LuaArmatureWrapper : public Ref
{
public:
    static LuaArmatureWrapper* create(int handlerId);

    // Releases the handler: the registry keeps nothing for a wrapper that is gone.
    ~LuaArmatureWrapper() override;

    // Raises the event with its values record (movement, frame or progress).
    void raise(int eventType, void* eventData);
    // Progress of an asynchronous load; a scheduler selector of the data manager.
    virtual void addArmatureFileInfoAsyncCallback(float percent);

private:
    LuaArmatureWrapper() = default;
};

} // namespace kite
