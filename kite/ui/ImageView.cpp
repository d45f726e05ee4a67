/*
 * Shows one image through a Scale9Sprite held as a protected child. Loading passes the image's
 * size on to the widget, while size changes and mode switches only mark the sprite's fit as stale;
 * adaptRenderers does the refit later, once for however many changes came before it. The renderer
 * must exist before an image is loaded, so both init paths run Widget::init first.
 */
#include "kite/ui/ImageView.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/Scale9Sprite.h"

#include <new>

namespace kite::ui {

namespace {
// Constructed during static initialisation, so that the factory can make an ImageView from its
// name.
const ObjectFactory::TypeInfo imageViewType("ImageView", &ImageView::createInstance);
} // namespace

ImageView* ImageView::create()
{
    return autoreleasedOrNull(new (std::nothrow) ImageView(),
                              [](ImageView* view) { return view->init(); });
}

ImageView* ImageView::create(const std::string& imageFileName, TextureSource source)
{
    return autoreleasedOrNull(new (std::nothrow) ImageView(), [&](ImageView* view) {
        return view->initWithImage(imageFileName, source);
    });
}

Ref* ImageView::createInstance()
{
    return create();
}

std::string ImageView::getDescription() const
{
    return "ImageView";
}

bool ImageView::init()
{
    if (!Widget::init())
        return false;
    _image.source = TextureSource::FILE;
    return true;
}

bool ImageView::initWithImage(const std::string& imageFileName, TextureSource source)
{
    if (!Widget::init())
        return false;
    loadTexture(imageFileName, source);
    return true;
}

void ImageView::createRenderers()
{
    _image.renderer = Scale9Sprite::create();
    // Matches the initial _scale9Enabled, whose setter returns early when the value does not
    // change.
    _image.renderer->setScale9Enabled(false);
    addProtectedChild(_image.renderer, -1, -1);
}

Node* ImageView::getVirtualRenderer()
{
    return _image.renderer;
}

void ImageView::loadTexture(const std::string& fileName, TextureSource source)
{
    // When the load reports false, the steps that follow a new image are skipped.
    if (!_image.load(fileName, source))
        return;
    reapplyColorAndOpacity();
    updateContentSizeFromRenderer(_image.imageSize);
}

void ImageView::setTextureRect(const Rect& rect)
{
    if (_scale9Enabled || !_image.renderer)
        return;
    if (Sprite* sprite = _image.renderer->getSprite())
        sprite->setTextureRect(rect);
}

void ImageView::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled || !_image.renderer)
        return;
    // Set before the call to setCapInsets below, which reads it to hand the stored insets over
    // under the new mode.
    _scale9Enabled = enabled;
    _image.renderer->setScale9Enabled(enabled);
    followNineSliceSwitch(enabled, _prevIgnoreSize);
    setCapInsets(_image.capInsets);
    _image.fitStale = true;
}

void ImageView::setCapInsets(const Rect& capInsets)
{
    _image.setCapInsets(capInsets, _scale9Enabled);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    // A nine-slice image always keeps its custom size.
    if (_scale9Enabled && ignore)
        return;
    Widget::ignoreContentAdaptWithSize(ignore);
    // Recorded only for calls that get past the check above, so a refused request does not
    // overwrite the value the next nine-slice switch passes on.
    _prevIgnoreSize = ignore;
}

void ImageView::handleSizeChanged()
{
    Widget::handleSizeChanged();
    _image.fitStale = true;
}

void ImageView::adaptRenderers()
{
    _image.fitIfStale(_contentSize, _ignoreSize, _scale9Enabled);
}

Widget* ImageView::createCloneInstance()
{
    return ImageView::create();
}

void ImageView::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<ImageView*>(widget);
    if (!model)
        return;
    // Copied before setScale9Enabled, which passes it to followNineSliceSwitch. The insets come
    // last, when mode and image are in place.
    _prevIgnoreSize = model->_prevIgnoreSize;
    setScale9Enabled(model->_scale9Enabled);
    loadTexture(model->_image.name, model->_image.source);
    setCapInsets(model->_image.capInsets);
}

} // namespace kite::ui
