// The touch half of GLView: the process-wide touch table and the touch events it dispatches.
#include "kite/platform/GLView.h"

#include "kite/runtime/Director.h"
#include "kite/runtime/EventDispatcher.h"
#include "kite/runtime/Touch.h"

#include <map>

namespace kite {

namespace {

// One table for the process, as the platform has one touch screen.
Touch* touchSlots[EventTouch::MAX_TOUCHES] = {};
std::uint32_t usedSlotMask = 0;
std::map<intptr_t, int> slotOfPlatformId;

// The lowest free slot, now marked used; -1 when all are taken.
int takeFreeSlot()
{
    for (int slot = 0; slot < EventTouch::MAX_TOUCHES; ++slot)
    {
        const std::uint32_t bit = 1u << slot;
        if ((usedSlotMask & bit) == 0)
        {
            usedSlotMask |= bit;
            return slot;
        }
    }
    return -1;
}

void freeSlot(int slot)
{
    touchSlots[slot] = nullptr;
    usedSlotMask &= ~(1u << slot);
}

void dispatchTouches(EventTouch& event, EventTouch::EventCode eventCode)
{
    event.setEventCode(eventCode);
    // A view ended after the Director has gone still lets its touches go, without making a new Director.
    if (Director::exists())
    {
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
}

// The last event of its touches: after it, the table's reference to each goes.
void dispatchFinalTouches(EventTouch& event, EventTouch::EventCode eventCode)
{
    if (event.getTouches().empty())
    {
        return;
    }
    dispatchTouches(event, eventCode);
    for (Touch* touch : event.getTouches())
    {
        touch->release();
    }
}

} // namespace

Vec2 GLView::pixelsToDesignPoint(float x, float y) const
{
    return Vec2((x - _viewPortRect.origin.x) / _scaleX, (y - _viewPortRect.origin.y) / _scaleY);
}

void GLView::handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    EventTouch event;
    for (int i = 0; i < num; ++i)
    {
        if (slotOfPlatformId.count(ids[i]) != 0)
        {
            continue;
        }
        const int slot = takeFreeSlot();
        if (slot < 0)
        {
            continue;
        }
        Touch* touch = new Touch();
        touchSlots[slot] = touch;
        const Vec2 point = pixelsToDesignPoint(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        slotOfPlatformId[ids[i]] = slot;
        event.addTouch(touch);
    }
    if (!event.getTouches().empty())
    {
        dispatchTouches(event, EventTouch::EventCode::BEGAN);
    }
}

void GLView::handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    EventTouch event;
    for (int i = 0; i < num; ++i)
    {
        auto found = slotOfPlatformId.find(ids[i]);
        if (found == slotOfPlatformId.end())
        {
            continue;
        }
        Touch* touch = touchSlots[found->second];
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
        auto found = slotOfPlatformId.find(ids[i]);
        if (found == slotOfPlatformId.end())
        {
            continue;
        }
        const int slot = found->second;
        Touch* touch = touchSlots[slot];
        const Vec2 point = pixelsToDesignPoint(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        event.addTouch(touch);
        freeSlot(slot);
        slotOfPlatformId.erase(found);
    }
    dispatchFinalTouches(event, eventCode);
}

void GLView::cancelAllTouches()
{
    EventTouch event;
    event.setTouches(getAllTouches());
    for (int slot = 0; slot < EventTouch::MAX_TOUCHES; ++slot)
    {
        freeSlot(slot);
    }
    slotOfPlatformId.clear();
    dispatchFinalTouches(event, EventTouch::EventCode::CANCELLED);
}

std::vector<Touch*> GLView::getAllTouches() const
{
    std::vector<Touch*> touches;
    for (Touch* touch : touchSlots)
    {
        if (touch != nullptr)
        {
            touches.push_back(touch);
        }
    }
    return touches;
}

} // namespace kite
