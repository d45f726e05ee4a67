/*
 * Loads a plain sprite's image by file or frame name and fits it to a widget's content size. It
 * shares the availability check with WidgetImage, but keeps no scale: fit returns it, and setScale
 * takes one back. A load sets the stale flag, which fit neither reads nor clears.
 */
#include "kite/ui/WidgetSprite.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/WidgetImage.h"

namespace kite::ui {

bool WidgetSprite::load(const std::string& newName, Widget::TextureSource newSource)
{
    if (!renderer || newName.empty() || (newName == name && newSource == source))
        return false;
    if (!WidgetImage::canLoad(newName, newSource))
        return false;
    name = newName;
    source = newSource;
    if (source == Widget::TextureSource::FILE)
        renderer->setTexture(name);
    else
        renderer->setSpriteFrame(name);
    fitStale = true;
    return true;
}

Vec2 WidgetSprite::fit(const Size& contentSize, bool ignoreSize)
{
    if (!renderer)
        return Vec2(1, 1);
    Vec2 scale(1, 1);
    if (!ignoreSize)
    {
        const Size& imageSize = renderer->getContentSize();
        if (imageSize.width <= 0 || imageSize.height <= 0)
        {
            renderer->setScale(1.0f);
            return scale;
        }
        // A 40 by 40 image over content of 80 by 20 gives (2, 0.5). Sizes of zero or less returned
        // above, so neither division is by zero.
        scale = Vec2(contentSize.width / imageSize.width, contentSize.height / imageSize.height);
    }
    renderer->setScale(scale.x, scale.y);
    renderer->setPosition(Vec2(contentSize.width / 2, contentSize.height / 2));
    return scale;
}

void WidgetSprite::setVisible(bool visible)
{
    if (renderer)
        renderer->setVisible(visible);
}

void WidgetSprite::setScale(const Vec2& scale)
{
    if (renderer)
        renderer->setScale(scale.x, scale.y);
}

void WidgetSprite::setProgramState(GLProgramState* state)
{
    if (renderer)
        renderer->setGLProgramState(state);
}

} // namespace kite::ui
