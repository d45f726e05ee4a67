#include "kite/particle3d/pu/PURender.h"

namespace kite {

void PURender::copyAttributesTo(PURender* render)
{
    // Plain values: the target's setters are not called, so its draw states stay those it was made with.
    render->_particleSystem = _particleSystem;
    render->_isVisible = _isVisible;
    render->_rendererScale = _rendererScale;
    render->_depthTest = _depthTest;
    render->_depthWrite = _depthWrite;
    render->_renderType = _renderType;
}

} // namespace kite
