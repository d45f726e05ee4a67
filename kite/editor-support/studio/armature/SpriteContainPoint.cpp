/*
 * Tests a point against a sprite's content rectangle in the sprite's own space, so the sprite's
 * rotation and scale are allowed for.
 */
#include "kite/editor-support/studio/armature/SpriteContainPoint.h"

#include "kite/runtime/RefuseNull.h"
#include "kite/scene/Sprite.h"

namespace studio {

bool isSpriteContainPoint(kite::Sprite* sprite, kite::Vec2 point, kite::Vec2& outPoint)
{
    if (kite::refuseNull(sprite, "isSpriteContainPoint", "sprite"))
        return false;
    // Written even when the answer is false; a null sprite leaves it untouched.
    outPoint = sprite->convertToNodeSpace(point);
    const kite::Size& size = sprite->getContentSize();
    return outPoint.x >= 0 && outPoint.x <= size.width && outPoint.y >= 0
           && outPoint.y <= size.height;
}

} // namespace studio
