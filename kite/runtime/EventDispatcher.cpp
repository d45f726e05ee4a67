/*
 * Files event listeners by listener ID, splitting each ID into a scene-graph list (priority 0) and
 * a fixed-priority list, and handles adding, removing, pausing and marking them for sorting. A
 * registration takes one reference, which removal gives back. While _inDispatch is non-zero, new
 * listeners wait in _toAddedListeners and removed ones stay in their list, only marked
 * unregistered. _nodeListenersMap gives a second route, from a node to its listeners, and has to
 * stay in step with the lists. Dirty flags per ID and a set of dirty nodes record which orders are
 * out of date.
 */
#include "kite/runtime/EventDispatcher.h"

#include "kite/runtime/EventListenerCustom.h"
#include "kite/runtime/EventListenerTouchAllAtOnce.h"
#include "kite/runtime/EventListenerTouchOneByOne.h"
#include "kite/runtime/EventListenerAcceleration.h"
#include "kite/runtime/EventListenerKeyboard.h"
#include "kite/runtime/EventListenerMouse.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/NodeHooks.h"
#include "kite/runtime/RefuseNull.h"

#include <algorithm>

namespace kite {

namespace {

// Both capacities are starting reservations, not limits: the vectors still grow past them.
const size_t kListenerListCapacity = 100;
const size_t kQueueCapacity = 50;

// Callers pass a local vector, so a listener destroyed here cannot change the list being walked by
// calling back into the dispatcher.
void releaseAll(const std::vector<EventListener*>& listeners)
{
    for (EventListener* listener : listeners)
    {
        listener->release();
    }
}

} // namespace

// ---- EventListenerVector ---------------------------------------------------------------------

void EventDispatcher::EventListenerVector::push_back(EventListener* listener)
{
    // The priority alone picks the list, so it must be set before this call: 0 goes to the
    // scene-graph list, 1 or -1 to the fixed one. The reference lets the chosen member be created
    // in place on first use.
    std::unique_ptr<ListenerList>& list =
        listener->getFixedPriority() == 0 ? _sceneGraphListeners : _fixedListeners;
    if (!list)
    {
        list = std::make_unique<ListenerList>();
        list->reserve(kListenerListCapacity);
    }
    list->push_back(listener);
}

size_t EventDispatcher::EventListenerVector::size() const
{
    // Either list may not exist yet; a missing one counts as zero.
    return (_fixedListeners ? _fixedListeners->size() : 0)
           + (_sceneGraphListeners ? _sceneGraphListeners->size() : 0);
}

bool EventDispatcher::EventListenerVector::empty() const
{
    // A list that was never created and one that has been emptied count the same, which lets
    // removeEventListener drop the whole entry for an ID.
    return (!_fixedListeners || _fixedListeners->empty())
           && (!_sceneGraphListeners || _sceneGraphListeners->empty());
}

void EventDispatcher::EventListenerVector::clear()
{
    clearSceneGraphListeners();
    clearFixedListeners();
}

// ---- construction ----------------------------------------------------------------------------

EventDispatcher::EventDispatcher()
{
    _toAddedListeners.reserve(kQueueCapacity);
    // Listeners of these names belong to the engine itself and outlive removeAllEventListeners.
    _internalCustomListenerIDs.insert("event_come_to_foreground");
    _internalCustomListenerIDs.insert("event_come_to_background");
    _internalCustomListenerIDs.insert("event_renderer_recreated");
}

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
    // The internal listeners survived the call above; the dispatcher still holds a reference to each.
    ListenerList remaining;
    for (auto& entry : _listenerMap)
    {
        for (ListenerList* list : {entry.second->getSceneGraphPriorityListeners(),
                                   entry.second->getFixedPriorityListeners()})
        {
            if (list != nullptr)
            {
                remaining.insert(remaining.end(), list->begin(), list->end());
            }
        }
    }
    // Queued listeners were retained when they were queued, so they need the same release as the
    // listed ones.
    remaining.insert(remaining.end(), _toAddedListeners.begin(), _toAddedListeners.end());
    // The containers are emptied before the releases below, so a listener's destructor finds no
    // pointer to itself in them.
    _listenerMap.clear();
    _toAddedListeners.clear();
    _nodeListenersMap.clear();
    for (EventListener* listener : remaining)
    {
        // Someone else may still hold the listener; with the flag left set, refuseRegistration
        // would turn it away from every later registration.
        listener->setRegistered(false);
        listener->setAssociatedNode(nullptr);
    }
    releaseAll(remaining);
}

// ---- registration ----------------------------------------------------------------------------

bool EventDispatcher::refuseRegistration(EventListener* listener) const
{
    // True means refuse. The null test has to come first, since the later tests call methods on
    // the listener.
    if (listener == nullptr)
    {
        log("EventDispatcher: cannot register a null listener");
        return true;
    }
    if (listener->isRegistered())
    {
        log("EventDispatcher: the listener \"%s\" is already registered",
            listener->getListenerID().c_str());
        return true;
    }
    // An unavailable listener is refused without a log line from here.
    return !listener->checkAvailable();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (refuseRegistration(listener))
    {
        return;
    }
    if (node == nullptr)
    {
        log("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    // Node, priority and flag are set before the listener is handed on, because
    // forceAddEventListener reads the first two to file it. The flag is set even if the listener
    // is only queued, so a second add during the same dispatch is refused.
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    listener->setRegistered(true);
    addEventListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (refuseRegistration(listener))
    {
        return;
    }
    // Priority 0 would make push_back file the listener in the scene-graph list, although it has
    // no node to be ordered by.
    if (fixedPriority == 0)
    {
        log("EventDispatcher: fixed priority 0 is kept for scene-graph listeners");
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setRegistered(true);
    // Pausing and resuming reach listeners through their node. This one has none, so a pause left
    // from earlier use must be lifted here.
    listener->setPaused(false);
    addEventListener(listener);
}

EventListenerCustom*
EventDispatcher::addCustomEventListener(const std::string& eventName,
                                        const std::function<void(EventCustom*)>& callback)
{
    // The listener is returned even when registration was refused. Its fixed priority of 1 puts it
    // in the fixed list, tied to no node.
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addEventListener(EventListener* listener)
{
    // This is the reference the registration owns, whether the listener is filed at once or
    // queued. Each removal path must release it exactly once.
    listener->retain();
    if (_inDispatch == 0)
    {
        forceAddEventListener(listener);
    }
    else
    {
        _toAddedListeners.push_back(listener);
    }
}

void EventDispatcher::forceAddEventListener(EventListener* listener)
{
    const EventListener::ListenerID& listenerID = listener->getListenerID();
    // Indexing the map creates a null pointer for a new ID, which the next test fills in.
    std::unique_ptr<EventListenerVector>& listeners = _listenerMap[listenerID];
    if (!listeners)
    {
        listeners = std::make_unique<EventListenerVector>();
    }
    // This must run before push_back; afterwards the search could find the new entry and take it
    // for the stale one.
    dropStaleEntry(listeners.get(), listener);
    listeners->push_back(listener);

    if (listener->getFixedPriority() == 0)
    {
        setDirty(listenerID, SCENE_GRAPH_PRIORITY);
        Node* node = listener->getAssociatedNode();
        associateNodeAndEventListener(node, listener);
        // On a running node the listener starts active. The call covers every listener of the
        // node, not just the new one, and also marks the node dirty.
        if (NodeHooks::installed().isRunning(node))
        {
            resumeEventListenersForTarget(node, false);
        }
    }
    else
    {
        setDirty(listenerID, FIXED_PRIORITY);
    }
}

bool EventDispatcher::findListener(EventListenerVector* listeners, EventListener* listener,
                                   ListenerPlace* place)
{
    // Each list is paired with its dirty flag, so the caller knows which order to mark after
    // changing the list. The position returned is an iterator and holds only until that list
    // changes.
    const std::pair<ListenerList*, DirtyFlag> lists[] = {
        {listeners->getSceneGraphPriorityListeners(), SCENE_GRAPH_PRIORITY},
        {listeners->getFixedPriorityListeners(), FIXED_PRIORITY},
    };
    for (const auto& list : lists)
    {
        if (list.first == nullptr)
        {
            continue;
        }
        auto position = std::find(list.first->begin(), list.first->end(), listener);
        if (position != list.first->end())
        {
            *place = {list.first, position, list.second};
            return true;
        }
    }
    return false;
}

void EventDispatcher::dropStaleEntry(EventListenerVector* listeners, EventListener* listener)
{
    // A listener removed during a dispatch keeps its place, unregistered, until a dispatch of its id
    // cleans up. Registered again before that, it would sit in its lists twice and hear every event
    // twice; a listener cannot be registered twice, so any place it still has is that stale one.
    ListenerPlace place;
    if (!findListener(listeners, listener, &place))
    {
        return;
    }
    place.list->erase(place.position);
    setDirty(listener->getListenerID(), place.kind);
    // The reference taken by the earlier registration; the caller holds the new one.
    listener->release();
}

void EventDispatcher::associateNodeAndEventListener(Node* node, EventListener* listener)
{
    // The pointer is stored without a reference of its own, so it has to be taken out before the
    // registration's reference is released.
    _nodeListenersMap[node].push_back(listener);
}

void EventDispatcher::dissociateNodeAndEventListener(Node* node, EventListener* listener)
{
    auto found = _nodeListenersMap.find(node);
    if (found == _nodeListenersMap.end())
    {
        return;
    }
    ListenerList& listeners = found->second;
    auto position = std::find(listeners.begin(), listeners.end(), listener);
    if (position != listeners.end())
    {
        listeners.erase(position);
    }
    // Nodes without listeners keep no key here; setDirtyForNode relies on that when it tests for
    // the key alone.
    if (listeners.empty())
    {
        _nodeListenersMap.erase(found);
    }
}

void EventDispatcher::setDirty(const EventListener::ListenerID& listenerID, DirtyFlag flag)
{
    // The flag is or-ed in, so marking one order keeps an earlier mark for the other.
    _priorityDirtyFlagMap[listenerID] |= flag;
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    if (listener == nullptr)
    {
        return;
    }
    for (auto& entry : _listenerMap)
    {
        // Only fixed lists are searched: a scene-graph listener, or one still queued, is left
        // unchanged without a message.
        ListenerList* fixedListeners = entry.second->getFixedPriorityListeners();
        if (fixedListeners == nullptr
            || std::find(fixedListeners->begin(), fixedListeners->end(), listener)
                   == fixedListeners->end())
        {
            continue;
        }
        // Going from 1 to 5 marks the list for sorting; going from 1 to 1 does nothing.
        if (listener->getFixedPriority() != fixedPriority)
        {
            listener->setFixedPriority(fixedPriority);
            setDirty(listener->getListenerID(), FIXED_PRIORITY);
        }
        return;
    }
}

EventDispatcher::EventListenerVector*
EventDispatcher::findListeners(const EventListener::ListenerID& listenerID) const
{
    // Uses find rather than indexing, so asking about an unknown ID gives null and adds no empty
    // entry.
    auto found = _listenerMap.find(listenerID);
    return found == _listenerMap.end() ? nullptr : found->second.get();
}

// ---- removal ---------------------------------------------------------------------------------

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener == nullptr)
    {
        return;
    }
    // The search compares pointers across all IDs and stops at the first match.
    for (auto entry = _listenerMap.begin(); entry != _listenerMap.end(); ++entry)
    {
        EventListenerVector* listeners = entry->second.get();
        ListenerPlace place;
        if (!findListener(listeners, listener, &place))
        {
            continue;
        }
        // Held until the end of this step, whatever the lists do.
        listener->retain();
        listener->setRegistered(false);
        if (Node* node = listener->getAssociatedNode())
        {
            dissociateNodeAndEventListener(node, listener);
            listener->setAssociatedNode(nullptr);
        }
        // A dispatch under way walks the list by index: the listener only leaves it at the clean-up.
        if (_inDispatch == 0)
        {
            place.list->erase(place.position);
            listener->release();
        }
        const EventListener::ListenerID listenerID = entry->first;
        setDirty(listenerID, place.kind);
        // During a dispatch the listener is still in its list, so this stays false and the entry
        // being walked survives. Outside one, removing the last listener of an ID drops the entry
        // and its dirty flags.
        if (listeners->empty())
        {
            _priorityDirtyFlagMap.erase(listenerID);
            _listenerMap.erase(entry);
        }
        // Added again since, during the same dispatch: that registration is queued and goes too.
        dropQueuedListeners([listener](EventListener* queued) { return queued == listener; });
        listener->release();
        return;
    }
    // Reached when no list holds the listener, as when it was added during the current dispatch
    // and is only queued.
    dropQueuedListeners([listener](EventListener* queued) { return queued == listener; });
}

void EventDispatcher::dropQueuedListeners(const std::function<bool(EventListener*)>& shouldDrop)
{
    // Dropped listeners are collected on the side because remove_if leaves unspecified values in
    // the tail. They are released only once the queue is whole again.
    ListenerList dropped;
    auto kept = std::remove_if(_toAddedListeners.begin(), _toAddedListeners.end(),
                               [&](EventListener* queued) {
                                   if (!shouldDrop(queued))
                                   {
                                       return false;
                                   }
                                   dropped.push_back(queued);
                                   return true;
                               });
    _toAddedListeners.erase(kept, _toAddedListeners.end());
    for (EventListener* listener : dropped)
    {
        // The node is cleared after the filtering, since shouldDrop may select listeners by their
        // node, as removeEventListenersForTarget does.
        listener->setAssociatedNode(nullptr);
        listener->setRegistered(false);
    }
    releaseAll(dropped);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    if (refuseNull(target, "EventDispatcher::removeEventListenersForTarget", "target"))
        return;
    // The node's own records go first, even if it has no listeners, so no pointer to it lingers in
    // these two containers.
    _nodePriorityMap.erase(target);
    _dirtyNodes.erase(target);

    auto found = _nodeListenersMap.find(target);
    if (found != _nodeListenersMap.end())
    {
        // removeEventListener changes the node's list as it goes.
        const ListenerList listeners = found->second;
        for (EventListener* listener : listeners)
        {
            removeEventListener(listener);
        }
    }
    // Queued listeners are not in _nodeListenersMap until forceAddEventListener files them, so
    // they are matched by their associated node.
    dropQueuedListeners(
        [target](EventListener* queued) { return queued->getAssociatedNode() == target; });

    if (recursive)
    {
        for (Node* child : NodeHooks::installed().children(target))
        {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeEventListenersForListenerID(const EventListener::ListenerID& listenerID)
{
    ListenerList released;
    auto entry = _listenerMap.find(listenerID);
    if (entry != _listenerMap.end())
    {
        EventListenerVector* listeners = entry->second.get();
        for (ListenerList* list :
             {listeners->getSceneGraphPriorityListeners(), listeners->getFixedPriorityListeners()})
        {
            if (list == nullptr)
            {
                continue;
            }
            for (EventListener* listener : *list)
            {
                listener->setRegistered(false);
                if (Node* node = listener->getAssociatedNode())
                {
                    dissociateNodeAndEventListener(node, listener);
                    listener->setAssociatedNode(nullptr);
                }
            }
            // During a dispatch the lists keep their entries and references; the listeners are
            // only marked unregistered.
            if (_inDispatch == 0)
            {
                released.insert(released.end(), list->begin(), list->end());
                list->clear();
            }
        }
        _priorityDirtyFlagMap.erase(listenerID);
        if (_inDispatch == 0)
        {
            _listenerMap.erase(entry);
        }
    }
    const EventListener::ListenerID id = listenerID;
    dropQueuedListeners([&id](EventListener* queued) { return queued->getListenerID() == id; });
    // Released last: a listener's destruction may reach back into the dispatcher.
    releaseAll(released);
}

void EventDispatcher::removeCustomEventListeners(const std::string& customEventName)
{
    // A custom event's name is used directly as its listener ID.
    removeEventListenersForListenerID(customEventName);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type listenerType)
{
    switch (listenerType)
    {
    case EventListener::Type::TOUCH_ONE_BY_ONE:
        removeEventListenersForListenerID(EventListenerTouchOneByOne::LISTENER_ID);
        break;
    case EventListener::Type::TOUCH_ALL_AT_ONCE:
        removeEventListenersForListenerID(EventListenerTouchAllAtOnce::LISTENER_ID);
        break;
    case EventListener::Type::KEYBOARD:
        removeEventListenersForListenerID(EventListenerKeyboard::LISTENER_ID);
        break;
    case EventListener::Type::MOUSE:
        removeEventListenersForListenerID(EventListenerMouse::LISTENER_ID);
        break;
    case EventListener::Type::ACCELERATION:
        removeEventListenersForListenerID(EventListenerAcceleration::LISTENER_ID);
        break;
    // Types not listed above remove nothing; custom listeners go by name through
    // removeCustomEventListeners.
    default:
        break;
    }
}

void EventDispatcher::removeAllEventListeners()
{
    bool metInternalListeners = false;
    // The IDs are copied first, because removing by ID erases entries from the map this loop
    // walks.
    std::vector<EventListener::ListenerID> listenerIDs;
    for (const auto& entry : _listenerMap)
    {
        if (_internalCustomListenerIDs.count(entry.first) != 0)
        {
            metInternalListeners = true;
        }
        else
        {
            listenerIDs.push_back(entry.first);
        }
    }
    for (const EventListener::ListenerID& listenerID : listenerIDs)
    {
        removeEventListenersForListenerID(listenerID);
    }
    // If internal listeners were met, the map still holds them and must not be cleared.
    if (_inDispatch == 0 && !metInternalListeners)
    {
        _listenerMap.clear();
    }
}

// ---- pausing ---------------------------------------------------------------------------------

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    if (refuseNull(target, "EventDispatcher::pauseEventListenersForTarget", "target"))
        return;
    setPausedForTarget(target, true, recursive);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    if (refuseNull(target, "EventDispatcher::resumeEventListenersForTarget", "target"))
        return;
    setPausedForTarget(target, false, recursive);
}

// Listeners being added are paused or resumed with the registered ones. A resumed node is marked
// dirty, so its listeners are re-sorted by its current place in the scene graph.
void EventDispatcher::setPausedForTarget(Node* target, bool paused, bool recursive)
{
    auto found = _nodeListenersMap.find(target);
    if (found != _nodeListenersMap.end())
    {
        for (EventListener* listener : found->second)
        {
            listener->setPaused(paused);
        }
    }
    // Listeners queued during a dispatch are not in the node map yet, so the queue is searched
    // too.
    for (EventListener* listener : _toAddedListeners)
    {
        if (listener->getAssociatedNode() == target)
        {
            listener->setPaused(paused);
        }
    }
    if (!paused)
    {
        setDirtyForNode(target);
    }
    if (recursive)
    {
        for (Node* child : NodeHooks::installed().children(target))
        {
            setPausedForTarget(child, paused, true);
        }
    }
}

void EventDispatcher::setDirtyForNode(Node* node)
{
    // Only nodes with filed listeners are recorded. The walk goes on to the children regardless,
    // since a parent without listeners may have a child with some.
    if (_nodeListenersMap.count(node) != 0)
    {
        _dirtyNodes.insert(node);
    }
    for (Node* child : NodeHooks::installed().children(node))
    {
        setDirtyForNode(child);
    }
}

} // namespace kite
