// Delivery of events: the three-phase priority walk, the touch phases and the clean-up after the
// outermost dispatch.
#include "kite/events/EventAcceleration.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerAcceleration.h"
#include "kite/events/EventListenerFocus.h"
#include "kite/events/EventListenerKeyboard.h"
#include "kite/events/EventListenerMouse.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/EventTouch.h"
#include "kite/runtime/RefuseNull.h"

#include <algorithm>

namespace kite {

namespace {

// Counts a dispatch under way for as long as the call lasts, however it ends.
class DispatchDepth
{
public:
    // The caller's counter is raised through a reference and lowered by the destructor, so early
    // returns and exceptions thrown by a callback leave it balanced. Nested dispatches stack: an
    // event sent from inside a callback sees 2.
    explicit DispatchDepth(int& depth)
        : _depth(depth)
    {
        ++_depth;
    }
    ~DispatchDepth() { --_depth; }
    DispatchDepth(const DispatchDepth&) = delete;
    DispatchDepth& operator=(const DispatchDepth&) = delete;

private:
    int& _depth;
};

// The flags are read again for each listener just before its call, so one that an earlier callback
// disabled, paused or unregistered in the same walk is skipped.
bool isEligible(const EventListener* listener)
{
    return listener->isEnabled() && !listener->isPaused() && listener->isRegistered();
}

} // namespace

// Touch events take their own route, because two listener ids share them. The rest go to the
// single id given by getListenerID: sort, walk, clean up.
void EventDispatcher::dispatchEvent(Event* event)
{
    if (refuseNull(event, "EventDispatcher::dispatchEvent", "event"))
        return;
    if (!_isEnabled)
    {
        return;
    }
    // The Director sends the same event objects every frame: a stop belongs to one dispatch only.
    event->_isStopped = false;
    // Turns moved nodes into dirty flags on their listeners' ids. It has to precede the sorting
    // below, which looks only at those flags.
    updateDirtyFlagForSceneGraph();
    // Lives until the function returns, so the clean-up at the end still counts this dispatch:
    // updateListeners sees 1 in the outermost call and more in a nested one.
    DispatchDepth depth(_inDispatch);

    if (event->getType() == Event::Type::TOUCH)
    {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }

    // For a custom event this refers to the name inside the event itself, so the event must stay
    // alive until the dispatch is over.
    const EventListener::ListenerID& listenerID = getListenerID(event);
    sortEventListeners(listenerID);
    if (EventListenerVector* listeners = findListeners(listenerID))
    {
        // The callback runs with the current target already set to its own listener's node.
        // Returning the stop flag ends the walk at the listener that stopped the event.
        dispatchEventToListeners(listeners, [event](EventListener* listener) {
            event->setCurrentTarget(listener->getAssociatedNode());
            // Touch listeners have no generic entry; an event sent under their id passes them by.
            if (listener->getOnEvent())
            {
                listener->getOnEvent()(event);
            }
            return event->isStopped();
        });
    }
    // Reached after a stopped walk too, and when no listener has this id, so queued additions are
    // still taken in.
    updateListeners(event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData)
{
    // The event lives on the stack for this one dispatch. A listener must not keep a pointer to it
    // after its callback returns.
    EventCustom event(eventName);
    event.setUserData(optionalUserData);
    dispatchEvent(&event);
}

// Walks the negative fixed priorities, then the scene-graph listeners, then the remaining fixed
// ones, until onEvent returns true. With fixed priorities -2, -1, 1, 3 and a Gt0 index of 2,
// entries 0 and 1 run first, then the scene graph, then entries 2 and 3.
void EventDispatcher::dispatchEventToListeners(EventListenerVector* listeners,
                                               const ListenerPredicate& onEvent)
{
    // Nothing below may touch the lists once onEvent returns true: the stop path of the touch phases
    // has cleaned them up already.
    ListenerList* fixedListeners = listeners->getFixedPriorityListeners();
    ListenerList* sceneGraphListeners = listeners->getSceneGraphPriorityListeners();

    // Shared by the first and last loops, so the last one resumes where the first ended. If there
    // are no negative priorities it stays 0 and the whole fixed list runs after the scene graph.
    size_t i = 0;
    if (fixedListeners != nullptr && listeners->getGt0Index() > 0)
    {
        // The stored index dates from the last fixed-priority sort; the clamp keeps it within the
        // list as it is now.
        const size_t negativeCount =
            std::min(static_cast<size_t>(listeners->getGt0Index()), fixedListeners->size());
        for (; i < negativeCount; ++i)
        {
            EventListener* listener = (*fixedListeners)[i];
            if (isEligible(listener) && onEvent(listener))
            {
                return;
            }
        }
    }
    if (sceneGraphListeners != nullptr)
    {
        // The size is read once. Listeners unregistered by a callback stay in place until
        // updateListeners runs, so the indexes hold during the walk.
        const size_t count = sceneGraphListeners->size();
        for (size_t j = 0; j < count; ++j)
        {
            EventListener* listener = (*sceneGraphListeners)[j];
            if (isEligible(listener) && onEvent(listener))
            {
                return;
            }
        }
    }
    if (fixedListeners != nullptr)
    {
        const size_t count = fixedListeners->size();
        for (; i < count; ++i)
        {
            EventListener* listener = (*fixedListeners)[i];
            if (isEligible(listener) && onEvent(listener))
            {
                return;
            }
        }
    }
}

// Works in two stages: each touch is offered separately to the one-by-one listeners, then the
// touches left over go together to the all-at-once listeners. A stop in either stage cleans up at
// once and ends the whole dispatch.
void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    sortEventListeners(EventListenerTouchOneByOne::LISTENER_ID);
    sortEventListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
    EventListenerVector* oneByOneListeners = findListeners(EventListenerTouchOneByOne::LISTENER_ID);
    EventListenerVector* allAtOnceListeners =
        findListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
    if (oneByOneListeners == nullptr && allAtOnceListeners == nullptr)
    {
        return;
    }

    // What the all-at-once listeners receive: the touches no swallowing one-by-one listener kept.
    const bool needsMutableSet = oneByOneListeners != nullptr && allAtOnceListeners != nullptr;
    // A copy to iterate over; swallowed touches are erased from the second copy, so neither this
    // loop nor the event's own list is disturbed.
    const std::vector<Touch*> originalTouches = event->getTouches();
    std::vector<Touch*> mutableTouches = originalTouches;
    // Index of the current touch within mutableTouches. For touches A, B, C with B swallowed: A is
    // kept and the index becomes 1, B is erased at 1, and the index stays 1, where C now stands.
    size_t mutablePosition = 0;

    if (oneByOneListeners != nullptr)
    {
        for (Touch* touch : originalTouches)
        {
            bool isSwallowed = false;
            dispatchEventToListeners(oneByOneListeners, [&](EventListener* l) {
                auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
                if (!listener->isRegistered())
                {
                    return false;
                }
                event->setCurrentTarget(listener->getAssociatedNode());

                bool isClaimed = false;
                const EventTouch::EventCode eventCode = event->getEventCode();
                // Only the BEGAN phase asks the listener whether it wants the touch. Later phases
                // reach just the listeners that hold a claim on it.
                if (eventCode == EventTouch::EventCode::BEGAN)
                {
                    if (listener->onTouchBegan)
                    {
                        isClaimed = listener->onTouchBegan(touch, event);
                        // The callback may have unregistered its own listener, in which case no
                        // claim is recorded.
                        if (isClaimed && listener->isRegistered())
                        {
                            listener->claimTouch(touch);
                        }
                    }
                }
                else if (listener->hasClaimed(touch))
                {
                    // An existing claim counts as claimed again, so a swallowing listener keeps
                    // the touch from the others in the move and end phases as well.
                    isClaimed = true;
                    switch (eventCode)
                    {
                    case EventTouch::EventCode::MOVED:
                        if (listener->onTouchMoved)
                        {
                            listener->onTouchMoved(touch, event);
                        }
                        break;
                    case EventTouch::EventCode::ENDED:
                    case EventTouch::EventCode::CANCELLED:
                    {
                        // Ended and cancelled differ only in the callback; both finish the touch
                        // and drop the claim.
                        const auto& callback = eventCode == EventTouch::EventCode::ENDED
                                                   ? listener->onTouchEnded
                                                   : listener->onTouchCancelled;
                        if (callback)
                        {
                            callback(touch, event);
                        }
                        // The claim is released after the callback, so it still holds while the
                        // callback runs, and also when no callback is set.
                        if (listener->isRegistered())
                        {
                            listener->releaseClaim(touch);
                        }
                        break;
                    }
                    default:
                        break;
                    }
                }

                // Tested before swallowing, since a stop outranks it. The clean-up may release
                // this very listener and drop its lists, so nothing may use them between here and
                // the return.
                if (event->isStopped())
                {
                    updateListeners(event);
                    return true;
                }
                // All three are needed: a listener that claimed the touch but was unregistered by
                // its callback no longer swallows it.
                if (isClaimed && listener->isRegistered() && listener->isSwallowTouches())
                {
                    // Erasing matters only when all-at-once listeners are there to receive the
                    // remainder. With one-by-one listeners alone, the copy is never read again.
                    if (needsMutableSet && mutablePosition < mutableTouches.size())
                    {
                        mutableTouches.erase(mutableTouches.begin()
                                             + static_cast<std::ptrdiff_t>(mutablePosition));
                        isSwallowed = true;
                    }
                    // Ends the walk for this touch only: listeners further down do not see it, but
                    // the next touch starts again from the first listener.
                    return true;
                }
                return false;
            });
            // The stop path has already cleaned up, so the remaining touches and the all-at-once
            // stage are skipped without another updateListeners.
            if (event->isStopped())
            {
                return;
            }
            // After an erase the next touch has moved into this index, so it advances only for a
            // touch that was kept.
            if (!isSwallowed)
            {
                ++mutablePosition;
            }
        }
    }

    // If every touch was swallowed, the all-at-once listeners are not called at all.
    if (allAtOnceListeners != nullptr && !mutableTouches.empty())
    {
        dispatchEventToListeners(allAtOnceListeners, [&](EventListener* l) {
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l);
            if (!listener->isRegistered())
            {
                return false;
            }
            event->setCurrentTarget(listener->getAssociatedNode());
            // A pointer to the listener's own member, so choosing the phase copies no
            // std::function.
            const std::function<void(const std::vector<Touch*>&, Event*)>* callback = nullptr;
            switch (event->getEventCode())
            {
            case EventTouch::EventCode::BEGAN:
                callback = &listener->onTouchesBegan;
                break;
            case EventTouch::EventCode::MOVED:
                callback = &listener->onTouchesMoved;
                break;
            case EventTouch::EventCode::ENDED:
                callback = &listener->onTouchesEnded;
                break;
            case EventTouch::EventCode::CANCELLED:
                callback = &listener->onTouchesCancelled;
                break;
            }
            if (callback != nullptr && *callback)
            {
                (*callback)(mutableTouches, event);
            }
            if (event->isStopped())
            {
                updateListeners(event);
                return true;
            }
            return false;
        });
        if (event->isStopped())
        {
            return;
        }
    }
    updateListeners(event);
}

// Only the outermost dispatch may change the lists, since an outer walk could still be indexing
// them. Removal covers the ids of this event alone; the sweep for empty vectors and the queued
// additions cover all ids.
void EventDispatcher::updateListeners(Event* event)
{
    if (_inDispatch > 1)
    {
        return;
    }
    if (event->getType() == Event::Type::TOUCH)
    {
        cleanListenersOf(EventListenerTouchOneByOne::LISTENER_ID);
        cleanListenersOf(EventListenerTouchAllAtOnce::LISTENER_ID);
    }
    else
    {
        cleanListenersOf(getListenerID(event));
    }

    for (auto entry = _listenerMap.begin(); entry != _listenerMap.end();)
    {
        if (entry->second->empty())
        {
            // The flag goes first because its key is read from the entry that the next line
            // destroys. That erase returns the following entry, so the loop must not advance
            // again.
            _priorityDirtyFlagMap.erase(entry->first);
            entry = _listenerMap.erase(entry);
        }
        else
        {
            ++entry;
        }
    }

    if (!_toAddedListeners.empty())
    {
        // Swapping empties the member before any listener is added, so an addition queued
        // meanwhile cannot disturb the loop. The reserve then gives the member back the room it
        // had.
        ListenerList queued;
        queued.swap(_toAddedListeners);
        _toAddedListeners.reserve(queued.capacity());
        for (EventListener* listener : queued)
        {
            forceAddEventListener(listener);
        }
    }
}

// Takes the unregistered listeners out of both lists, repairs the fixed order, drops emptied lists
// and only then releases what it removed.
void EventDispatcher::cleanListenersOf(const EventListener::ListenerID& listenerID)
{
    EventListenerVector* listeners = findListeners(listenerID);
    if (listeners == nullptr)
    {
        return;
    }
    ListenerList removed;
    bool removedFixed = false;
    for (ListenerList* list :
         {listeners->getSceneGraphPriorityListeners(), listeners->getFixedPriorityListeners()})
    {
        if (list == nullptr)
        {
            continue;
        }
        // The removed pointers are collected inside the predicate because remove_if leaves
        // unspecified values in the tail it returns.
        auto kept = std::remove_if(list->begin(), list->end(), [&removed](EventListener* listener) {
            if (listener->isRegistered())
            {
                return false;
            }
            removed.push_back(listener);
            return true;
        });
        // Must be worked out before the erase, which invalidates kept.
        removedFixed =
            removedFixed || (kept != list->end() && list == listeners->getFixedPriorityListeners());
        list->erase(kept, list->end());
    }
    // Only a removal moves the first non-negative priority; an untouched list needs no new sort.
    if (removedFixed)
    {
        // Also recomputes the Gt0 index. With priorities -2, -1, 5 and -2 removed, it drops from 2
        // to 1; the old 2 would let 5 run ahead of the scene graph.
        sortEventListenersOfFixedPriority(listenerID);
    }
    if (listeners->getSceneGraphPriorityListeners() != nullptr
        && listeners->getSceneGraphPriorityListeners()->empty())
    {
        listeners->clearSceneGraphListeners();
    }
    if (listeners->getFixedPriorityListeners() != nullptr
        && listeners->getFixedPriorityListeners()->empty())
    {
        listeners->clearFixedListeners();
    }
    // Released last: a listener's destruction may reach back into the dispatcher.
    for (EventListener* listener : removed)
    {
        listener->release();
    }
}

const EventListener::ListenerID& EventDispatcher::getListenerID(Event* event)
{
    // Returned by reference: custom event names are long enough that a copy would allocate on every
    // dispatch, and the Director sends several each frame.
    static const EventListener::ListenerID controllerID = "__kt_controller";
    // Static because it is returned by reference. Touch events would end here too, but
    // dispatchEvent sends them elsewhere before asking for an id.
    static const EventListener::ListenerID noID;
    switch (event->getType())
    {
    case Event::Type::KEYBOARD:
        return EventListenerKeyboard::LISTENER_ID;
    case Event::Type::ACCELERATION:
        return EventListenerAcceleration::LISTENER_ID;
    case Event::Type::MOUSE:
        return EventListenerMouse::LISTENER_ID;
    case Event::Type::FOCUS:
        return EventListenerFocus::LISTENER_ID;
    case Event::Type::GAME_CONTROLLER:
        return controllerID;
    case Event::Type::CUSTOM:
        // The cast relies on the type tag: an event marked CUSTOM must really be an EventCustom.
        return static_cast<EventCustom*>(event)->getEventName();
    default:
        return noID;
    }
}

} // namespace kite
