/*
 * Places and sizes an owner node relative to the owner's parent, one axis at a time. Setters that
 * change the owner turn the new value into a fraction of the parent and measure the margins again,
 * so the stored settings match the owner's present place. refreshLayout runs the other way: it
 * packs the settings into one Axis for the width and one for the height, lets layOut compute size
 * and position, and writes both back. While the owner has no parent there is nothing to measure
 * against, and no fraction or margin is derived.
 */
#include "kite/ui/LayoutComponent.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/Helper.h"

#include <algorithm>
#include <new>

namespace kite::ui {

const char* const LayoutComponent::NAME = "__ui_layout";

namespace {

// Horizontal and vertical edges share their numbering: none, the near edge, the far edge, centre.
enum AxisEdge
{
    // The numbers must match HorizontalEdge and VerticalEdge, because refreshLayout casts those
    // straight to int.
    NO_EDGE = 0,
    NEAR_EDGE = 1,
    FAR_EDGE = 2,
    CENTRE = 3,
};

// One axis of a component: the parent's extent, the owner's anchor, and what drives the owner.
struct Axis
{
    // refreshLayout fills this struct by position, so the fields must keep their order. Near means
    // left or bottom, far means right or top.
    int edge;
    float parent;
    float anchor;
    float nearMargin;
    float farMargin;
    bool stretch;
    bool percentSizeEnabled;
    float percentSize;
    bool percentPositionEnabled;
    float percentPosition;
};

// The owner's size and position on one axis, recomputed from the axis's settings.
void layOut(const Axis& axis, bool percentOnly, float& size, float& position)
{
    if (axis.edge == NO_EDGE)
    {
        // Stretching without an edge takes the size from its fraction and holds the near margin:
        // parent 400, fraction 0.5, margin 20 and anchor 0.5 give size 200 and position 120.
        if (axis.stretch && !percentOnly)
        {
            size = axis.parent * axis.percentSize;
            position = axis.nearMargin + size * axis.anchor;
            return;
        }
        if (axis.percentPositionEnabled)
            position = axis.parent * axis.percentPosition;
        if (axis.percentSizeEnabled)
            size = axis.parent * axis.percentSize;
        return;
    }
    if (percentOnly)
        return;
    switch (axis.edge)
    {
    case NEAR_EDGE:
    case FAR_EDGE:
        // The size comes first because the position depends on it. At the far edge, parent 400,
        // margin 20, size 100 and anchor 0.5 give 400 - (20 + 50) = 330, so the far side lies at
        // 380.
        if (axis.percentSizeEnabled || axis.stretch)
            size = axis.parent * axis.percentSize;
        position = axis.edge == NEAR_EDGE
                       ? axis.nearMargin + axis.anchor * size
                       : axis.parent - (axis.farMargin + (1 - axis.anchor) * size);
        break;
    case CENTRE:
        if (axis.stretch)
        {
            // Both margins hold and the size takes what is left: parent 400 with margins 20 and 30
            // gives size 350 and, at anchor 0.5, position 195. Margins wider than the parent give
            // size 0 instead of a negative one.
            size = std::max(axis.parent - axis.nearMargin - axis.farMargin, 0.0f);
            position = axis.nearMargin + axis.anchor * size;
        }
        else
        {
            if (axis.percentSizeEnabled)
                size = axis.parent * axis.percentSize;
            // A centred owner follows its stored fraction, not the middle of the parent: 0.25 of a
            // parent 400 wide puts it at 100, even with percent positioning switched off.
            position = axis.parent * axis.percentPosition;
        }
        break;
    default:
        break;
    }
}

} // namespace

LayoutComponent::LayoutComponent()
{
    // bindLayoutComponent looks for this name; without it a second bind would add another
    // component.
    _name = NAME;
}

LayoutComponent* LayoutComponent::create()
{
    return autoreleasedOrNull(new (std::nothrow) LayoutComponent(),
                              [](LayoutComponent* component) { return component->init(); });
}

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node)
{
    if (!node)
    {
        log("LayoutComponent: bindLayoutComponent: the node is null");
        return nullptr;
    }
    if (auto* bound = dynamic_cast<LayoutComponent*>(node->getComponent(NAME)))
        return bound;
    LayoutComponent* component = create();
    if (component)
        node->addComponent(component);
    return component;
}

// ---- flags -----------------------------------------------------------------------------------

void LayoutComponent::setPositionPercentXEnabled(bool enabled)
{
    _positionPercentXEnabled = enabled;
    // A fraction and an edge would both drive the position, so turning the fraction on drops the
    // edge, and setHorizontalEdge does the reverse. Turning the fraction off does not bring the
    // old edge back.
    if (enabled)
        _horizontalEdge = HorizontalEdge::NONE;
}

void LayoutComponent::setPositionPercentYEnabled(bool enabled)
{
    _positionPercentYEnabled = enabled;
    if (enabled)
        _verticalEdge = VerticalEdge::NONE;
}

void LayoutComponent::setPercentWidthEnabled(bool enabled)
{
    _percentWidthEnabled = enabled;
    // Percent and stretch are rival rules for the width. Switching percent off leaves the stretch
    // flag as it is.
    if (enabled)
        _stretchWidthEnabled = false;
}

void LayoutComponent::setPercentHeightEnabled(bool enabled)
{
    _percentHeightEnabled = enabled;
    if (enabled)
        _stretchHeightEnabled = false;
}

void LayoutComponent::setStretchWidthEnabled(bool enabled)
{
    _stretchWidthEnabled = enabled;
    if (enabled)
        _percentWidthEnabled = false;
}

void LayoutComponent::setStretchHeightEnabled(bool enabled)
{
    _stretchHeightEnabled = enabled;
    if (enabled)
        _percentHeightEnabled = false;
}

void LayoutComponent::setUsingPercentContentSize(bool enabled)
{
    _percentWidthEnabled = enabled;
    _percentHeightEnabled = enabled;
}

bool LayoutComponent::getUsingPercentContentSize() const
{
    return _percentWidthEnabled && _percentHeightEnabled;
}

// ---- the owner and its parent ----------------------------------------------------------------

Node* LayoutComponent::ownerParent() const
{
    return _owner ? _owner->getParent() : nullptr;
}

Size LayoutComponent::parentSize() const
{
    Node* parent = ownerParent();
    return parent ? parent->getContentSize() : Size::ZERO;
}

// Callers go on to write the value to the owner, which is why it comes in by reference. A value of
// 150 in an extent of 400 gives 0.375.
float LayoutComponent::fractionOf(float& value, float extent, bool fractionEnabled)
{
    if (extent != 0)
        return value / extent;
    if (fractionEnabled)
        value = 0;
    return 0;
}

// The inverse of what layOut does for an edge: position 330, anchor 0.5 and width 100 in a parent
// 400 wide give margins 280 and 20. The owner is used unchecked, so callers test for it first.
void LayoutComponent::updateHorizontalMargins()
{
    const Vec2& position = _owner->getPosition();
    const float anchor = _owner->getAnchorPoint().x;
    const float width = _owner->getContentSize().width;
    _leftMargin = position.x - anchor * width;
    _rightMargin = parentSize().width - (position.x + (1 - anchor) * width);
}

void LayoutComponent::updateVerticalMargins()
{
    const Vec2& position = _owner->getPosition();
    const float anchor = _owner->getAnchorPoint().y;
    const float height = _owner->getContentSize().height;
    _bottomMargin = position.y - anchor * height;
    _topMargin = parentSize().height - (position.y + (1 - anchor) * height);
}

// ---- edges and positions ---------------------------------------------------------------------

void LayoutComponent::setHorizontalEdge(HorizontalEdge edge)
{
    _horizontalEdge = edge;
    if (edge != HorizontalEdge::NONE)
        _positionPercentXEnabled = false;
    if (!ownerParent())
        return;
    Vec2 position = _owner->getPosition();
    const float x = position.x;
    _positionPercentX = fractionOf(position.x, parentSize().width, _positionPercentXEnabled);
    // The two can differ when percent positioning is on and the parent has no width, where
    // fractionOf resets the position to 0.
    if (position.x != x)
        _owner->setPosition(position);
    updateHorizontalMargins();
}

void LayoutComponent::setVerticalEdge(VerticalEdge edge)
{
    _verticalEdge = edge;
    if (edge != VerticalEdge::NONE)
        _positionPercentYEnabled = false;
    if (!ownerParent())
        return;
    Vec2 position = _owner->getPosition();
    const float y = position.y;
    _positionPercentY = fractionOf(position.y, parentSize().height, _positionPercentYEnabled);
    if (position.y != y)
        _owner->setPosition(position);
    updateVerticalMargins();
}

void LayoutComponent::setPosition(const Vec2& position)
{
    if (!_owner)
        return;
    if (!ownerParent())
    {
        // Fractions and margins keep their previous values here.
        _owner->setPosition(position);
        return;
    }
    Vec2 placed = position;
    const Size parent = parentSize();
    _positionPercentX = fractionOf(placed.x, parent.width, _positionPercentXEnabled);
    _positionPercentY = fractionOf(placed.y, parent.height, _positionPercentYEnabled);
    _owner->setPosition(placed);
    updateHorizontalMargins();
    updateVerticalMargins();
}

Vec2 LayoutComponent::getPosition() const
{
    return _owner ? _owner->getPosition() : Vec2::ZERO;
}

void LayoutComponent::setAnchorPosition(const Vec2& anchor)
{
    if (!_owner)
        return;
    // Changing the anchor shifts the box, and the shift is added back to the position. For an
    // unscaled owner 100 wide at x 50, going from anchor 0 to 0.5 moves the box from 50 to 0, so x
    // becomes 100. setPosition then renews the fractions and margins.
    const Rect oldBox = _owner->getBoundingBox();
    _owner->setAnchorPoint(anchor);
    const Rect newBox = _owner->getBoundingBox();
    setPosition(_owner->getPosition() + (oldBox.origin - newBox.origin));
}

Vec2 LayoutComponent::getAnchorPosition() const
{
    return _owner ? _owner->getAnchorPoint() : Vec2::ZERO;
}

void LayoutComponent::setPositionPercentX(float percent)
{
    // Stored before the parent check, so a fraction set early is there for a later refreshLayout.
    // With a parent it is applied at once, even while percent positioning is off.
    _positionPercentX = percent;
    if (!ownerParent())
        return;
    _owner->setPositionX(parentSize().width * percent);
    updateHorizontalMargins();
}

void LayoutComponent::setPositionPercentY(float percent)
{
    _positionPercentY = percent;
    if (!ownerParent())
        return;
    _owner->setPositionY(parentSize().height * percent);
    updateVerticalMargins();
}

// ---- sizes -----------------------------------------------------------------------------------

void LayoutComponent::setSize(const Size& size)
{
    if (!_owner)
        return;
    if (!ownerParent())
    {
        _owner->setContentSize(size);
        return;
    }
    Size sized = size;
    const Size parent = parentSize();
    _percentWidth = fractionOf(sized.width, parent.width, _percentWidthEnabled);
    _percentHeight = fractionOf(sized.height, parent.height, _percentHeightEnabled);
    _owner->setContentSize(sized);
    // A new size moves the owner's sides around its anchor, so the margins measured earlier no
    // longer hold.
    updateHorizontalMargins();
    updateVerticalMargins();
}

Size LayoutComponent::getSize() const
{
    return _owner ? _owner->getContentSize() : Size::ZERO;
}

void LayoutComponent::setSizeWidth(float width)
{
    if (!_owner)
        return;
    Size size = _owner->getContentSize();
    size.width = width;
    const bool withParent = ownerParent() != nullptr;
    if (withParent)
        _percentWidth = fractionOf(size.width, parentSize().width, _percentWidthEnabled);
    _owner->setContentSize(size);
    if (withParent)
        updateHorizontalMargins();
}

float LayoutComponent::getSizeWidth() const
{
    return getSize().width;
}

void LayoutComponent::setSizeHeight(float height)
{
    if (!_owner)
        return;
    Size size = _owner->getContentSize();
    size.height = height;
    const bool withParent = ownerParent() != nullptr;
    if (withParent)
        _percentHeight = fractionOf(size.height, parentSize().height, _percentHeightEnabled);
    _owner->setContentSize(size);
    if (withParent)
        updateVerticalMargins();
}

float LayoutComponent::getSizeHeight() const
{
    return getSize().height;
}

void LayoutComponent::setPercentWidth(float percent)
{
    _percentWidth = percent;
    if (!ownerParent())
        return;
    // Applied at once whatever the flags say; refreshLayout uses the fraction later only with
    // percent or stretch on for the width.
    _owner->setContentSize(Size(parentSize().width * percent, _owner->getContentSize().height));
    updateHorizontalMargins();
}

void LayoutComponent::setPercentHeight(float percent)
{
    _percentHeight = percent;
    if (!ownerParent())
        return;
    _owner->setContentSize(Size(_owner->getContentSize().width, parentSize().height * percent));
    updateVerticalMargins();
}

void LayoutComponent::setPercentContentSize(const Vec2& percent)
{
    setPercentWidth(percent.x);
    setPercentHeight(percent.y);
}

// ---- refresh ---------------------------------------------------------------------------------

void LayoutComponent::refreshLayout()
{
    if (!_active || !ownerParent())
        return;
    const Size parent = parentSize();
    const Vec2& anchor = _owner->getAnchorPoint();
    // Starting from the present values lets layOut leave alone what no setting drives.
    Size size = _owner->getContentSize();
    Vec2 position = _owner->getPosition();

    layOut({static_cast<int>(_horizontalEdge), parent.width, anchor.x, _leftMargin, _rightMargin,
            _stretchWidthEnabled, _percentWidthEnabled, _percentWidth, _positionPercentXEnabled,
            _positionPercentX},
           _percentOnly, size.width, position.x);
    layOut({static_cast<int>(_verticalEdge), parent.height, anchor.y, _bottomMargin, _topMargin,
            _stretchHeightEnabled, _percentHeightEnabled, _percentHeight, _positionPercentYEnabled,
            _positionPercentY},
           _percentOnly, size.height, position.y);

    _owner->setPosition(position);
    _owner->setContentSize(size);
    // The children come last, since their components measure against this owner's new content
    // size.
    Helper::doLayout(_owner);
}

} // namespace kite::ui
