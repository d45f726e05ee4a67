#include "kite/editor-support/scene-builder/SBSequenceProperty.h"

namespace scenebuilder {

SBSequenceProperty* SBSequenceProperty::create()
{
    auto* property = new SBSequenceProperty();
    property->autorelease();
    return property;
}

} // namespace scenebuilder
