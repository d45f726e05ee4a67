#pragma once

#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

#include <string>

namespace kite {
class Node;
}

namespace scenebuilder {

// A document position of the given position type, placed in a container of the given size with
// the current resolution scale; (0, 0) for an unknown type. The name is for callers' symmetry only.
kite::Vec2 getAbsolutePosition(const kite::Vec2& position, int positionType,
                               const kite::Size& containerSize, const std::string& propertyName);

// Sets the node's scale, multiplied by the resolution scale for scale type 1.
void setRelativeScale(kite::Node* node, float scaleX, float scaleY, int scaleType,
                      const std::string& propertyName);

// A document size of the given size type in a container; an unknown type keeps the size as read
// and logs "Unknown SB type.".
kite::Size getAbsoluteSize(const kite::Size& size, int sizeType, const kite::Size& containerSize);

// The percentage of an extent, truncated toward zero as the editor places it.
float percentOf(float extent, float percent);

} // namespace scenebuilder
