// The touch half of GLView: the view's touch table and the touch events it dispatches.
#include "kite/platform/GLView.h"

#include "kite/events/EventDispatcher.h"
#include "kite/events/Touch.h"

#include <map>

namespace kite {

// Drops the references still held on live touches and on the dispatcher. No CANCELLED event is
// sent from here.
GLView::~GLView()
{
    for (Touch* touch : _touchSlots)
        if (touch)
            touch->release();
    if (_eventDispatcher)
        _eventDispatcher->release();
}

void GLView::setEventDispatcher(EventDispatcher* dispatcher)
{
    // Retaining the new dispatcher before releasing the old one keeps it alive when the same one
    // is set again.
    if (dispatcher)
        dispatcher->retain();
    if (_eventDispatcher)
        _eventDispatcher->release();
    _eventDispatcher = dispatcher;
}

int GLView::takeFreeTouchSlot()
{
    for (int slot = 0; slot < EventTouch::MAX_TOUCHES; ++slot)
    {
        // Bit n of the mask stands for slot n: with slots 0 and 2 in use the mask is 5, and slot 1
        // is handed out next.
        const std::uint32_t bit = 1u << slot;
        if ((_usedTouchSlots & bit) == 0)
        {
            _usedTouchSlots |= bit;
            return slot;
        }
    }
    return -1;
}

// Clears the table entry without releasing the touch. The caller must already have put the touch
// into an event, whose final dispatch drops the reference.
void GLView::freeTouchSlot(int slot)
{
    _touchSlots[slot] = nullptr;
    _usedTouchSlots &= ~(1u << slot);
}

void GLView::dispatchTouches(EventTouch& event, EventTouch::EventCode eventCode)
{
    event.setEventCode(eventCode);
    if (_eventDispatcher)
        _eventDispatcher->dispatchEvent(&event);
}

void GLView::dispatchFinalTouches(EventTouch& event, EventTouch::EventCode eventCode)
{
    if (event.getTouches().empty())
        return;
    dispatchTouches(event, eventCode);
    // The release waits until listeners have seen the touches, and it happens without a dispatcher
    // too, since the table's references have to go either way.
    for (Touch* touch : event.getTouches())
        touch->release();
}

Vec2 GLView::pixelsToDesignPoint(float x, float y) const
{
    // A float scale such as 1.2 is a hair off its quotient, and so is the margin it leaves: a press
    // on a pixel that falls on a whole design point would land a float step short of it.
    return Vec2(float((x - _exactOriginX) / _exactScaleX),
                float((y - _exactOriginY) / _exactScaleY));
}

void GLView::handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    EventTouch event;
    for (int i = 0; i < num; ++i)
    {
        // A second begin for a live id is ignored: a new slot would replace the first in the map,
        // and the first touch could no longer be found by its id.
        if (_touchSlotOfPlatformId.count(ids[i]) != 0)
        {
            continue;
        }
        const int slot = takeFreeTouchSlot();
        if (slot < 0)
        {
            continue;
        }
        // The table owns this first reference until the touch's final event or the view's
        // destruction.
        Touch* touch = new Touch();
        _touchSlots[slot] = touch;
        const Vec2 point = pixelsToDesignPoint(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        _touchSlotOfPlatformId[ids[i]] = slot;
        event.addTouch(touch);
    }
    if (!event.getTouches().empty())
    {
        // Sent after the slots and the id map are complete, so a listener that calls getAllTouches
        // or cancelAllTouches finds the new touches.
        dispatchTouches(event, EventTouch::EventCode::BEGAN);
    }
}

void GLView::handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    EventTouch event;
    for (int i = 0; i < num; ++i)
    {
        auto found = _touchSlotOfPlatformId.find(ids[i]);
        if (found == _touchSlotOfPlatformId.end())
        {
            // An id is unknown here when its begin found no free slot or its touch has already
            // been ended or cancelled.
            continue;
        }
        Touch* touch = _touchSlots[found->second];
        const Vec2 point = pixelsToDesignPoint(xs[i], ys[i]);
        touch->setTouchInfo(found->second, point.x, point.y);
        event.addTouch(touch);
    }
    if (!event.getTouches().empty())
    {
        dispatchTouches(event, EventTouch::EventCode::MOVED);
    }
}

void GLView::handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    handleTouchesOfEndOrCancel(EventTouch::EventCode::ENDED, num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    handleTouchesOfEndOrCancel(EventTouch::EventCode::CANCELLED, num, ids, xs, ys);
}

void GLView::handleTouchesOfEndOrCancel(EventTouch::EventCode eventCode, int num,
                                        const intptr_t ids[], const float xs[], const float ys[])
{
    EventTouch event;
    for (int i = 0; i < num; ++i)
    {
        auto found = _touchSlotOfPlatformId.find(ids[i]);
        if (found == _touchSlotOfPlatformId.end())
        {
            continue;
        }
        const int slot = found->second;
        Touch* touch = _touchSlots[slot];
        const Vec2 point = pixelsToDesignPoint(xs[i], ys[i]);
        // Stores the last position first, so that listeners see where the touch ended.
        touch->setTouchInfo(slot, point.x, point.y);
        event.addTouch(touch);
        // Freed before the dispatch: a listener no longer finds the ending touch in getAllTouches,
        // and a touch that begins meanwhile can take the slot. The event keeps the pointer for the
        // release.
        freeTouchSlot(slot);
        _touchSlotOfPlatformId.erase(found);
    }
    dispatchFinalTouches(event, eventCode);
}

void GLView::cancelAllTouches()
{
    EventTouch event;
    // Collected before the table is emptied, because afterwards the event is the only holder of
    // these pointers. With no live touches the event stays empty and nothing is sent.
    event.setTouches(getAllTouches());
    for (int slot = 0; slot < EventTouch::MAX_TOUCHES; ++slot)
    {
        freeTouchSlot(slot);
    }
    _touchSlotOfPlatformId.clear();
    dispatchFinalTouches(event, EventTouch::EventCode::CANCELLED);
}

std::vector<Touch*> GLView::getAllTouches() const
{
    std::vector<Touch*> touches;
    for (Touch* touch : _touchSlots)
    {
        if (touch != nullptr)
        {
            touches.push_back(touch);
        }
    }
    return touches;
}

} // namespace kite
