/*
 * Loads an image into a nine-slice renderer and stretches it over a widget. A load records name,
 * source and natural size and marks the fit stale, and the next fitIfStale works out scale and
 * position from that size. The scale kept by a fit is what restoreScale applies again later.
 */
#include "kite/ui/WidgetImage.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Helper.h"
#include "kite/ui/Scale9Sprite.h"

namespace kite::ui {

bool WidgetImage::canLoad(const std::string& name, Widget::TextureSource source)
{
    // A file that cannot be loaded has the texture cache's line.
    if (source == Widget::TextureSource::FILE)
        return NodeServices::get().textureCache->addImage(name) != nullptr;
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return true;
    log("Widget image \"%s\" could not be loaded; the widget keeps its image", name.c_str());
    return false;
}

bool WidgetImage::load(const std::string& newName, Widget::TextureSource newSource)
{
    if (!renderer || newName.empty() || (newName == name && newSource == source))
        return false;
    if (!canLoad(newName, newSource))
        return false;
    name = newName;
    source = newSource;
    if (source == Widget::TextureSource::FILE)
        renderer->initWithFile(name);
    else
        renderer->initWithSpriteFrameName(name);
    // Read only after the renderer has taken the image: fit divides by this size and setCapInsets
    // restricts the insets to it.
    imageSize = renderer->getContentSize();
    loaded = true;
    fitStale = true;
    return true;
}

void WidgetImage::setCapInsets(const Rect& insets, bool scale9Enabled)
{
    capInsets = Helper::restrictCapInsetRect(insets, imageSize);
    if (scale9Enabled && renderer)
        renderer->setCapInsets(capInsets);
}

void WidgetImage::fit(const Size& contentSize, bool ignoreSize, bool scale9Enabled)
{
    if (!renderer)
        return;
    if (ignoreSize)
    {
        // A nine-sliced image that keeps its own size is only centred; its scale and preferred
        // size are not touched.
        if (!scale9Enabled)
        {
            renderer->setScale(1.0f);
            scale = Vec2(1, 1);
        }
    }
    else if (scale9Enabled)
    {
        renderer->setPreferredSize(contentSize);
        scale = Vec2(1, 1);
        renderer->setScale(1.0f, 1.0f);
    }
    else if (imageSize.width <= 0 || imageSize.height <= 0)
    {
        // Without a natural size there is nothing to divide by, so the stored scale and the
        // position stay as they were.
        renderer->setScale(1.0f);
        return;
    }
    else
    {
        // A 50 by 20 image over content of 100 by 60 gets scale (2, 3).
        scale = Vec2(contentSize.width / imageSize.width, contentSize.height / imageSize.height);
        renderer->setScale(scale.x, scale.y);
    }
    renderer->setPosition(Vec2(contentSize.width / 2, contentSize.height / 2));
}

void WidgetImage::fitIfStale(const Size& contentSize, bool ignoreSize, bool scale9Enabled)
{
    if (!fitStale)
        return;
    fit(contentSize, ignoreSize, scale9Enabled);
    fitStale = false;
}

void WidgetImage::restoreScale()
{
    if (renderer)
        renderer->setScale(scale.x, scale.y);
}

} // namespace kite::ui
