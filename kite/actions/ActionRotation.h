#pragma once

#include "kite/runtime/Vec3.h"

namespace kite {

class Node;

namespace detail {

// The rotation the rotate actions start from: the three axes in 3D, the two skew angles (x, y) in 2D.
Vec3 readRotation(const Node* node, bool is3D);
// Writes start + change * time. A 2D rotation whose axes agree goes through the single-angle setter.
void writeRotation(Node* node, bool is3D, const Vec3& start, const Vec3& change, float time);
// Brings `start` within one `modulus` (keeping its sign) and sets `change` to the turn from there
// to `end` the short way round; a half turn keeps its sign. Rotations and skews aim this way.
void shortestTurn(float& start, float end, float modulus, float& change);

} // namespace detail
} // namespace kite
