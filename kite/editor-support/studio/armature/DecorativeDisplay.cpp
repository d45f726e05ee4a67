/*
 * Keeps the references of one display entry, and unties a node from the armature it follows before
 * letting that node go.
 */
#include "kite/editor-support/studio/armature/DecorativeDisplay.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/editor-support/studio/armature/BoneDisplayFactory.h"

namespace studio {

DecorativeDisplay* DecorativeDisplay::create()
{
    return createInitialisedData<DecorativeDisplay>();
}

void DecorativeDisplay::setDisplay(kite::Node* display)
{
    // Done before replaceRetained, which may drop the last reference; setting the same node again
    // skips it and keeps the tie.
    if (_display && _display != display)
        BoneDisplayFactory::forgetArmatureParent(_display, nullptr);
    replaceRetained(_display, display);
}

DecorativeDisplay::~DecorativeDisplay()
{
    if (_displayData)
        _displayData->release();
    if (_display)
    {
        BoneDisplayFactory::forgetArmatureParent(_display, nullptr);
        _display->release();
    }
    if (_colliderDetector)
        _colliderDetector->release();
}

} // namespace studio
