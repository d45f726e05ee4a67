/*
 * Carries 2D and 3D angles in one Vec3, so that rotate actions can read, interpolate and write
 * both the same way.
 */
#include "kite/actions/ActionRotation.h"

#include "kite/scene/Node.h"

#include <cmath>

namespace kite::detail {

Vec3 readRotation(const Node* node, bool is3D)
{
    if (is3D)
        return node->getRotation3D();
    return Vec3(node->getRotationSkewX(), node->getRotationSkewY(), 0.0f);
}

void writeRotation(Node* node, bool is3D, const Vec3& start, const Vec3& change, float time)
{
    if (is3D)
    {
        node->setRotation3D(start + change * time);
    }
    else if (start.x == start.y && change.x == change.y)
    {
        node->setRotation(start.x + change.x * time);
    }
    else
    {
        node->setRotationSkewX(start.x + change.x * time);
        node->setRotationSkewY(start.y + change.y * time);
    }
}

void shortestTurn(float& start, float end, float modulus, float& change)
{
    // fmod takes its sign from `start`. With modulus 360, a start of 370 becomes 10; from 350 to
    // 10 the change is -340, which the last correction turns into 20.
    start = std::fmod(start, start > 0.0f ? modulus : -modulus);
    change = end - start;
    if (change > 180.0f)
        change -= 360.0f;
    if (change < -180.0f)
        change += 360.0f;
}

} // namespace kite::detail
