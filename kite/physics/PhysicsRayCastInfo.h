#pragma once

#include "kite/runtime/Vec2.h"

namespace kite {

class PhysicsShape;

// One hit of a ray cast: the shape, the ray, where and at which fraction of the ray it was hit.
struct PhysicsRayCastInfo
{
    PhysicsShape* shape = nullptr;
    Vec2 start;
    Vec2 end;
    Vec2 contact;
    Vec2 normal;
    float fraction = 0.0f;
    // Always null: the caller's data comes as the callback's third argument.
    void* data = nullptr;
};

} // namespace kite
