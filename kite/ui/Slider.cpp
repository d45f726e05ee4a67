#include "kite/ui/Slider.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/RetainedScope.h"
#include "kite/events/Touch.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/Scale9Sprite.h"

#include <algorithm>
#include <new>

namespace kite::ui {

namespace {
const ObjectFactory::TypeInfo sliderType("Slider", &Slider::createInstance);
constexpr int kBarZOrder = -2;
constexpr int kBallZOrder = -1;
constexpr int kRendererTag = -1;
const Vec2 kProgressAnchor(0, 0.5f);

// The scale that stretches an image of `imageSize` over `contentSize`; 1 for an empty image.
Vec2 stretch(const Size& contentSize, const Size& imageSize)
{
    if (imageSize.width <= 0 || imageSize.height <= 0)
        return Vec2(1, 1);
    return Vec2(contentSize.width / imageSize.width, contentSize.height / imageSize.height);
}

bool isEmpty(const Size& size)
{
    return size.width <= 0 || size.height <= 0;
}
} // namespace

Slider::Slider()
{
    setTouchEnabled(true);
}

Slider* Slider::create()
{
    return autoreleasedOrNull(new (std::nothrow) Slider(), [](Slider* s) { return s->init(); });
}

Slider* Slider::create(const std::string& barTexture, const std::string& normalBallTexture,
                       TextureSource source)
{
    return autoreleasedOrNull(new (std::nothrow) Slider(), [&](Slider* slider) {
        if (!slider->init())
            return false;
        slider->loadBarTexture(barTexture, source);
        slider->loadSlidBallTextureNormal(normalBallTexture, source);
        return true;
    });
}

Ref* Slider::createInstance()
{
    return create();
}

std::string Slider::getDescription() const
{
    return "Slider";
}

void Slider::createRenderers()
{
    _bar.renderer = Scale9Sprite::create();
    _progressBar.renderer = Scale9Sprite::create();
    _bar.renderer->setScale9Enabled(false);
    _progressBar.renderer->setScale9Enabled(false);
    _progressBar.renderer->setAnchorPoint(kProgressAnchor);
    addProtectedChild(_bar.renderer, kBarZOrder, kRendererTag);
    addProtectedChild(_progressBar.renderer, kBarZOrder, kRendererTag);

    _ball = Node::create();
    // Colour and opacity set on the slider reach the ball.
    _ball->setCascadeColorEnabled(true);
    _ball->setCascadeOpacityEnabled(true);
    for (WidgetSprite* ball : {&_ballNormal, &_ballPressed, &_ballDisabled})
    {
        ball->renderer = Sprite::create();
        _ball->addChild(ball->renderer);
    }
    _ballPressed.setVisible(false);
    _ballDisabled.setVisible(false);
    addProtectedChild(_ball, kBallZOrder, kRendererTag);
}

// ---- images ----------------------------------------------------------------------------------

void Slider::loadBarTexture(const std::string& name, TextureSource source)
{
    if (!_bar.load(name, source))
        return;
    reapplyColorAndOpacity();
    _progressBar.fitStale = true;
    updateContentSizeFromRenderer(_bar.renderer->getContentSize());
}

void Slider::loadProgressBarTexture(const std::string& name, TextureSource source)
{
    if (!_progressBar.load(name, source))
        return;
    reapplyColorAndOpacity();
    _progressBar.renderer->setAnchorPoint(kProgressAnchor);
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureSource source)
{
    loadSlidBallTextureNormal(normal, source);
    loadSlidBallTexturePressed(pressed, source);
    loadSlidBallTextureDisabled(disabled, source);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureSource source)
{
    if (_ballNormal.load(name, source))
        reapplyColorAndOpacity();
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureSource source)
{
    if (_ballPressed.load(name, source))
        reapplyColorAndOpacity();
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureSource source)
{
    if (_ballDisabled.load(name, source))
        reapplyColorAndOpacity();
}

void Slider::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled || !hasRenderers())
        return;
    _scale9Enabled = enabled;
    _bar.renderer->setScale9Enabled(enabled);
    _progressBar.renderer->setScale9Enabled(enabled);
    followNineSliceSwitch(enabled, _prevIgnoreSize);
    setCapInsetsBarRenderer(_bar.capInsets);
    setCapInsetProgressBarRebderer(_progressBar.capInsets);
    _bar.fitStale = true;
    _progressBar.fitStale = true;
}

void Slider::setCapInsets(const Rect& capInsets)
{
    setCapInsetsBarRenderer(capInsets);
    setCapInsetProgressBarRebderer(capInsets);
}

void Slider::setCapInsetsBarRenderer(const Rect& capInsets)
{
    _bar.setCapInsets(capInsets, _scale9Enabled);
}

void Slider::setCapInsetProgressBarRebderer(const Rect& capInsets)
{
    _progressBar.setCapInsets(capInsets, _scale9Enabled);
}

// ---- value -----------------------------------------------------------------------------------

void Slider::setPercent(int percent)
{
    _percent = std::clamp(percent, 0, 100);
    if (!hasRenderers())
        return;
    const float distance = static_cast<float>(_percent) / 100.0f * _barLength;
    _ball->setPosition(Vec2(distance, _contentSize.height * 0.5f));
    if (_scale9Enabled)
    {
        _progressBar.renderer->setPreferredSize(Size(distance, _contentSize.height));
        return;
    }
    if (Sprite* sprite = _progressBar.renderer->getSprite())
    {
        Rect rect = sprite->getTextureRect();
        rect.size.width = _progressBar.imageSize.width * static_cast<float>(_percent) / 100.0f;
        sprite->setTextureRect(rect, sprite->isTextureRectRotated(), rect.size);
    }
}

int Slider::percentAt(const Vec2& worldPoint) const
{
    // Until the bar has a length there is nothing to measure along; the quotient is clamped before
    // it is converted, so no value out of an int's range ever is. In double, with the 100 first: a
    // point exactly on a whole percent gives it exactly, where 106 / 200 * 100 in float is 52.99999.
    if (_barLength <= 0)
        return 0;
    const double x = convertToNodeSpace(worldPoint).x;
    return static_cast<int>(std::clamp(x * 100.0 / _barLength, 0.0, 100.0));
}

void Slider::sendPercentChanged()
{
    RetainedScope keepAlive(this);
    if (_sliderEventCallback)
        _sliderEventCallback(this, EventType::PERCENT_CHANGED);
    if (_widgetEventCallback)
        _widgetEventCallback(this, static_cast<int>(EventType::PERCENT_CHANGED));
}

// ---- touch -----------------------------------------------------------------------------------

bool Slider::hitTest(const Vec2& worldPoint)
{
    if (!hasRenderers())
        return false;
    const Vec2 local = _ballNormal.renderer->convertToNodeSpace(worldPoint);
    const Size& ballSize = _ballNormal.renderer->getContentSize();
    return Rect(0, 0, ballSize.width, ballSize.height).containsPoint(local);
}

bool Slider::handleTouchBegan(Touch* touch, Event* event)
{
    RetainedScope keepAlive(this);
    const bool claimed = Widget::handleTouchBegan(touch, event);
    if (_hit)
    {
        setPercent(percentAt(_touchBeganPosition));
        sendPercentChanged();
    }
    return claimed;
}

void Slider::handleTouchMoved(Touch* touch, Event*)
{
    RetainedScope keepAlive(this);
    _touchMovePosition = touch->getLocation();
    setPercent(percentAt(_touchMovePosition));
    sendPercentChanged();
}

// ---- sizes -----------------------------------------------------------------------------------

void Slider::ignoreContentAdaptWithSize(bool ignore)
{
    // A nine-slice slider always keeps its custom size.
    if (_scale9Enabled && ignore)
        return;
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
}

Node* Slider::getVirtualRenderer()
{
    return _bar.renderer;
}

Size Slider::getVirtualRendererSize() const
{
    return _bar.renderer ? _bar.renderer->getContentSize() : Size::ZERO;
}

void Slider::handleSizeChanged()
{
    Widget::handleSizeChanged();
    _bar.fitStale = true;
    _progressBar.fitStale = true;
}

void Slider::adaptRenderers()
{
    if (!hasRenderers())
        return;
    if (_bar.fitStale)
    {
        fitBar();
        _bar.fitStale = false;
    }
    if (_progressBar.fitStale)
    {
        fitProgressBar();
        _progressBar.fitStale = false;
    }
}

void Slider::fitBar()
{
    Scale9Sprite* bar = _bar.renderer;
    _barLength = _contentSize.width;
    if (_unifySize)
    {
        bar->setPreferredSize(_contentSize);
    }
    else if (_ignoreSize)
    {
        bar->setScale(1.0f);
    }
    else if (_scale9Enabled)
    {
        bar->setPreferredSize(_contentSize);
        bar->setScale(1.0f);
    }
    else if (isEmpty(_bar.imageSize))
    {
        // The ball stays where it is until the bar's size is known.
        bar->setScale(1.0f);
        return;
    }
    else
    {
        const Vec2 scale = stretch(_contentSize, _bar.imageSize);
        bar->setScale(scale.x, scale.y);
    }
    bar->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    setPercent(_percent);
}

void Slider::fitProgressBar()
{
    Scale9Sprite* progress = _progressBar.renderer;
    if (_unifySize)
    {
        progress->setPreferredSize(_contentSize);
    }
    else if (_ignoreSize)
    {
        if (!_scale9Enabled)
        {
            const Vec2 scale = stretch(_contentSize, _progressBar.imageSize);
            progress->setScale(scale.x, scale.y);
        }
    }
    else if (_scale9Enabled)
    {
        progress->setPreferredSize(_contentSize);
        progress->setScale(1.0f);
    }
    else if (isEmpty(_progressBar.imageSize))
    {
        progress->setScale(1.0f);
        return;
    }
    else
    {
        const Vec2 scale = stretch(_contentSize, _progressBar.imageSize);
        progress->setScale(scale.x, scale.y);
    }
    progress->setPosition(Vec2(0, _contentSize.height / 2));
    setPercent(_percent);
}

// ---- display states --------------------------------------------------------------------------

void Slider::showNormalState()
{
    if (!hasRenderers())
        return;
    _ballNormal.setVisible(true);
    _ballPressed.setVisible(false);
    _ballDisabled.setVisible(false);
    _ballNormal.setProgramState(getNormalProgramState());
    _ballNormal.setScale(Vec2(1, 1));
}

void Slider::showPressedState()
{
    if (!hasRenderers())
        return;
    _ballNormal.setProgramState(getNormalProgramState());
    if (!_ballPressed.name.empty())
    {
        _ballNormal.setVisible(false);
        _ballPressed.setVisible(true);
        _ballDisabled.setVisible(false);
        return;
    }
    _ballNormal.setScale(Vec2(1 + _zoomScale, 1 + _zoomScale));
}

void Slider::showDisabledState()
{
    if (!hasRenderers())
        return;
    if (!_ballDisabled.name.empty())
    {
        _ballNormal.setVisible(false);
        _ballDisabled.setVisible(true);
    }
    else
    {
        _ballNormal.setProgramState(getGrayscaleProgramState());
    }
    _ballNormal.setScale(Vec2(1, 1));
    _ballPressed.setVisible(false);
}

// ---- cloning ---------------------------------------------------------------------------------

Widget* Slider::createCloneInstance()
{
    return Slider::create();
}

void Slider::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<Slider*>(widget);
    if (!model)
        return;
    _prevIgnoreSize = model->_prevIgnoreSize;
    setScale9Enabled(model->_scale9Enabled);
    loadBarTexture(model->_bar.name, model->_bar.source);
    loadProgressBarTexture(model->_progressBar.name, model->_progressBar.source);
    loadSlidBallTextureNormal(model->_ballNormal.name, model->_ballNormal.source);
    loadSlidBallTexturePressed(model->_ballPressed.name, model->_ballPressed.source);
    loadSlidBallTextureDisabled(model->_ballDisabled.name, model->_ballDisabled.source);
    setPercent(model->_percent);
    // The zoom scale stays the clone's own.
    _sliderEventCallback = model->_sliderEventCallback;
    _widgetEventCallback = model->_widgetEventCallback;
}

} // namespace kite::ui
