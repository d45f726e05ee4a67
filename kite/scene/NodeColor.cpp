/*
 * Keeps a real and a displayed value for both opacity and colour, the displayed one being the real
 * one scaled by what the parent hands down. A setter writes both, then restarts the cascade at
 * this node from the parent's displayed value. The cascade goes down the tree and stops below a
 * node whose cascade flag is off. Opacity and colour have separate flags and run through parallel
 * methods.
 */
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
    // The result is cut, not rounded: a real 200 under a parent's 128 gives 100.39, shown as 100.
    // A parent value of 255 leaves the real value as it is. Scaling starts from the real value, so
    // repeated calls do not fade the node further.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255.0);
    updateColor();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    applyParentOpacity(parentOpacity);
    // The flag governs only what goes down to the children; the node itself has already taken its
    // parent's value.
    if (!_cascadeOpacityEnabled)
        return;
    for (Node* child : _children)
        child->updateDisplayedOpacity(_displayedOpacity);
}

uint8_t Node::opacityFromParent() const
{
    // 255 is the neutral factor, used for a root and under a parent that does not cascade.
    return _parent && _parent->isCascadeOpacityEnabled() ? _parent->getDisplayedOpacity() : 255;
}

void Node::updateCascadeOpacity()
{
    updateDisplayedOpacity(opacityFromParent());
}

// What a full cascade from this node would do, walking its other children only when its own
// displayed opacity changes: they already show what it passed down, and walking them all for
// every child added makes building a wide cascading tree quadratic.
void Node::cascadeOpacityIntoAdded(Node* child)
{
    // Must be read before applyParentOpacity overwrites it, or the comparison below could not
    // detect a change.
    const uint8_t displayed = _displayedOpacity;
    const uint8_t parentOpacity = opacityFromParent();
    applyParentOpacity(parentOpacity);
    if (_displayedOpacity != displayed)
        updateDisplayedOpacity(parentOpacity);
    else if (handsDisplayedValuesTo(child))
        child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::disableCascadeOpacity()
{
    _displayedOpacity = _realOpacity;
    // With 255 as the parent value each child returns to its own opacity: a real 200 that showed
    // 78 under a displayed 100 shows 200 again.
    for (Node* child : _children)
        child->updateDisplayedOpacity(255);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacityEnabled == enabled)
        return;
    // Stored before the cascade starts, since updateDisplayedOpacity reads the flag to decide
    // whether to go down to the children.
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
    // Each channel is scaled by itself: a real (255, 128, 0) under a parent's (128, 255, 255)
    // shows (128, 128, 0).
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

Color3B Node::colorFromParent() const
{
    return _parent && _parent->isCascadeColorEnabled() ? _parent->getDisplayedColor()
                                                       : Color3B::WHITE;
}

void Node::updateCascadeColor()
{
    updateDisplayedColor(colorFromParent());
}

// As cascadeOpacityIntoAdded, for colour.
void Node::cascadeColorIntoAdded(Node* child)
{
    const Color3B displayed = _displayedColor;
    const Color3B parentColor = colorFromParent();
    applyParentColor(parentColor);
    // A changed colour has to reach the whole subtree; an unchanged one concerns the new child
    // alone.
    if (_displayedColor != displayed)
        updateDisplayedColor(parentColor);
    else if (handsDisplayedValuesTo(child))
        child->updateDisplayedColor(_displayedColor);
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
