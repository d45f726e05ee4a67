/*
 * Shows or hides one particle's beam by rewriting the widths in its chain.
 */
#include "kite/particle3d/pu/PUParticle3DBeamVisualData.h"

#include "kite/particle3d/pu/PUBillboardChain.h"

namespace kite {

void PUParticle3DBeamVisualData::setVisible(bool visible, float width)
{
    for (size_t j = 0; j < beamChain->getMaxChainElements(); ++j)
    {
        // Works on a copy of the element and writes it back, so everything but the width is kept.
        PUBillboardChain::Element element = beamChain->getChainElement(chainIndex, j);
        element.width = visible ? width : 0.0f;
        beamChain->updateChainElement(chainIndex, j, element);
    }
}

} // namespace kite
