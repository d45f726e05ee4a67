#include "kite/editor-support/scene-builder/SBEaseInstant.h"

namespace scenebuilder {

SBEaseInstant* SBEaseInstant::create(kite::ActionInterval* action)
{
    auto* ease = new SBEaseInstant();
    if (!ease->initWithAction(action))
    {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

SBEaseInstant* SBEaseInstant::reverse() const
{
    if (!_inner)
        return nullptr;
    auto* inner = _inner->reverse();
    return inner ? create(inner) : nullptr;
}

} // namespace scenebuilder
