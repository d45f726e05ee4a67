#include "kite/editor-support/studio/armature/DecorativeDisplay.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"

namespace studio {

DecorativeDisplay* DecorativeDisplay::create()
{
    return createInitialisedData<DecorativeDisplay>();
}

DecorativeDisplay::~DecorativeDisplay()
{
    if (_displayData)
        _displayData->release();
    if (_display)
        _display->release();
    if (_colliderDetector)
        _colliderDetector->release();
}

} // namespace studio
