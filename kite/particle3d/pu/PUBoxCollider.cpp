/*
 * Tests particles against an axis-aligned box and turns their direction when they hit a face. Once
 * per update the box is rebuilt from the collider's position, scale and size, both as an AABB for
 * the hit test and as six bounds for picking the face. Each particle is then tested where it is
 * and where it is predicted to be, and a hit changes its direction by the collision type. The
 * translator fills the sizes and the inner flag from script properties and passes other names to
 * the base collider's translator.
 */
#include "kite/particle3d/pu/PUBoxCollider.h"

#include "kite/particle3d/pu/PUBaseColliderTranslator.h"
#include "kite/particle3d/pu/PUBoxColliderTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

// The AABB and the six bounds describe the same extents, so both are refreshed here, before
// particles are tested. Refreshing only one would let a hit be found on one box and its face be
// chosen on another.
void PUBoxCollider::preUpdateAffector(float deltaTime)
{
    PUBaseCollider::preUpdateAffector(deltaTime);
    populateAlignedBox(_box, getDerivedPosition(), _affectorScale.x * _width,
                       _affectorScale.y * _height, _affectorScale.z * _depth);
    calculateBounds();
}

// Size is scaled first and then halved around the centre: width 100, x scale 2 and centre x 10
// give _xmin -90 and _xmax 110.
void PUBoxCollider::calculateBounds()
{
    const float halfWidth = _affectorScale.x * _width * 0.5f;
    const float halfHeight = _affectorScale.y * _height * 0.5f;
    const float halfDepth = _affectorScale.z * _depth * 0.5f;
    _xmin = _derivedPosition.x - halfWidth;
    _xmax = _derivedPosition.x + halfWidth;
    _ymin = _derivedPosition.y - halfHeight;
    _ymax = _derivedPosition.y + halfHeight;
    _zmin = _derivedPosition.z - halfDepth;
    _zmax = _derivedPosition.z + halfDepth;
}

bool PUBoxCollider::collidesAt(const PUParticle3D* particle, const Vec3& position) const
{
    // Comparing with != flips the test for inner collision: a point inside the box collides when
    // the flag is false, a point outside when it is true.
    if (_intersectionType == IT_POINT)
        return _innerCollision != _box.containPoint(position);
    AABB particleBox;
    populateAlignedBox(particleBox, position, particle->width, particle->height, particle->depth);
    // For an inner collider a particle box collides only once it no longer touches the collider
    // box at all; a partial overlap still counts as inside.
    return _innerCollision != particleBox.intersects(_box);
}

// The current position is tested first, and moveBack runs only if that one collides. If just the
// predicted position collides, the particle stays where it is and only its direction and the
// collision bookkeeping change.
void PUBoxCollider::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    _predictedPosition = predictedPosition(particle);
    if (collidesAt(particle, particle->position))
        moveBack(particle);
    else if (!collidesAt(particle, _predictedPosition))
        return;
    calculateDirectionAfterCollision(particle);
    finishCollision(particle);
}

bool PUBoxCollider::isSmallestValue(float value, const Vec3& position) const
{
    // The comparisons are inclusive because the value is itself one of the six distances and must
    // pass against itself. Distances turn negative beyond a face, so for a point outside, the face
    // it has passed furthest wins.
    return value <= position.x - _xmin && value <= _xmax - position.x && value <= position.y - _ymin
           && value <= _ymax - position.y && value <= position.z - _zmin
           && value <= _zmax - position.z;
}

void PUBoxCollider::calculateDirectionAfterCollision(PUParticle3D* particle) const
{
    const Vec3& p = particle->position;
    // The faces in order x min, x max, y min, y max, z min, z max; ties go to the earlier one.
    const float distances[6] = {p.x - _xmin, _xmax - p.x, p.y - _ymin,
                                _ymax - p.y, p.z - _zmin, _zmax - p.z};
    // The x axis also serves when no face passes the test, as with a NaN coordinate.
    int axis = 0;
    // Faces come in pairs per axis, so face / 2 gives 0 for x, 1 for y and 2 for z. With bounds of
    // -50 and 50 on every axis, the point (60, 0, 0) has -10 to x max as its smallest distance:
    // face 1, axis 0.
    for (int face = 0; face < 6; ++face)
    {
        if (isSmallestValue(distances[face], p))
        {
            axis = face / 2;
            break;
        }
    }
    Vec3& direction = particle->direction;
    float* component = axis == 0 ? &direction.x : (axis == 1 ? &direction.y : &direction.z);
    switch (_collisionType)
    {
    // Only the component across the face is mirrored, then the whole vector is scaled: (3, -4, 0)
    // on a y face with _bouncyness 0.5 becomes (1.5, 2, 0).
    case CT_BOUNCE:
        *component = -*component;
        direction *= _bouncyness;
        break;
    case CT_FLOW:
        *component = 0.0f;
        direction *= -_friction;
        break;
    case CT_NONE:
        break;
    }
}

void PUBoxCollider::copyAttributesTo(PUAffector* affector)
{
    PUBaseCollider::copyAttributesTo(affector);
    // The cast is unchecked, so the target must be a PUBoxCollider. The box and bounds are not
    // copied, since the target's next preUpdateAffector rebuilds them.
    auto* box = static_cast<PUBoxCollider*>(affector);
    box->_width = _width;
    box->_height = _height;
    box->_depth = _depth;
    box->_innerCollision = _innerCollision;
}

bool PUBoxColliderTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                     PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* collider = contextOf<PUBoxCollider>(property->parent);
    if (!collider)
        return false;
    const std::string& name = property->name;
    if (name == "inner_collision")
    {
        bool inner = false;
        if (!puproperty::readBool(compiler, property, &inner))
            return false;
        collider->setInnerCollision(inner);
        return true;
    }
    // The size keywords differ only in the setter they pick, so the value is read and checked in
    // one place below. A null setter means the name is not one of them.
    void (PUBoxCollider::*setter)(float) = nullptr;
    if (name == "box_width" || name == "box_collider_width")
        setter = &PUBoxCollider::setWidth;
    else if (name == "box_height" || name == "box_collider_height")
        setter = &PUBoxCollider::setHeight;
    else if (name == "box_depth" || name == "box_collider_depth")
        setter = &PUBoxCollider::setDepth;
    if (!setter)
    {
        PUBaseColliderTranslator colliderTranslator;
        return colliderTranslator.translateChildProperty(compiler, node);
    }
    float size = 0.0f;
    // An unreadable number leaves the collider's size as it was.
    if (!puproperty::readReal(compiler, property, &size))
        return false;
    (collider->*setter)(size);
    return true;
}

} // namespace kite
