#pragma once

#include "kite/events/EventListener.h"
#include "kite/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kite {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;
class Scene;

// Keeps the registered listeners grouped by listener id, each group in delivery order, and offers
// events to them. Within an id, fixed priorities below 0 come first (ascending), then the scene-graph
// listeners (the node drawn on top first), then the other fixed priorities (ascending).
//
// Registration and removal are safe from inside callbacks: while a dispatch is under way, additions
// wait in a queue and removals only unregister, until the outermost dispatch cleans up. Created
// disabled: nothing is delivered until the Director has a GL view. Main thread only.
class EventDispatcher : public Ref
{
public:
    // Where scene-graph priorities are ordered from: the frame layer installs its running scene
    // when it starts; with none, those lists keep their order.
    using RunningScene = Scene* (*)();
    static void installRunningScene(RunningScene runningScene);
    static RunningScene installedRunningScene();

    EventDispatcher();
    ~EventDispatcher() override;

    // A listener whose checkAvailable fails is not registered. A scene-graph listener stays paused
    // until its node runs.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `fixedPriority` must not be 0, which marks scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Registered with fixed priority 1; returned unregistered when the callback is empty.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type listenerType);
    void removeCustomEventListeners(const std::string& customEventName);
    // Spares the engine's internal custom listeners.
    void removeAllEventListeners();

    // Changes the priority of a fixed-priority listener; a scene-graph listener is left alone.
    void setPriority(EventListener* listener, int fixedPriority);

    void setEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    bool isEnabled() const { return _isEnabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

    // What nodes tell the dispatcher about their listeners and drawing order.
    void setDirtyForNode(Node* node);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    // List slots visited to find listeners being taken out, since the dispatcher was made: what
    // removals cost, for tests and profiling.
    size_t getListenerSlotsVisited() const;
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

private:
    using ListenerList = std::vector<EventListener*>;

    void setPausedForTarget(Node* target, bool paused, bool recursive);

    enum DirtyFlag : std::uint32_t
    {
        NONE = 0,
        FIXED_PRIORITY = 1 << 0,
        SCENE_GRAPH_PRIORITY = 1 << 1,
        ALL = FIXED_PRIORITY | SCENE_GRAPH_PRIORITY,
    };

    // The listeners of one listener id: fixed ones (sorted by priority, the negative ones leading) and
    // scene-graph ones (sorted by node rank).
    //
    // Freeing many nodes takes out their listeners one by one: each is found through an index of
    // places, built on the first search after the lists were last handed out, and leaves a hole
    // that is closed the next time its list is read. So taking out k listeners costs about k, not
    // k times the length of the list, and the others keep their order.
    class EventListenerVector
    {
    public:
        void push_back(EventListener* listener);
        // Listeners held, the holes not counted.
        size_t size() const;
        bool empty() const;
        void clearSceneGraphListeners();
        void clearFixedListeners();
        void clear();

        // The lists without holes, for any reading or reordering.
        ListenerList* getFixedPriorityListeners() const;
        ListenerList* getSceneGraphPriorityListeners() const;
        std::ptrdiff_t getGt0Index() const { return _gt0Index; }
        void setGt0Index(std::ptrdiff_t index) { _gt0Index = index; }

        // The list holding the listener, FIXED_PRIORITY or SCENE_GRAPH_PRIORITY; NONE when neither
        // does. Adds the list slots it visited to `slotsVisited`.
        DirtyFlag find(EventListener* listener, size_t& slotsVisited);
        // Takes a listener that find found out of its list, leaving a hole.
        void erase(EventListener* listener);

    private:
        struct Place
        {
            DirtyFlag kind;
            size_t position;
        };
        std::unique_ptr<ListenerList>& listOf(DirtyFlag kind);
        void closeHoles(std::unique_ptr<ListenerList>& list, size_t& holes) const;
        void forgetPlaces() const;
        // Returns the slots it visited.
        size_t indexPlaces();

        // Mutable: reading a list closes its holes and forgets the index of places, which is empty
        // while not indexed.
        mutable std::unique_ptr<ListenerList> _fixedListeners;
        mutable std::unique_ptr<ListenerList> _sceneGraphListeners;
        mutable size_t _fixedHoles = 0;
        mutable size_t _sceneGraphHoles = 0;
        mutable bool _placesIndexed = false;
        mutable std::unordered_map<EventListener*, Place> _places;
        std::ptrdiff_t _gt0Index = 0;
    };

    // Offered one listener; returns true to end the walk.
    using ListenerPredicate = std::function<bool(EventListener*)>;

    // Registration and removal (EventDispatcher.cpp).
    void addEventListener(EventListener* listener);
    void forceAddEventListener(EventListener* listener);
    bool refuseRegistration(EventListener* listener) const;
    void dropStaleEntry(EventListenerVector* listeners, EventListener* listener);

    // The entry of the id whose lists hold the listener, its own id's first; null when none does.
    EventListenerVector* findHolder(EventListener* listener, EventListener::ListenerID* listenerID,
                                    DirtyFlag* kind);
    void associateNodeAndEventListener(Node* node, EventListener* listener);
    void dissociateNodeAndEventListener(Node* node, EventListener* listener);
    void removeEventListenersForListenerID(const EventListener::ListenerID& listenerID);
    void dropQueuedListeners(const std::function<bool(EventListener*)>& shouldDrop);
    void setDirty(const EventListener::ListenerID& listenerID, DirtyFlag flag);
    EventListenerVector* findListeners(const EventListener::ListenerID& listenerID) const;

    // Ordering (EventDispatcherSorting.cpp).
    void sortEventListeners(const EventListener::ListenerID& listenerID);
    void sortEventListenersOfFixedPriority(const EventListener::ListenerID& listenerID);
    void sortEventListenersOfSceneGraphPriority(const EventListener::ListenerID& listenerID,
                                                Node* rootNode);
    void visitTarget(Node* node, bool isRootNode);
    void updateDirtyFlagForSceneGraph();

    // Delivery (EventDispatcherDispatch.cpp).
    void dispatchEventToListeners(EventListenerVector* listeners, const ListenerPredicate& onEvent);
    void dispatchTouchEvent(EventTouch* event);
    void updateListeners(Event* event);
    void cleanListenersOf(const EventListener::ListenerID& listenerID);
    static const EventListener::ListenerID& getListenerID(Event* event);

    std::unordered_map<EventListener::ListenerID, std::unique_ptr<EventListenerVector>>
        _listenerMap;
    std::unordered_map<EventListener::ListenerID, std::uint32_t> _priorityDirtyFlagMap;
    std::unordered_map<Node*, ListenerList> _nodeListenersMap;
    std::unordered_map<Node*, int> _nodePriorityMap;
    std::unordered_map<float, std::vector<Node*>> _globalZOrderNodeMap;
    ListenerList _toAddedListeners;
    std::set<Node*> _dirtyNodes;
    int _inDispatch = 0;
    bool _isEnabled = false;
    int _nodePriorityIndex = 0;
    std::set<std::string> _internalCustomListenerIDs;
    size_t _listenerSlotsVisited = 0;
};

} // namespace kite
