#include "kite/particle3d/pu/PURender.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"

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

void PURender::forgetParticleRecords()
{
    auto* system = dynamic_cast<PUParticleSystem3D*>(_particleSystem);
    if (!system)
        return;
    system->forEachPool([](const Particle3DPool& pool) {
        for (const auto* list : {&pool.getActiveList(), &pool.getInactiveList()})
        {
            for (Particle3D* particle : *list)
                static_cast<PUParticle3D*>(particle)->renderData = nullptr;
        }
    });
}

} // namespace kite
