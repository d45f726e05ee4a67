#include "kite/ui/RelativeLayoutManager.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/LayoutProtocol.h"
#include "kite/ui/RelativeLayoutParameter.h"
#include "kite/ui/Widget.h"

#include <new>

namespace kite::ui {

namespace {

using Align = RelativeLayoutParameter::Align;

RelativeLayoutParameter* relativeParameterOf(const Widget* widget)
{
    return dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter());
}

bool isSiblingAlign(Align align)
{
    return align >= Align::ABOVE_LEFT && align <= Align::BELOW_RIGHT;
}

} // namespace

RelativeLayoutManager* RelativeLayoutManager::create()
{
    return autoreleasedOrNull(new (std::nothrow) RelativeLayoutManager(),
                              [](auto*) { return true; });
}

void RelativeLayoutManager::doLayout(LayoutProtocol* layout)
{
    for (Node* element : layout->getLayoutElements())
    {
        auto* widget = dynamic_cast<Widget*>(element);
        if (!widget)
            continue;
        if (RelativeLayoutParameter* parameter = relativeParameterOf(widget))
            parameter->setPlaced(false);
        _widgetChildren.pushBack(widget);
    }
    _unplacedCount += _widgetChildren.size();

    const Size layoutSize = layout->getLayoutContentSize();
    while (_unplacedCount > 0)
    {
        for (Widget* widget : _widgetChildren)
        {
            _widget = widget;
            RelativeLayoutParameter* parameter = relativeParameterOf(widget);
            if (!parameter || parameter->isPlaced())
                continue;
            if (!calculateFinalPosition(layoutSize, parameter))
                continue;
            applyMargin(parameter);
            widget->setPosition(Vec2(_finalPositionX, _finalPositionY));
            parameter->setPlaced(true);
        }
        --_unplacedCount;
    }
    _widgetChildren.clear();
    _widget = nullptr;
    _relativeWidgetParameter = nullptr;
}

Widget* RelativeLayoutManager::findSibling(const std::string& name)
{
    if (name.empty())
        return nullptr;
    for (Widget* candidate : _widgetChildren)
    {
        RelativeLayoutParameter* parameter = relativeParameterOf(candidate);
        if (parameter && parameter->getRelativeName() == name)
        {
            _relativeWidgetParameter = parameter;
            return candidate;
        }
    }
    return nullptr;
}

bool RelativeLayoutManager::calculateFinalPosition(const Size& layoutSize,
                                                   RelativeLayoutParameter* parameter)
{
    _finalPositionX = 0;
    _finalPositionY = 0;
    const Align align = parameter->getAlign();
    Widget* sibling = findSibling(parameter->getRelativeToWidgetName());
    if (isSiblingAlign(align) && sibling && !_relativeWidgetParameter->isPlaced())
        return false;

    const Vec2 anchor = _widget->getAnchorPoint();
    const float w = _widget->getContentSize().width;
    const float h = _widget->getContentSize().height;
    const float W = layoutSize.width;
    const float H = layoutSize.height;
    // Inside the layout: the three columns and rows.
    const float leftX = anchor.x * w;
    const float centreX = W * 0.5f - w * (0.5f - anchor.x);
    const float rightX = W - (1 - anchor.x) * w;
    const float topY = H - (1 - anchor.y) * h;
    const float middleY = H * 0.5f - h * (0.5f - anchor.y);
    const float bottomY = anchor.y * h;

    switch (align)
    {
    case Align::NONE:
    case Align::PARENT_TOP_LEFT:
        _finalPositionX = leftX, _finalPositionY = topY;
        return true;
    case Align::PARENT_TOP_CENTER:
        _finalPositionX = centreX, _finalPositionY = topY;
        return true;
    case Align::PARENT_TOP_RIGHT:
        _finalPositionX = rightX, _finalPositionY = topY;
        return true;
    case Align::PARENT_LEFT_CENTER:
        _finalPositionX = leftX, _finalPositionY = middleY;
        return true;
    case Align::PARENT_CENTER:
        _finalPositionX = centreX, _finalPositionY = middleY;
        return true;
    case Align::PARENT_RIGHT_CENTER:
        _finalPositionX = rightX, _finalPositionY = middleY;
        return true;
    case Align::PARENT_BOTTOM_LEFT:
        _finalPositionX = leftX, _finalPositionY = bottomY;
        return true;
    case Align::PARENT_BOTTOM_CENTER:
        _finalPositionX = centreX, _finalPositionY = bottomY;
        return true;
    case Align::PARENT_BOTTOM_RIGHT:
        _finalPositionX = rightX, _finalPositionY = bottomY;
        return true;
    default:
        break;
    }
    // Next to a sibling; without one the widget stays at (0, 0) before margins.
    if (!isSiblingAlign(align) || !sibling)
        return true;

    const float left = sibling->getLeftBoundary();
    const float right = sibling->getRightBoundary();
    const float top = sibling->getTopBoundary();
    const float bottom = sibling->getBottomBoundary();
    const Size siblingSize = sibling->getContentSize();
    // Columns and rows against the sibling's edges, outside or along them.
    const float alongLeftX = left + anchor.x * w;
    const float alongCentreX = left + siblingSize.width * 0.5f + anchor.x * w - w * 0.5f;
    const float alongRightX = right - (1 - anchor.x) * w;
    const float leftOfX = left - (1 - anchor.x) * w;
    const float rightOfX = right + anchor.x * w;
    const float aboveY = top + anchor.y * h;
    const float belowY = bottom - (1 - anchor.y) * h;
    const float alongTopY = top - (1 - anchor.y) * h;
    const float alongMiddleY = bottom + siblingSize.height * 0.5f + anchor.y * h - h * 0.5f;
    const float alongBottomY = bottom + anchor.y * h;

    switch (align)
    {
    case Align::ABOVE_LEFT:
        _finalPositionX = alongLeftX, _finalPositionY = aboveY;
        break;
    case Align::ABOVE_CENTER:
        _finalPositionX = alongCentreX, _finalPositionY = aboveY;
        break;
    case Align::ABOVE_RIGHT:
        _finalPositionX = alongRightX, _finalPositionY = aboveY;
        break;
    case Align::LEFT_OF_TOP:
        _finalPositionX = leftOfX, _finalPositionY = alongTopY;
        break;
    case Align::LEFT_OF_CENTER:
        _finalPositionX = leftOfX, _finalPositionY = alongMiddleY;
        break;
    case Align::LEFT_OF_BOTTOM:
        _finalPositionX = leftOfX, _finalPositionY = alongBottomY;
        break;
    case Align::RIGHT_OF_TOP:
        _finalPositionX = rightOfX, _finalPositionY = alongTopY;
        break;
    case Align::RIGHT_OF_CENTER:
        _finalPositionX = rightOfX, _finalPositionY = alongMiddleY;
        break;
    case Align::RIGHT_OF_BOTTOM:
        _finalPositionX = rightOfX, _finalPositionY = alongBottomY;
        break;
    case Align::BELOW_LEFT:
        _finalPositionX = alongLeftX, _finalPositionY = belowY;
        break;
    case Align::BELOW_CENTER:
        _finalPositionX = alongCentreX, _finalPositionY = belowY;
        break;
    case Align::BELOW_RIGHT:
        _finalPositionX = alongRightX, _finalPositionY = belowY;
        break;
    default:
        break;
    }
    return true;
}

void RelativeLayoutManager::applyMargin(const RelativeLayoutParameter* parameter)
{
    const Margin& margin = parameter->getMargin();
    // Each align moves the widget away from the edges it is set against.
    bool addLeft = false, subtractRight = false, subtractTop = false, addBottom = false;
    switch (parameter->getAlign())
    {
    case Align::NONE:
    case Align::PARENT_TOP_LEFT:
    case Align::RIGHT_OF_TOP:
    case Align::BELOW_LEFT:
        addLeft = subtractTop = true;
        break;
    case Align::PARENT_TOP_CENTER:
    case Align::BELOW_CENTER:
        subtractTop = true;
        break;
    case Align::PARENT_TOP_RIGHT:
    case Align::LEFT_OF_TOP:
    case Align::BELOW_RIGHT:
        subtractRight = subtractTop = true;
        break;
    case Align::PARENT_LEFT_CENTER:
    case Align::RIGHT_OF_CENTER:
        addLeft = true;
        break;
    case Align::PARENT_RIGHT_CENTER:
    case Align::LEFT_OF_CENTER:
        subtractRight = true;
        break;
    case Align::PARENT_BOTTOM_LEFT:
    case Align::RIGHT_OF_BOTTOM:
    case Align::ABOVE_LEFT:
        addLeft = addBottom = true;
        break;
    case Align::PARENT_BOTTOM_CENTER:
    case Align::ABOVE_CENTER:
        addBottom = true;
        break;
    case Align::PARENT_BOTTOM_RIGHT:
    case Align::LEFT_OF_BOTTOM:
    case Align::ABOVE_RIGHT:
        subtractRight = addBottom = true;
        break;
    default:
        break;
    }
    if (addLeft)
        _finalPositionX += margin.left;
    if (subtractRight)
        _finalPositionX -= margin.right;
    if (subtractTop)
        _finalPositionY -= margin.top;
    if (addBottom)
        _finalPositionY += margin.bottom;
}

} // namespace kite::ui
