/*
 * Turns one listener's touches into highlight changes, callbacks and notices to parent widgets. A
 * touch is claimed in handleTouchBegan only when the widget can take touches and the point lies in
 * it and in its clipping ancestors. The later handlers work from the began position and the
 * highlight flag: lifting the finger while highlighted ends in a click, otherwise in a cancel.
 * With propagation on, parents hear of a began, moved or ended touch before the widget's own
 * callback runs.
 */
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/runtime/RetainedScope.h"
#include "kite/events/Touch.h"
#include "kite/ui/Layout.h"
#include "kite/ui/Widget.h"

#include <cmath>
#include <cstdlib>

namespace kite::ui {

namespace {

// Moves within this many whole points of where the finger went down are not reported.
constexpr int kTouchDeadZone = 5;

bool isInsideDeadZone(const Vec2& began, const Vec2& moved)
{
    const auto whole = [](float value) { return std::abs(static_cast<long long>(value)); };
    return std::llabs(whole(moved.x) - whole(began.x)) <= kTouchDeadZone
           && std::llabs(whole(moved.y) - whole(began.y)) <= kTouchDeadZone;
}

} // namespace

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == _touchEnabled)
        return;
    _touchEnabled = enabled;
    if (enabled)
    {
        _touchListener = EventListenerTouchOneByOne::create();
        // The field holds its own reference, given up by the release in the disabling branch, so
        // the pointer stays valid for as long as touch is enabled.
        _touchListener->retain();
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](Touch* touch, Event* event) {
            return handleTouchBegan(touch, event);
        };
        _touchListener->onTouchMoved = [this](Touch* touch, Event* event) {
            handleTouchMoved(touch, event);
        };
        _touchListener->onTouchEnded = [this](Touch* touch, Event* event) {
            handleTouchEnded(touch, event);
        };
        _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) {
            handleTouchCancelled(touch, event);
        };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    }
    else if (_touchListener)
    {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    // The setting lives in the listener: while touch is disabled the call does nothing, and
    // enabling makes a new listener that swallows.
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const
{
    return _touchListener && _touchListener->isSwallowTouches();
}

bool Widget::hitTest(const Vec2& worldPoint)
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint)
{
    for (Widget* ancestor = getParentWidget(); ancestor; ancestor = ancestor->getParentWidget())
    {
        auto* layout = dynamic_cast<Layout*>(ancestor);
        // The nearest clipping layout decides, and its own check climbs to the next one, so the
        // point must lie in each clipping ancestor. Without one the answer is true.
        if (layout && layout->isClippingEnabled())
            return layout->hitTest(worldPoint) && layout->isClippingParentContainsPoint(worldPoint);
    }
    return true;
}

bool Widget::canTakeTouches() const
{
    if (!isVisible() || !_enabled)
        return false;
    for (Node* ancestor = _parent; ancestor; ancestor = ancestor->getParent())
    {
        auto* widget = dynamic_cast<Widget*>(ancestor);
        if (widget && !widget->isEnabled())
            return false;
    }
    for (Node* ancestor = _parent; ancestor; ancestor = ancestor->getParent())
    {
        // Hidden ancestors count whatever their node type, whereas the loop above asks only
        // widgets whether they are enabled.
        if (!ancestor->isVisible())
            return false;
    }
    return true;
}

void Widget::passTouchToParent(TouchEventType event, Touch* touch)
{
    if (!_propagateTouchEvents)
        return;
    if (Widget* parent = getParentWidget())
        parent->interceptChildTouch(event, this, touch);
}

bool Widget::handleTouchBegan(Touch* touch, Event*)
{
    RetainedScope keepAlive(this);
    _hit = false;
    if (canTakeTouches())
    {
        _touchBeganPosition = touch->getLocation();
        _hit = hitTest(_touchBeganPosition) && isClippingParentContainsPoint(_touchBeganPosition);
    }
    if (!_hit)
        return false;
    setHighlighted(true);
    passTouchToParent(TouchEventType::BEGAN, touch);
    sendTouchBeganEvents();
    return true;
}

void Widget::handleTouchMoved(Touch* touch, Event*)
{
    RetainedScope keepAlive(this);
    _touchMovePosition = touch->getLocation();
    // Updated before the dead zone test, so the highlight follows the finger even through moves
    // too small to report.
    setHighlighted(hitTest(_touchMovePosition));
    if (isInsideDeadZone(_touchBeganPosition, _touchMovePosition) || !_propagateTouchEvents)
        return;
    passTouchToParent(TouchEventType::MOVED, touch);
    sendTouchMovedEvents();
}

void Widget::handleTouchEnded(Touch* touch, Event*)
{
    RetainedScope keepAlive(this);
    _touchEndPosition = touch->getLocation();
    passTouchToParent(TouchEventType::ENDED, touch);
    // Read before the reset below, since the flag decides between an ended and a cancelled touch.
    const bool highlighted = _highlight;
    setHighlighted(false);
    if (highlighted)
        sendTouchEndedEvents();
    else
        sendTouchCanceledEvents();
}

void Widget::handleTouchCancelled(Touch*, Event*)
{
    RetainedScope keepAlive(this);
    setHighlighted(false);
    sendTouchCanceledEvents();
}

void Widget::interceptChildTouch(TouchEventType event, Widget* sender, Touch* touch)
{
    // The sender stays the widget that was touched, however far the notice climbs; it stops at a
    // widget without a parent widget.
    if (Widget* parent = getParentWidget())
        parent->interceptChildTouch(event, sender, touch);
}

void Widget::sendTouchBeganEvents()
{
    RetainedScope keepAlive(this);
    if (_touchEventCallback)
        _touchEventCallback(this, TouchEventType::BEGAN);
}

void Widget::sendTouchMovedEvents()
{
    RetainedScope keepAlive(this);
    if (_touchEventCallback)
        _touchEventCallback(this, TouchEventType::MOVED);
}

void Widget::sendTouchEndedEvents()
{
    // The touch callback may drop the last other reference to this widget, and the click callback
    // is still read from it afterwards.
    RetainedScope keepAlive(this);
    if (_touchEventCallback)
        _touchEventCallback(this, TouchEventType::ENDED);
    if (_clickEventCallback)
        _clickEventCallback(this);
}

void Widget::sendTouchCanceledEvents()
{
    RetainedScope keepAlive(this);
    if (_touchEventCallback)
        _touchEventCallback(this, TouchEventType::CANCELED);
}

} // namespace kite::ui
