#pragma once

#include "kite/ui/controls/Invocation.h"

#include <functional>

namespace kite {
class Node;
class Ref;
} // namespace kite

namespace scenebuilder {

// Implemented by an owner (or handed to a reader) that turns the selector names of a plain
// document into handlers bound to the target. An empty handler means the name is unknown.
class SBSelectorResolver
{
public:
    using MenuItemHandler = std::function<void(kite::Ref* sender)>;
    using CallFuncHandler = std::function<void(kite::Node* node)>;

    virtual ~SBSelectorResolver() = default;
    virtual MenuItemHandler resolveMenuItemSelector(kite::Ref* target, const char* selectorName)
    {
        return {};
    }
    virtual CallFuncHandler resolveCallFuncSelector(kite::Ref* target, const char* selectorName)
    {
        return {};
    }
    // Controls call member functions of their target, so this one gives a member-function handler.
    virtual kite::extension::ControlActionHandler resolveControlSelector(kite::Ref* target,
                                                                         const char* selectorName)
    {
        return nullptr;
    }
};

} // namespace scenebuilder
