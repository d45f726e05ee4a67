#pragma once

#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <map>
#include <string>

namespace kite {

// What every 3D particle has: where it is, how it is turned, its colour, the corners of its texture
// rectangle and its own size. Systems keep these in pools and reuse them.
class Particle3D
{
public:
    Particle3D() = default;
    Particle3D(const Particle3D&) = delete;
    Particle3D& operator=(const Particle3D&) = delete;
    virtual ~Particle3D() = default;

    Vec3 position;
    Quaternion orientation;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    Vec2 uvLeftBottom{0.0f, 0.0f};
    Vec2 uvRightTop{1.0f, 1.0f};
    float width = 1.0f;
    float height = 1.0f;
    float depth = 1.0f;
    // Data of the game's own by name; the particle does not own what the pointers point to.
    std::map<std::string, void*> userProperties;
};

} // namespace kite
