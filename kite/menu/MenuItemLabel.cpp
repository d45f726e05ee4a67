#include "kite/menu/MenuItemLabel.h"

#include "kite/actions/ScaleTo.h"
#include "kite/runtime/Log.h"
#include "kite/text/LabelProtocol.h"

namespace kite {

namespace {
constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;
} // namespace

MenuItemLabel* MenuItemLabel::create(Node* label)
{
    return create(label, Callback());
}

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback)
{
    auto* item = new MenuItemLabel();
    item->initWithLabel(label, callback);
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback)
{
    initWithCallback(callback);
    _originalScale = 1.0f;
    _colorBackup = Color3B::WHITE;
    _disabledColor = Color3B(126, 126, 126);
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (label == _label)
        return;
    // Taking a node another parent holds would leave the item pointing at a child it cannot remove.
    if (label && label->getParent())
    {
        log("MenuItemLabel: setLabel: the node already has a parent");
        return;
    }
    if (label)
    {
        label->setAnchorPoint(Vec2(0, 0));
        setContentSize(label->getContentSize());
        addChild(label);
    }
    if (_label)
        removeChild(_label, true);
    _label = label;
}

void MenuItemLabel::setString(const std::string& text)
{
    auto* textLabel = dynamic_cast<LabelProtocol*>(_label);
    if (!textLabel)
    {
        log("MenuItemLabel: setString: the item has no text label");
        return;
    }
    textLabel->setString(text);
    setContentSize(_label->getContentSize());
}

void MenuItemLabel::zoomTo(float scale)
{
    Action* zoom = ScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::selected()
{
    if (!_enabled)
        return;
    MenuItem::selected();
    // A release's zoom still running means the current scale is not the resting one.
    if (getActionByTag(kZoomActionTag))
        stopActionByTag(kZoomActionTag);
    else
        _originalScale = getScale();
    zoomTo(_originalScale * kZoomFactor);
}

void MenuItemLabel::unselected()
{
    if (!_enabled)
        return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    zoomTo(_originalScale);
}

void MenuItemLabel::activate()
{
    if (!_enabled)
        return;
    stopAllActions();
    setScale(_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::setEnabled(bool enabled)
{
    if (enabled != _enabled)
    {
        if (!enabled)
        {
            _colorBackup = getColor();
            setColor(_disabledColor);
        }
        else
        {
            setColor(_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

} // namespace kite
