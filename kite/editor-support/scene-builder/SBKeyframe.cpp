#include "kite/editor-support/scene-builder/SBKeyframe.h"

namespace scenebuilder {

SBKeyframe* SBKeyframe::create()
{
    auto* keyframe = new SBKeyframe();
    keyframe->autorelease();
    return keyframe;
}

SBKeyframe::~SBKeyframe()
{
    if (_object)
        _object->release();
}

} // namespace scenebuilder
