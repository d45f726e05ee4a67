/*
 * Places new particles at random points of a box turned with the system, and reads the box's size
 * from script properties. The translator finds the emitter through the parent node's context and
 * calls the same setters as other code, which keep each half extent in step with its full size.
 */
#include "kite/particle3d/pu/KTPUBoxEmitter.h"

#include "kite/particle3d/pu/KTPUBoxEmitterTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void KTPUBoxEmitter::setWidth(float width)
{
    _width = width;
    _xRange = 0.5f * width;
}

void KTPUBoxEmitter::setHeight(float height)
{
    _height = height;
    _yRange = 0.5f * height;
}

void KTPUBoxEmitter::setDepth(float depth)
{
    _depth = depth;
    _zRange = 0.5f * depth;
}

void KTPUBoxEmitter::initParticlePosition(PUParticle3D* particle)
{
    // Each draw u becomes 2u - 1: a draw of 0.25 gives -0.5, which with the default half width of
    // 50 and a scale of 1 puts the particle 25 units to the negative side of the centre.
    const float x = 2.0f * randomUnit() - 1.0f;
    const float y = 2.0f * randomUnit() - 1.0f;
    const float z = 2.0f * randomUnit() - 1.0f;
    const Vec3 offset(x * _xRange * _emitterScale.x, y * _yRange * _emitterScale.y,
                      z * _zRange * _emitterScale.z);
    // Only the offset is turned; the derived position is added afterwards, so rotation does not
    // move the box's centre.
    particle->position = getDerivedPosition() + rotated(systemOrientation(), offset);
    particle->startPosition = particle->position;
}

void KTPUBoxEmitter::copyAttributesTo(PUEmitter* emitter)
{
    PUEmitter::copyAttributesTo(emitter);
    // The cast is unchecked: the target must itself be a box emitter.
    auto* box = static_cast<KTPUBoxEmitter*>(emitter);
    box->_height = _height;
    box->_width = _width;
    box->_depth = _depth;
    box->_xRange = _xRange;
    box->_yRange = _yRange;
    box->_zRange = _zRange;
}

bool KTPUBoxEmitterTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                      PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* emitter = contextOf<KTPUBoxEmitter>(node->parent);
    if (!emitter)
        return false;
    float value = 0.0f;
    void (KTPUBoxEmitter::*setter)(float) = nullptr;
    if (property->name == "box_width" || property->name == "box_em_width")
        setter = &KTPUBoxEmitter::setWidth;
    else if (property->name == "box_height" || property->name == "box_em_height")
        setter = &KTPUBoxEmitter::setHeight;
    else if (property->name == "box_depth" || property->name == "box_em_depth")
        setter = &KTPUBoxEmitter::setDepth;
    else
        return false;
    // A known name counts as handled even when its value cannot be read; the emitter then keeps
    // the size it had.
    if (puproperty::readReal(compiler, property, &value))
        (emitter->*setter)(value);
    return true;
}

} // namespace kite
