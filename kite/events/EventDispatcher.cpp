/*
 * Registers, removes, pauses and resumes event listeners, and keeps their lists usable while
 * events are being delivered. Adding sets the listener's node and priority and takes a reference;
 * the listener then enters the lists of its id at once, or waits in _toAddedListeners while
 * _inDispatch is not zero. Removal unregisters at once, but during a dispatch the list entry and
 * its reference stay until the clean-up. Scene-graph listeners are also recorded by node, and that
 * record must change along with the registration. Changes of order are only noted here, as flags
 * per id and as a set of dirty nodes.
 */
#include "kite/events/EventDispatcher.h"

#include "kite/events/EventListenerCustom.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/EventListenerAcceleration.h"
#include "kite/events/EventListenerKeyboard.h"
#include "kite/events/EventListenerMouse.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/NodeHooks.h"
#include "kite/runtime/RefuseNull.h"

#include <algorithm>

namespace kite {

namespace {

const size_t kListenerListCapacity = 100;
const size_t kQueueCapacity = 50;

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
    // Priority 0 alone selects the scene-graph list, so the priority must be set before the
    // listener gets here; -5 and 3 both go to the fixed list.
    const DirtyFlag kind =
        listener->getFixedPriority() == 0 ? SCENE_GRAPH_PRIORITY : FIXED_PRIORITY;
    std::unique_ptr<ListenerList>& list = listOf(kind);
    if (!list)
    {
        list = std::make_unique<ListenerList>();
        list->reserve(kListenerListCapacity);
    }
    list->push_back(listener);
    // An index already built is extended, not dropped: the new listener sits in the last slot,
    // position 4 in a list that now has five. Adding many listeners in a row thus does not rebuild
    // the index each time.
    if (_placesIndexed)
    {
        _places[listener] = {kind, list->size() - 1};
    }
}

// Holes still occupy slots, so they are subtracted: five slots with two holes count as three
// listeners. A list not created yet counts as zero.
size_t EventDispatcher::EventListenerVector::size() const
{
    return (_fixedListeners ? _fixedListeners->size() - _fixedHoles : 0)
           + (_sceneGraphListeners ? _sceneGraphListeners->size() - _sceneGraphHoles : 0);
}

bool EventDispatcher::EventListenerVector::empty() const
{
    return size() == 0;
}

void EventDispatcher::EventListenerVector::clearSceneGraphListeners()
{
    _sceneGraphListeners.reset();
    // The count must return to zero with the list: one new listener minus two old holes would make
    // the unsigned size wrap around. The entries are dropped without being released, so their
    // references have to be settled elsewhere.
    _sceneGraphHoles = 0;
    forgetPlaces();
}

void EventDispatcher::EventListenerVector::clearFixedListeners()
{
    _fixedListeners.reset();
    _fixedHoles = 0;
    forgetPlaces();
}

void EventDispatcher::EventListenerVector::clear()
{
    clearSceneGraphListeners();
    clearFixedListeners();
}

EventDispatcher::ListenerList*
EventDispatcher::EventListenerVector::getFixedPriorityListeners() const
{
    closeHoles(_fixedListeners, _fixedHoles);
    return _fixedListeners.get();
}

EventDispatcher::ListenerList*
EventDispatcher::EventListenerVector::getSceneGraphPriorityListeners() const
{
    closeHoles(_sceneGraphListeners, _sceneGraphHoles);
    return _sceneGraphListeners.get();
}

// Whoever reads a list may reorder it: the places known so far stop being trusted.
void EventDispatcher::EventListenerVector::closeHoles(std::unique_ptr<ListenerList>& list,
                                                      size_t& holes) const
{
    forgetPlaces();
    if (list && holes > 0)
    {
        // [A, null, B] becomes [A, B]. The order is kept, but B moves from position 2 to 1, which
        // is why the old index cannot survive this.
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    }
    holes = 0;
}

// Cleared only when filled: clearing walks every bucket, and the lists are read on every dispatch.
void EventDispatcher::EventListenerVector::forgetPlaces() const
{
    if (_placesIndexed)
    {
        _places.clear();
        _placesIndexed = false;
    }
}

std::unique_ptr<EventDispatcher::ListenerList>&
EventDispatcher::EventListenerVector::listOf(DirtyFlag kind)
{
    return kind == SCENE_GRAPH_PRIORITY ? _sceneGraphListeners : _fixedListeners;
}

// Records the position of each listener in both lists. Holes are skipped but counted as visited:
// [A, null, B] gives A position 0 and B position 2, and adds three to the count.
size_t EventDispatcher::EventListenerVector::indexPlaces()
{
    size_t visited = 0;
    for (DirtyFlag kind : {SCENE_GRAPH_PRIORITY, FIXED_PRIORITY})
    {
        const std::unique_ptr<ListenerList>& list = listOf(kind);
        for (size_t i = 0; list && i < list->size(); ++i)
        {
            if ((*list)[i] != nullptr)
            {
                _places[(*list)[i]] = {kind, i};
            }
        }
        visited += list ? list->size() : 0;
    }
    _placesIndexed = true;
    return visited;
}

// The first search after a list was read pays for the index, later ones for a lookup alone: with
// 100 slots the first adds 101 to slotsVisited, the next adds 1. The listener serves only as a key
// and is not dereferenced.
EventDispatcher::DirtyFlag EventDispatcher::EventListenerVector::find(EventListener* listener,
                                                                      size_t& slotsVisited)
{
    if (!_placesIndexed)
    {
        slotsVisited += indexPlaces();
    }
    ++slotsVisited;
    const auto found = _places.find(listener);
    return found == _places.end() ? NONE : found->second.kind;
}

// Relies on the index built by find, with neither list read in between; a listener missing from it
// is ignored. Writing null instead of shrinking the list keeps the other positions valid, so a
// series of removals needs one index. Releasing the listener is left to the caller.
void EventDispatcher::EventListenerVector::erase(EventListener* listener)
{
    const auto found = _places.find(listener);
    if (found == _places.end())
    {
        return;
    }
    (*listOf(found->second.kind))[found->second.position] = nullptr;
    ++(found->second.kind == SCENE_GRAPH_PRIORITY ? _sceneGraphHoles : _fixedHoles);
    _places.erase(found);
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
    remaining.insert(remaining.end(), _toAddedListeners.begin(), _toAddedListeners.end());
    // The containers are emptied before the releases, so a listener's destructor that calls back
    // finds no pointer to a dying listener. Queued listeners are among those released because
    // addEventListener retained them too.
    _listenerMap.clear();
    _toAddedListeners.clear();
    _nodeListenersMap.clear();
    for (EventListener* listener : remaining)
    {
        listener->setRegistered(false);
        listener->setAssociatedNode(nullptr);
    }
    releaseAll(remaining);
}

// ---- registration ----------------------------------------------------------------------------

bool EventDispatcher::refuseRegistration(EventListener* listener) const
{
    if (listener == nullptr)
    {
        log("EventDispatcher: cannot register a null listener");
        return true;
    }
    // The flag is set before a listener is queued, so one still waiting for the dispatch to end is
    // refused as well.
    if (listener->isRegistered())
    {
        log("EventDispatcher: the listener \"%s\" is already registered",
            listener->getListenerID().c_str());
        return true;
    }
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
    // These are set before addEventListener because forceAddEventListener picks the list and the
    // node from them. The paused state is not touched here: the listener is resumed on being
    // listed if its node is running.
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
    if (fixedPriority == 0)
    {
        log("EventDispatcher: fixed priority 0 is kept for scene-graph listeners");
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setRegistered(true);
    // There is no node whose start would resume this listener, so it is resumed here.
    listener->setPaused(false);
    addEventListener(listener);
}

EventListenerCustom*
EventDispatcher::addCustomEventListener(const std::string& eventName,
                                        const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addEventListener(EventListener* listener)
{
    // One reference covers the whole registration, queued or listed; moving from the queue to a
    // list takes no second one.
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
    std::unique_ptr<EventListenerVector>& listeners = _listenerMap[listenerID];
    if (!listeners)
    {
        listeners = std::make_unique<EventListenerVector>();
    }
    dropStaleEntry(listeners.get(), listener);
    listeners->push_back(listener);

    if (listener->getFixedPriority() == 0)
    {
        setDirty(listenerID, SCENE_GRAPH_PRIORITY);
        Node* node = listener->getAssociatedNode();
        associateNodeAndEventListener(node, listener);
        // The call covers all listeners of the node, not just the new one, and also marks the node
        // and its descendants with listeners as dirty. It must follow the association above,
        // through which the new listener is found.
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

// Goes through the ids in turn, since a listener that may be gone cannot be asked for its own. The
// id found is copied out, so it outlives the map entry; on failure it is left untouched.
EventDispatcher::EventListenerVector*
EventDispatcher::findHolder(EventListener* listener, EventListener::ListenerID* listenerID,
                            DirtyFlag* kind)
{
    // The listener is only compared, never read: callers may hand in one that is already gone,
    // which no list holds any more.
    for (auto& entry : _listenerMap)
    {
        if ((*kind = entry.second->find(listener, _listenerSlotsVisited)) != NONE)
        {
            *listenerID = entry.first;
            return entry.second.get();
        }
    }
    return nullptr;
}

void EventDispatcher::dropStaleEntry(EventListenerVector* listeners, EventListener* listener)
{
    // A listener removed during a dispatch keeps its place, unregistered, until a dispatch of its id
    // cleans up. Registered again before that, it would sit in its lists twice and hear every event
    // twice; a listener cannot be registered twice, so any place it still has is that stale one.
    const DirtyFlag kind = listeners->find(listener, _listenerSlotsVisited);
    if (kind == NONE)
    {
        return;
    }
    listeners->erase(listener);
    // The stale place may be in the other list: for a listener moved from fixed to scene-graph
    // priority, the old kind is marked here and the new one by the caller.
    setDirty(listener->getListenerID(), kind);
    // The reference taken by the earlier registration; the caller holds the new one.
    listener->release();
}

void EventDispatcher::associateNodeAndEventListener(Node* node, EventListener* listener)
{
    _nodeListenersMap[node].push_back(listener);
}

// Does nothing for an unknown node or listener. An emptied entry is erased, so setDirtyForNode can
// take the mere presence of a node in the map to mean that it has listeners.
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
    if (listeners.empty())
    {
        _nodeListenersMap.erase(found);
    }
}

// Flags add up: fixed (1) and scene-graph (2) together give 3, so marking one kind does not clear
// the other.
void EventDispatcher::setDirty(const EventListener::ListenerID& listenerID, DirtyFlag flag)
{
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
        ListenerList* fixedListeners = entry.second->getFixedPriorityListeners();
        if (fixedListeners == nullptr
            || std::find(fixedListeners->begin(), fixedListeners->end(), listener)
                   == fixedListeners->end())
        {
            continue;
        }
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
    EventListener::ListenerID listenerID;
    DirtyFlag kind = NONE;
    EventListenerVector* listeners = findHolder(listener, &listenerID, &kind);
    if (listeners != nullptr)
    {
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
            listeners->erase(listener);
            listener->release();
        }
        setDirty(listenerID, kind);
        // Holes do not count, so lists of nothing but holes are empty and the whole entry goes.
        // The local copy of the id is needed for that, as the map's own key dies with the entry.
        // During a dispatch the listener still fills its slot, so the entry stays.
        if (listeners->empty())
        {
            _priorityDirtyFlagMap.erase(listenerID);
            _listenerMap.erase(listenerID);
        }
    }
    // Added again since, during the same dispatch: that registration is queued and goes too.
    dropQueuedListeners([listener](EventListener* queued) { return queued == listener; });
    // Without a holder no reference was taken above, and the listener may be gone already, so it
    // must not be touched.
    if (listeners != nullptr)
    {
        listener->release();
    }
}

// Takes the matching listeners out of the queue and undoes their registration. The predicate sees
// each with its node and id still set. The release comes last, when the queue no longer mentions
// them, since it may destroy a listener.
void EventDispatcher::dropQueuedListeners(const std::function<bool(EventListener*)>& shouldDrop)
{
    ListenerList dropped;
    // remove_if leaves unspecified values behind the kept ones, so the dropped listeners are
    // collected while it runs: dropping B from [A, B, C] leaves the queue [A, C] and dropped [B].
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
        listener->setAssociatedNode(nullptr);
        listener->setRegistered(false);
    }
    releaseAll(dropped);
}

size_t EventDispatcher::getListenerSlotsVisited() const
{
    return _listenerSlotsVisited;
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    if (refuseNull(target, "EventDispatcher::removeEventListenersForTarget", "target"))
        return;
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
    // A queued listener is not in the node's list yet; only its own node pointer shows that it
    // belongs to the target.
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

// During a dispatch the listed listeners are merely unregistered, and the lists keep their
// references. Otherwise the pointers move to released, the map entry goes, and the references
// follow. An id without an entry may still have queued listeners, which are dropped in either
// case.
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
    default:
        break;
    }
}

void EventDispatcher::removeAllEventListeners()
{
    bool metInternalListeners = false;
    // The ids are copied first because removal by id can erase map entries, which would invalidate
    // the iterator of a loop over the map.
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
    // A dispatch may still be walking lists in the map, and internal listeners live there too;
    // either one rules out clearing it.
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
    for (EventListener* listener : _toAddedListeners)
    {
        if (listener->getAssociatedNode() == target)
        {
            listener->setPaused(paused);
        }
    }
    // Marking reaches the whole subtree even when recursive is false, while the paused flag then
    // changes for the target's listeners alone.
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

// Descendants are visited even when the node itself has no listeners, since theirs may still need
// sorting. A recursive resume can reach a deep node several times; the set keeps one entry for it.
void EventDispatcher::setDirtyForNode(Node* node)
{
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
