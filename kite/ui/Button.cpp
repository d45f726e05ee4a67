/*
 * Draws a button from three stacked images and a title label, showing the images that suit the
 * current state. Loading an image or changing the title can resize the widget; a size change
 * recentres the title and marks the image fits stale, and adaptRenderers redoes them later. The
 * state methods work on top of those fits: they switch visibility and add the zoom to each image's
 * fitted scale, or restore it. Nearly all of this needs the renderers that init makes, so many
 * methods return early without them.
 */
#include "kite/ui/Button.h"
#include "kite/actions/ScaleTo.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/SaturatingCast.h"
#include "kite/text/Label.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/Scale9Sprite.h"

#include <algorithm>
#include <new>

namespace kite::ui {

namespace {
// Registers the class by name during static initialisation, so that the factory can make a button
// from the string "Button".
const ObjectFactory::TypeInfo buttonType("Button", &Button::createInstance);
constexpr float kZoomDuration = 0.05f;
constexpr int kImageZOrder = -2;
constexpr int kTitleZOrder = -1;
constexpr int kRendererTag = -1;
} // namespace

Button::Button()
{
    // Set here rather than in init, so a button constructed without init takes touches too.
    setTouchEnabled(true);
}

Button* Button::create()
{
    return autoreleasedOrNull(new (std::nothrow) Button(), [](Button* b) { return b->init(); });
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureSource source)
{
    return autoreleasedOrNull(new (std::nothrow) Button(), [&](Button* b) {
        return b->initWithImages(normalImage, selectedImage, disableImage, source);
    });
}

Ref* Button::createInstance()
{
    return create();
}

std::string Button::getDescription() const
{
    return "Button";
}

bool Button::init()
{
    return Widget::init();
}

bool Button::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                            const std::string& disableImage, TextureSource source)
{
    if (!init())
        return false;
    // Must follow init, which makes the renderers that the images load into.
    loadTextures(normalImage, selectedImage, disableImage, source);
    return true;
}

void Button::createRenderers()
{
    _normal.renderer = Scale9Sprite::create();
    _pressed.renderer = Scale9Sprite::create();
    _disabled.renderer = Scale9Sprite::create();
    // Matches _scale9Enabled, which starts false. setScale9Enabled returns early when the flag
    // does not change, so renderers that started out different would stay so.
    for (WidgetImage* image : {&_pressed, &_normal, &_disabled})
        image->renderer->setScale9Enabled(false);
    _titleRenderer = Label::create();
    _titleRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    for (WidgetImage* image : {&_normal, &_pressed, &_disabled})
        addProtectedChild(image->renderer, kImageZOrder, kRendererTag);
    // One z-order above the images, so the title draws over whichever of them is visible.
    addProtectedChild(_titleRenderer, kTitleZOrder, kRendererTag);
}

// ---- images ----------------------------------------------------------------------------------

void Button::loadTextures(const std::string& normal, const std::string& selected,
                          const std::string& disabled, TextureSource source)
{
    loadTextureNormal(normal, source);
    loadTexturePressed(selected, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, TextureSource source)
{
    // When load reports false, the size and colours stay as they are.
    if (!_normal.load(name, source))
        return;
    reapplyColorAndOpacity();
    // The normal image alone drives the widget's size; the pressed and disabled loaders leave it
    // be. With _unifySize the title counts as well, and a nine-slice button in that mode keeps its
    // size whatever image is loaded.
    if (!_unifySize)
        updateContentSizeFromRenderer(_normal.imageSize);
    else if (!_scale9Enabled)
        updateContentSizeFromRenderer(getNaturalSize());
}

void Button::loadTexturePressed(const std::string& name, TextureSource source)
{
    if (_pressed.load(name, source))
        reapplyColorAndOpacity();
}

void Button::loadTextureDisabled(const std::string& name, TextureSource source)
{
    if (_disabled.load(name, source))
        reapplyColorAndOpacity();
}

void Button::setCapInsets(const Rect& capInsets)
{
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

void Button::setCapInsetsNormalRenderer(const Rect& capInsets)
{
    _normal.setCapInsets(capInsets, _scale9Enabled);
}

void Button::setCapInsetsPressedRenderer(const Rect& capInsets)
{
    _pressed.setCapInsets(capInsets, _scale9Enabled);
}

void Button::setCapInsetsDisabledRenderer(const Rect& capInsets)
{
    _disabled.setCapInsets(capInsets, _scale9Enabled);
}

void Button::setScale9Enabled(bool enabled)
{
    // A button without renderers does not record the request either: the flag stays false.
    if (_scale9Enabled == enabled || !hasRenderers())
        return;
    _scale9Enabled = enabled;
    for (WidgetImage* image : {&_normal, &_pressed, &_disabled})
        image->renderer->setScale9Enabled(enabled);
    followNineSliceSwitch(enabled, _prevIgnoreSize);
    // The setters pass on the nine-slice flag, which has just changed, so the stored insets have
    // to go through them again.
    setCapInsetsNormalRenderer(_normal.capInsets);
    setCapInsetsPressedRenderer(_pressed.capInsets);
    setCapInsetsDisabledRenderer(_disabled.capInsets);
    // Redo the state display for the new renderers.
    _brightStyle = BrightStyle::NONE;
    setBright(_bright);
    // The fit depends on the nine-slice flag, so fits made before the switch no longer hold.
    for (WidgetImage* image : {&_normal, &_pressed, &_disabled})
        image->fitStale = true;
}

// ---- sizes -----------------------------------------------------------------------------------

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    // In this mode the argument is not stored; the call only works the size out again.
    if (_unifySize)
    {
        updateContentSize();
        return;
    }
    // A nine-slice button always keeps its custom size.
    if (_scale9Enabled && ignore)
        return;
    Widget::ignoreContentAdaptWithSize(ignore);
    // Remembered for setScale9Enabled, which hands it to followNineSliceSwitch. Requests turned
    // away above do not reach this line, so they leave the remembered choice alone.
    _prevIgnoreSize = ignore;
}

// Works out the size after a title, font or mode change. A button that neither unifies its size
// nor follows its content keeps the size it has.
void Button::updateContentSize()
{
    if (_unifySize)
    {
        // Calls the Node version directly, past any override in Widget, so handleSizeChanged has
        // to be called by hand to recentre the title and mark the fits stale.
        Node::setContentSize(_scale9Enabled ? _customSize : getNaturalSize());
        handleSizeChanged();
    }
    else if (_ignoreSize)
    {
        setContentSize(getVirtualRendererSize());
    }
}

Size Button::getNaturalSize() const
{
    const Size title = _titleRenderer ? _titleRenderer->getContentSize() : Size::ZERO;
    const Size image = _normal.renderer ? _normal.renderer->getContentSize() : Size::ZERO;
    // A 120 by 24 title over a 100 by 40 image gives 120 by 40. A part that does not exist counts
    // as zero.
    return Size(std::max(title.width, image.width), std::max(title.height, image.height));
}

Size Button::getVirtualRendererSize() const
{
    if (_unifySize)
        return getNaturalSize();
    // The title sets the size only while no normal image is loaded. Once one is, its size counts
    // alone, even under a wider title: the 100 by 40 image then gives 100 by 40.
    if (!_normal.loaded && _titleRenderer && !_titleRenderer->getString().empty())
        return _titleRenderer->getContentSize();
    return _normal.imageSize;
}

Node* Button::getVirtualRenderer()
{
    if (!_bright)
        return _disabled.renderer;
    switch (_brightStyle)
    {
    case BrightStyle::NORMAL:
        return _normal.renderer;
    case BrightStyle::HIGHLIGHT:
        return _pressed.renderer;
    // Callers must expect null here, as while the style is NONE.
    default:
        return nullptr;
    }
}

void Button::handleSizeChanged()
{
    Widget::handleSizeChanged();
    if (_titleRenderer)
        _titleRenderer->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
    // Only marked here: several size changes before the next adaptRenderers cost one fit per
    // image.
    for (WidgetImage* image : {&_normal, &_pressed, &_disabled})
        image->fitStale = true;
}

void Button::fit(WidgetImage& image)
{
    // With _unifySize the images are not treated as following their own size, because the title
    // can make the button larger than its image.
    image.fitIfStale(_contentSize, _ignoreSize && !_unifySize, _scale9Enabled);
}

void Button::adaptRenderers()
{
    fit(_normal);
    fit(_pressed);
    fit(_disabled);
}

// ---- display states --------------------------------------------------------------------------

void Button::setImagesVisible(bool normal, bool pressed, bool disabled)
{
    // Uses all three renderers unchecked, so callers test hasRenderers first.
    _normal.renderer->setVisible(normal);
    _pressed.renderer->setVisible(pressed);
    _disabled.renderer->setVisible(disabled);
}

void Button::scaleTitle(float scale, bool animated)
{
    // A zoom still running would go on changing the scale after the new one is set.
    _titleRenderer->stopAllActions();
    if (animated)
        _titleRenderer->runAction(ScaleTo::create(kZoomDuration, scale, scale));
    else
        _titleRenderer->setScale(scale, scale);
}

void Button::showNormalState()
{
    if (!hasRenderers())
        return;
    setImagesVisible(true, false, false);
    // Undoes the grey that showDisabledState gives the normal image when there is no disabled one.
    _normal.renderer->setState(Scale9Sprite::State::NORMAL);
    if (_pressed.loaded)
    {
        // With a pressed image and the zoom option off, a press only swaps images, so there is no
        // scale to put back.
        if (!_pressedActionEnabled)
            return;
        // Actions stop before the scales are restored, or a running zoom would overwrite them.
        _normal.renderer->stopAllActions();
        _pressed.renderer->stopAllActions();
        _normal.restoreScale();
        _pressed.restoreScale();
        // With a pressed image, the title shrinks back over a short action in unified mode and
        // jumps back otherwise.
        scaleTitle(1.0f, _unifySize);
    }
    else
    {
        _normal.renderer->stopAllActions();
        _normal.restoreScale();
        scaleTitle(1.0f, false);
    }
}

void Button::showPressedState()
{
    if (!hasRenderers())
        return;
    _normal.renderer->setState(Scale9Sprite::State::NORMAL);
    if (_pressed.loaded)
    {
        setImagesVisible(false, true, false);
        if (!_pressedActionEnabled)
            return;
        _normal.renderer->stopAllActions();
        _pressed.renderer->stopAllActions();
        // The zoom is added to the fitted scale, not multiplied: with the default 0.1, an image
        // fitted at 0.5 goes to 0.6, a fifth larger, while the title goes from 1.0 to 1.1.
        const Vec2 zoomed(_pressed.scale.x + _zoomScale, _pressed.scale.y + _zoomScale);
        _pressed.renderer->runAction(ScaleTo::create(kZoomDuration, zoomed.x, zoomed.y));
        // The normal image is hidden now, so it takes the zoomed scale at once while the pressed
        // one animates.
        _normal.renderer->setScale(zoomed.x, zoomed.y);
        scaleTitle(1.0f + _zoomScale, true);
    }
    else
    {
        // Without a pressed image the button always zooms, whatever the pressed-action flag.
        setImagesVisible(true, true, false);
        // Image and title both jump to the zoomed scale here, without an action, so they stay in
        // step.
        _normal.renderer->stopAllActions();
        _normal.renderer->setScale(_normal.scale.x + _zoomScale, _normal.scale.y + _zoomScale);
        scaleTitle(1.0f + _zoomScale, false);
    }
}

void Button::showDisabledState()
{
    if (!hasRenderers())
        return;
    // Without a disabled image the normal one stands in, greyed. With neither loaded, only the
    // pressed renderer is hidden and the scales are restored.
    if (_disabled.loaded)
    {
        _normal.renderer->setVisible(false);
        _disabled.renderer->setVisible(true);
    }
    else if (_normal.loaded)
    {
        _normal.renderer->setState(Scale9Sprite::State::GRAY);
    }
    _pressed.renderer->setVisible(false);
    _normal.restoreScale();
    _pressed.restoreScale();
}

// ---- title -----------------------------------------------------------------------------------

void Button::setTitleText(const std::string& text)
{
    if (!hasRenderers() || text == _titleRenderer->getString())
        return;
    _titleRenderer->setString(text);
    // Comes after setString, since the size may depend on the label's new extent.
    updateContentSize();
}

std::string Button::getTitleText() const
{
    return hasRenderers() ? _titleRenderer->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color)
{
    if (!hasRenderers())
        return;
    // The title colour carries no alpha: it is set opaque, and getTitleColor leaves alpha out.
    _titleRenderer->setTextColor(Color4B(color.r, color.g, color.b, 255));
}

Color3B Button::getTitleColor() const
{
    if (!hasRenderers())
        return Color3B::BLACK;
    const Color4B& color = _titleRenderer->getTextColor();
    return Color3B(color.r, color.g, color.b);
}

void Button::setTitleFontName(const std::string& name)
{
    if (!hasRenderers())
        return;
    _titleRenderer->setSystemFontName(name);
    // Applies the stored size along with the new font, and the widget is resized only once both
    // are in place.
    _titleRenderer->setSystemFontSize(static_cast<float>(_titleFontSize));
    _titleFontName = name;
    updateContentSize();
}

void Button::setTitleFontSize(float size)
{
    if (!hasRenderers())
        return;
    _titleRenderer->setSystemFontSize(size);
    updateContentSize();
    // The label gets the size as passed, but the button keeps an int. getTitleFontSize, a later
    // setTitleFontName and clones all work from that whole number.
    _titleFontSize = SaturatingCast::toInt(size);
}

// ---- cloning ---------------------------------------------------------------------------------

Widget* Button::createCloneInstance()
{
    // Goes through create, so the clone has its renderers before copyOwnProperties loads images
    // into them.
    return Button::create();
}

void Button::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<Button*>(widget);
    // A model that is not a Button leaves this one unchanged.
    if (!model)
        return;
    // Comes first because setScale9Enabled reads it.
    _prevIgnoreSize = model->_prevIgnoreSize;
    // Comes before the images and insets, because loadTextureNormal chooses the size by this flag
    // and the inset setters pass it on.
    setScale9Enabled(model->_scale9Enabled);
    loadTextureNormal(model->_normal.name, model->_normal.source);
    loadTexturePressed(model->_pressed.name, model->_pressed.source);
    loadTextureDisabled(model->_disabled.name, model->_disabled.source);
    setCapInsetsNormalRenderer(model->_normal.capInsets);
    setCapInsetsPressedRenderer(model->_pressed.capInsets);
    setCapInsetsDisabledRenderer(model->_disabled.capInsets);
    setTitleText(model->getTitleText());
    // Applies the clone's own size for the moment; the next call replaces it with the model's.
    setTitleFontName(model->_titleFontName);
    setTitleFontSize(static_cast<float>(model->_titleFontSize));
    setTitleColor(model->getTitleColor());
    _pressedActionEnabled = model->_pressedActionEnabled;
    _zoomScale = model->_zoomScale;
}

} // namespace kite::ui
