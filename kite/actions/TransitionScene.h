#pragma once

#include "kite/scene/Scene.h"

namespace kite {

// A scene that joins an outgoing and an incoming scene; it makes their exit and enter calls.
class TransitionScene : public Scene
{
protected:
    TransitionScene() = default;
};

} // namespace kite
