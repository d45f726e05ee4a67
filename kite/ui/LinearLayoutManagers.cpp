#include "kite/ui/Autoreleased.h"
#include "kite/ui/LayoutProtocol.h"
#include "kite/ui/LinearHorizontalLayoutManager.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/LinearVerticalLayoutManager.h"
#include "kite/ui/Widget.h"

#include <new>

namespace kite::ui {

namespace {

// Calls `place` for each element that is a widget with a linear parameter, in child order. The
// copy of the list keeps the children alive through the pass.
template <class Place>
void forEachLinearChild(LayoutProtocol* layout, Place&& place)
{
    const Vector<Node*> elements = layout->getLayoutElements();
    for (Node* element : elements)
    {
        auto* widget = dynamic_cast<Widget*>(element);
        if (!widget)
            continue;
        auto* parameter = dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter());
        if (parameter)
            place(widget, parameter);
    }
}

} // namespace

LinearHorizontalLayoutManager* LinearHorizontalLayoutManager::create()
{
    return autoreleasedOrNull(new (std::nothrow) LinearHorizontalLayoutManager(),
                              [](auto*) { return true; });
}

void LinearHorizontalLayoutManager::doLayout(LayoutProtocol* layout)
{
    const Size layoutSize = layout->getLayoutContentSize();
    float leftBoundary = 0;
    forEachLinearChild(layout, [&](Widget* child, LinearLayoutParameter* parameter) {
        const Vec2 anchor = child->getAnchorPoint();
        const Size size = child->getContentSize();
        const Margin& margin = parameter->getMargin();
        float x = leftBoundary + anchor.x * size.width;
        float y;
        switch (parameter->getGravity())
        {
        case LinearLayoutParameter::Gravity::BOTTOM:
            y = anchor.y * size.height;
            break;
        case LinearLayoutParameter::Gravity::CENTER_VERTICAL:
            y = layoutSize.height * 0.5f - size.height * (0.5f - anchor.y);
            break;
        default:
            y = layoutSize.height - (1 - anchor.y) * size.height;
            break;
        }
        x += margin.left;
        y -= margin.top;
        child->setPosition(Vec2(x, y));
        leftBoundary = child->getRightBoundary() + margin.right;
    });
}

LinearVerticalLayoutManager* LinearVerticalLayoutManager::create()
{
    return autoreleasedOrNull(new (std::nothrow) LinearVerticalLayoutManager(),
                              [](auto*) { return true; });
}

void LinearVerticalLayoutManager::doLayout(LayoutProtocol* layout)
{
    const Size layoutSize = layout->getLayoutContentSize();
    float topBoundary = layoutSize.height;
    forEachLinearChild(layout, [&](Widget* child, LinearLayoutParameter* parameter) {
        const Vec2 anchor = child->getAnchorPoint();
        const Size size = child->getContentSize();
        const Margin& margin = parameter->getMargin();
        float x;
        switch (parameter->getGravity())
        {
        case LinearLayoutParameter::Gravity::RIGHT:
            x = layoutSize.width - (1 - anchor.x) * size.width;
            break;
        case LinearLayoutParameter::Gravity::CENTER_HORIZONTAL:
            x = layoutSize.width * 0.5f - size.width * (0.5f - anchor.x);
            break;
        default:
            x = anchor.x * size.width;
            break;
        }
        float y = topBoundary - (1 - anchor.y) * size.height;
        x += margin.left;
        y -= margin.top;
        // The node's own setter: a vertically placed widget keeps its position percent.
        child->setPosition(x, y);
        topBoundary = child->getPositionY() - anchor.y * size.height - margin.bottom;
    });
}

} // namespace kite::ui
