#include "kite/scene/Node.h"

#include "kite/runtime/Director.h"
#include "kite/scene/Camera.h"

namespace kite {

// ---- visit and draw --------------------------------------------------------------------------

void Node::draw(Renderer*, const Mat4&, uint32_t)
{
}

void Node::draw()
{
    draw(_director->getRenderer(), _modelViewTransform, TRANSFORM_DIRTY_BIT);
}

void Node::visit()
{
    visit(_director->getRenderer(), _director->getMatrix(MatrixStackType::MODELVIEW),
          TRANSFORM_DIRTY_BIT);
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // An invisible subtree is neither drawn nor refreshed; its dirty flags wait for it.
    if (!_visible)
        return;

    uint32_t flags = processParentFlags(parentTransform, parentFlags);

    // Code that reads the model-view stack while drawing sees this node's matrix.
    _director->pushMatrix(MatrixStackType::MODELVIEW);
    _director->loadMatrix(MatrixStackType::MODELVIEW, _modelViewTransform);

    bool drawSelf = isVisitableByVisitingCamera();
    if (!_children.empty())
    {
        sortAllChildren();
        // Children behind the node (negative local Z) first; the count is read again each time
        // because a visit may change the list.
        ssize_t i = 0;
        for (; i < _children.size(); ++i)
        {
            Node* child = _children.at(i);
            if (!child || child->_localZOrder >= 0)
                break;
            child->visit(renderer, _modelViewTransform, flags);
        }
        if (drawSelf)
            draw(renderer, _modelViewTransform, flags);
        for (; i < _children.size(); ++i)
            _children.at(i)->visit(renderer, _modelViewTransform, flags);
    }
    else if (drawSelf)
    {
        draw(renderer, _modelViewTransform, flags);
    }

    _director->popMatrix(MatrixStackType::MODELVIEW);
}

// Outside a scene's camera passes (a node visited on its own) every node is drawn.
bool Node::isVisitableByVisitingCamera() const
{
    Camera* camera = Camera::getVisitingCamera();
    return !camera || (camera->getCameraFlag() & _cameraMask) != 0;
}

void Node::setCameraMask(unsigned short mask, bool applyChildren)
{
    _cameraMask = mask;
    if (!applyChildren)
        return;
    for (Node* child : _children)
        child->setCameraMask(mask, true);
}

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
