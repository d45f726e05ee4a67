#include "kite/particle3d/pu/PURibbonTrailVisualData.h"

#include "kite/particle3d/pu/PURibbonTrail.h"

namespace kite {

void PURibbonTrailVisualData::setVisible(bool visible)
{
    if (visible && !addedToTrail)
    {
        trail->addNode(node);
        addedToTrail = true;
    }
    else if (!visible && addedToTrail)
    {
        trail->removeNode(node);
        addedToTrail = false;
    }
}

} // namespace kite
