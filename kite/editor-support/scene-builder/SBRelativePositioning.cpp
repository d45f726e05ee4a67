#include "kite/editor-support/scene-builder/SBRelativePositioning.h"

#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"

#include <cmath>

namespace scenebuilder {

float percentOf(float extent, float percent)
{
    // Truncated as a float: a document's percent may be far past what an integer holds.
    return std::trunc(extent * percent / 100.0f);
}

kite::Vec2 getAbsolutePosition(const kite::Vec2& position, int positionType,
                               const kite::Size& container, const std::string&)
{
    const float scale = SBReader::getResolutionScale();
    switch (positionType)
    {
    case 0:
        return position;
    case 1:
        return kite::Vec2(position.x, container.height - position.y);
    case 2:
        return kite::Vec2(container.width - position.x, container.height - position.y);
    case 3:
        return kite::Vec2(container.width - position.x, position.y);
    case 4:
        return kite::Vec2(percentOf(container.width, position.x),
                          percentOf(container.height, position.y));
    case 5:
        return kite::Vec2(position.x * scale, position.y * scale);
    default:
        return kite::Vec2(0.0f, 0.0f);
    }
}

kite::Size getAbsoluteSize(const kite::Size& size, int sizeType, const kite::Size& container)
{
    const float scale = SBReader::getResolutionScale();
    switch (sizeType)
    {
    case 0:
        return size;
    case 1:
        return kite::Size(percentOf(container.width, size.width),
                          percentOf(container.height, size.height));
    case 2:
        return kite::Size(container.width - size.width, container.height - size.height);
    case 3:
        return kite::Size(percentOf(container.width, size.width), size.height);
    case 4:
        return kite::Size(size.width, percentOf(container.height, size.height));
    case 5:
        return kite::Size(size.width * scale, size.height * scale);
    default:
        kite::log("Unknown SB type.");
        return size;
    }
}

void setRelativeScale(kite::Node* node, float scaleX, float scaleY, int scaleType,
                      const std::string&)
{
    if (!node)
        return;
    if (scaleType == static_cast<int>(SBReader::ScaleType::MULTIPLY_RESOLUTION))
    {
        scaleX *= SBReader::getResolutionScale();
        scaleY *= SBReader::getResolutionScale();
    }
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
}

} // namespace scenebuilder
