/*
 * Declares an emitter that stores its box both as full sizes, for the getters, and as half
 * extents, for placing particles.
 */
#pragma once

#include "kite/particle3d/pu/PUEmitter.h"

namespace kite {

// Emits from anywhere inside a box centred on the emitter.
class KTPUBoxEmitter : public PUEmitter
{
public:
    static KTPUBoxEmitter* create() { return createAutoreleased<KTPUBoxEmitter>(); }
    PUEmitter* clone() override { return cloneAs<KTPUBoxEmitter>(); }
    void copyAttributesTo(PUEmitter* emitter) override;
    void initParticlePosition(PUParticle3D* particle) override;

    float getWidth() const { return _width; }
    void setWidth(float width);
    float getHeight() const { return _height; }
    void setHeight(float height);
    float getDepth() const { return _depth; }
    void setDepth(float depth);

private:
    float _height = 100.0f;
    float _width = 100.0f;
    float _depth = 100.0f;
    // Half of the sizes above, as distances from the centre to a face; change a size through its
    // setter, or the two drift apart.
    float _xRange = 50.0f;
    float _yRange = 50.0f;
    float _zRange = 50.0f;
};

} // namespace kite
