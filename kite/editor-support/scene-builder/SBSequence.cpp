#include "kite/editor-support/scene-builder/SBSequence.h"

namespace scenebuilder {

SBSequence* SBSequence::create()
{
    auto* sequence = new SBSequence();
    sequence->autorelease();
    return sequence;
}

SBSequence::~SBSequence()
{
    setCallbackChannel(nullptr);
    setSoundChannel(nullptr);
}

} // namespace scenebuilder
