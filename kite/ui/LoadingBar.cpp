#include "kite/ui/LoadingBar.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/Scale9Sprite.h"

#include <new>

namespace kite::ui {

namespace {
const ObjectFactory::TypeInfo loadingBarType("LoadingBar", &LoadingBar::createInstance);
const Vec2 kLeftAnchor(0, 0.5f);
const Vec2 kRightAnchor(1, 0.5f);
} // namespace

LoadingBar* LoadingBar::create()
{
    return autoreleasedOrNull(new (std::nothrow) LoadingBar(),
                              [](LoadingBar* bar) { return bar->init(); });
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage)
{
    return create(textureName, TextureSource::FILE, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureSource source,
                               float percentage)
{
    LoadingBar* bar = create();
    if (!bar)
        return nullptr;
    bar->loadTexture(textureName, source);
    bar->setPercent(percentage);
    return bar;
}

Ref* LoadingBar::createInstance()
{
    return create();
}

std::string LoadingBar::getDescription() const
{
    return "LoadingBar";
}

void LoadingBar::createRenderers()
{
    _bar.renderer = Scale9Sprite::create();
    _bar.renderer->setScale9Enabled(false);
    addProtectedChild(_bar.renderer, -1, -1);
    _bar.renderer->setAnchorPoint(kLeftAnchor);
}

Node* LoadingBar::getVirtualRenderer()
{
    return _bar.renderer;
}

// ---- image -----------------------------------------------------------------------------------

void LoadingBar::loadTexture(const std::string& name, TextureSource source)
{
    if (!_bar.load(name, source))
        return;
    applyDirectionToRenderer();
    _bar.renderer->setCapInsets(_bar.capInsets);
    reapplyColorAndOpacity();
    fitBar();
    updateContentSizeFromRenderer(_bar.imageSize);
    updateProgressDisplay();
    _bar.fitStale = true;
}

void LoadingBar::applyDirectionToRenderer()
{
    const bool right = _direction == Direction::RIGHT;
    _bar.renderer->setAnchorPoint(right ? kRightAnchor : kLeftAnchor);
    if (_scale9Enabled)
        return;
    // A mirrored crop keeps the image's start on the right edge.
    if (Sprite* sprite = _bar.renderer->getSprite())
        sprite->setFlippedX(right);
}

void LoadingBar::placeRenderer()
{
    const float x = _direction == Direction::RIGHT ? _totalLength : 0;
    _bar.renderer->setPosition(Vec2(x, _contentSize.height * 0.5f));
}

void LoadingBar::setDirection(Direction direction)
{
    if (_direction == direction)
        return;
    _direction = direction;
    if (!_bar.renderer)
        return;
    applyDirectionToRenderer();
    placeRenderer();
}

void LoadingBar::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled || !_bar.renderer)
        return;
    _scale9Enabled = enabled;
    _bar.renderer->setScale9Enabled(enabled);
    followNineSliceSwitch(enabled, _prevIgnoreSize);
    setCapInsets(_bar.capInsets);
    updateProgressDisplay();
    _bar.fitStale = true;
}

void LoadingBar::setCapInsets(const Rect& capInsets)
{
    _bar.setCapInsets(capInsets, _scale9Enabled);
}

// ---- percent ---------------------------------------------------------------------------------

void LoadingBar::setPercent(float percent)
{
    // Written so that a NaN lands on 0 too.
    const float clamped = percent > 100 ? 100 : (percent > 0 ? percent : 0);
    if (clamped == _percent)
        return;
    _percent = clamped;
    if (_totalLength > 0)
        updateProgressDisplay();
}

void LoadingBar::updateProgressDisplay()
{
    if (!_bar.renderer)
        return;
    const float share = _percent / 100.0f;
    if (_scale9Enabled)
    {
        _bar.renderer->setPreferredSize(Size(share * _totalLength, _contentSize.height));
        return;
    }
    Sprite* sprite = _bar.renderer->getSprite();
    if (!sprite)
        return;
    // Cropped, not squeezed: the shown part keeps the image's own scale.
    Rect rect = sprite->getTextureRect();
    rect.size.width = share * _bar.imageSize.width;
    sprite->setTextureRect(rect, sprite->isTextureRectRotated(), rect.size);
}

// ---- sizes -----------------------------------------------------------------------------------

void LoadingBar::ignoreContentAdaptWithSize(bool ignore)
{
    // A nine-slice bar always keeps its custom size.
    if (_scale9Enabled && ignore)
        return;
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
}

void LoadingBar::handleSizeChanged()
{
    Widget::handleSizeChanged();
    _bar.fitStale = true;
}

void LoadingBar::adaptRenderers()
{
    if (!_bar.fitStale)
        return;
    fitBar();
    _bar.fitStale = false;
}

void LoadingBar::fitBar()
{
    Scale9Sprite* renderer = _bar.renderer;
    if (!renderer)
        return;
    if (_unifySize)
    {
        _totalLength = _contentSize.width;
    }
    else if (_ignoreSize)
    {
        if (!_scale9Enabled)
        {
            _totalLength = _bar.imageSize.width;
            renderer->setScale(1.0f);
        }
    }
    else
    {
        _totalLength = _contentSize.width;
        if (_scale9Enabled)
        {
            updateProgressDisplay();
            renderer->setScale(1.0f);
        }
        else if (_bar.imageSize.width <= 0 || _bar.imageSize.height <= 0)
        {
            renderer->setScale(1.0f);
            return;
        }
        else
        {
            renderer->setScale(_contentSize.width / _bar.imageSize.width,
                               _contentSize.height / _bar.imageSize.height);
        }
    }
    placeRenderer();
}

// ---- cloning ---------------------------------------------------------------------------------

Widget* LoadingBar::createCloneInstance()
{
    return LoadingBar::create();
}

void LoadingBar::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<LoadingBar*>(widget);
    if (!model)
        return;
    _prevIgnoreSize = model->_prevIgnoreSize;
    setScale9Enabled(model->_scale9Enabled);
    loadTexture(model->_bar.name, model->_bar.source);
    setCapInsets(model->_bar.capInsets);
    setPercent(model->_percent);
    setDirection(model->_direction);
}

} // namespace kite::ui
