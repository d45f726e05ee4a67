#pragma once

#include "kite/editor-support/studio/InputDelegate.h"
#include "kite/events/Component.h"

namespace studio {

// The game-logic component of a scene: added to a node, it makes the node tick every frame, which
// updates all of the node's components; through its input delegate a subclass can take input.
class ComController : public kite::Component, public InputDelegate
{
public:
    // The name a new controller has; a second controller on one node is therefore not added.
    static const char* const DEFAULT_NAME;

    // Autoreleased, or null when memory runs out.
    static ComController* create();
    static kite::Ref* createInstance();

    bool init() override;
    // Schedules the owner's per-frame update; leaving does not unschedule it.
    void onEnter() override;

    // Scripts build a bare controller with `new`; create() also runs init.
    ComController() = default;
};

} // namespace studio
