#pragma once

#include "kite/editor-support/scene-builder/SBSelectorResolver.h"

namespace scenebuilder {

// A resolved menu-item handler and its target, alive only while the handler of its property runs.
struct CallbackData
{
    SBSelectorResolver::MenuItemHandler handler;
    kite::Ref* target = nullptr;
};

} // namespace scenebuilder
