#pragma once

#include "kite/editor-support/scene-builder/SBSelectorResolver.h"

namespace scenebuilder {

// A resolved control handler, its target and the control events it answers, alive only while the
// handler of its property runs.
struct ControlCallbackData
{
    kite::extension::ControlActionHandler handler = nullptr;
    kite::Ref* target = nullptr;
    int controlEvents = 0;
};

} // namespace scenebuilder
