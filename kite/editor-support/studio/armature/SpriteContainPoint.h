#pragma once

#include "kite/runtime/Vec2.h"

namespace kite {
class Sprite;
}

namespace studio {

// Whether the point, taken into the sprite's node space (written to outPoint), lies inside the
// sprite's content rectangle, all four edges included. A null sprite contains nothing.
bool isSpriteContainPoint(kite::Sprite* sprite, kite::Vec2 point, kite::Vec2& outPoint);

} // namespace studio
