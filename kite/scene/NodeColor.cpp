#include "kite/scene/Node.h"

namespace kite {

// ---- opacity ---------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::applyParentOpacity(uint8_t parentOpacity)
{
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255.0);
    updateColor();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    applyParentOpacity(parentOpacity);
    if (!_cascadeOpacityEnabled)
        return;
    for (Node* child : _children)
        child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::updateCascadeOpacity()
{
    uint8_t parentOpacity = 255;
    if (_parent && _parent->isCascadeOpacityEnabled())
        parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity()
{
    _displayedOpacity = _realOpacity;
    for (Node* child : _children)
        child->updateDisplayedOpacity(255);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacityEnabled == enabled)
        return;
    _cascadeOpacityEnabled = enabled;
    if (enabled)
        updateCascadeOpacity();
    else
        disableCascadeOpacity();
}

// ---- colour ----------------------------------------------------------------------------------

void Node::setColor(const Color3B& color)
{
    _displayedColor = _realColor = color;
    updateCascadeColor();
}

void Node::applyParentColor(const Color3B& parentColor)
{
    _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255.0);
    _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255.0);
    _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255.0);
    updateColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    applyParentColor(parentColor);
    if (!_cascadeColorEnabled)
        return;
    for (Node* child : _children)
        child->updateDisplayedColor(_displayedColor);
}

void Node::updateCascadeColor()
{
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled())
        parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

// The node keeps the colour it displays; only the children go back to their own.
void Node::disableCascadeColor()
{
    for (Node* child : _children)
        child->updateDisplayedColor(Color3B::WHITE);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColorEnabled == enabled)
        return;
    _cascadeColorEnabled = enabled;
    if (enabled)
        updateCascadeColor();
    else
        disableCascadeColor();
}

} // namespace kite
