// The lazy ordering of the event dispatcher: an id's lists are sorted only when a dispatch of that id
// finds them dirty.
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/NodeHooks.h"

#include <algorithm>

namespace kite {

namespace {

EventDispatcher::RunningScene runningSceneHook = nullptr;

// Null when no hook is installed or the hook returns no scene; sortEventListeners then puts the
// scene-graph sort off.
Node* runningScene()
{
    // Sorting never brings a Director into being.
    Scene* scene = runningSceneHook ? runningSceneHook() : nullptr;
    return scene ? NodeHooks::installed().asNode(scene) : nullptr;
}

} // namespace

void EventDispatcher::installRunningScene(RunningScene runningScene)
{
    runningSceneHook = runningScene;
}

EventDispatcher::RunningScene EventDispatcher::installedRunningScene()
{
    return runningSceneHook;
}

void EventDispatcher::sortEventListeners(const EventListener::ListenerID& listenerID)
{
    // Looked up with find, so asking about an id that was never marked adds no entry to the map.
    auto found = _priorityDirtyFlagMap.find(listenerID);
    if (found == _priorityDirtyFlagMap.end() || found->second == NONE)
    {
        return;
    }
    // The flag is copied and cleared first; both bits are then tested on the copy.
    const std::uint32_t dirtyFlag = found->second;
    found->second = NONE;

    if ((dirtyFlag & FIXED_PRIORITY) != 0)
    {
        sortEventListenersOfFixedPriority(listenerID);
    }
    if ((dirtyFlag & SCENE_GRAPH_PRIORITY) != 0)
    {
        // If both bits were set and there is no scene, the fixed list is sorted now and only the
        // scene-graph bit is put back, so the next dispatch of this id tries again.
        if (Node* root = runningScene())
        {
            sortEventListenersOfSceneGraphPriority(listenerID, root);
        }
        else
        {
            // The old order stays until there is a scene to rank the nodes in.
            _priorityDirtyFlagMap[listenerID] = SCENE_GRAPH_PRIORITY;
        }
    }
}

// Orders by ascending priority, then records where the non-negative ones begin. The sort is
// stable, so listeners of equal priority keep their order.
void EventDispatcher::sortEventListenersOfFixedPriority(const EventListener::ListenerID& listenerID)
{
    EventListenerVector* listeners = findListeners(listenerID);
    ListenerList* fixedListeners = listeners ? listeners->getFixedPriorityListeners() : nullptr;
    if (fixedListeners == nullptr)
    {
        return;
    }
    std::stable_sort(fixedListeners->begin(), fixedListeners->end(),
                     [](EventListener* a, EventListener* b) {
                         return a->getFixedPriority() < b->getFixedPriority();
                     });
    // Priorities -3, -1, 0, 2 give index 2, as 0 counts as non-negative. If all are negative the
    // index equals the list size, and with none it is 0.
    auto firstNonNegative =
        std::find_if(fixedListeners->begin(), fixedListeners->end(),
                     [](EventListener* listener) { return listener->getFixedPriority() >= 0; });
    listeners->setGt0Index(firstNonNegative - fixedListeners->begin());
}

void EventDispatcher::sortEventListenersOfSceneGraphPriority(
    const EventListener::ListenerID& listenerID, Node* rootNode)
{
    EventListenerVector* listeners = findListeners(listenerID);
    ListenerList* sceneGraphListeners =
        listeners ? listeners->getSceneGraphPriorityListeners() : nullptr;
    if (sceneGraphListeners == nullptr)
    {
        return;
    }
    // Ranks are rebuilt for every sort, so both the counter and the old ranks must go before the
    // walk.
    _nodePriorityIndex = 0;
    _nodePriorityMap.clear();
    visitTarget(rootNode, true);

    // Nodes outside the running scene rank 0, after every ranked node.
    for (EventListener* listener : *sceneGraphListeners)
    {
        // emplace leaves an existing rank alone and adds only the missing nodes. Without it, at()
        // in the comparison would throw for a node outside the scene.
        _nodePriorityMap.emplace(listener->getAssociatedNode(), 0);
    }
    // Highest rank first, so the node drawn last hears the event first. Listeners on the same node
    // keep their relative order.
    std::stable_sort(sceneGraphListeners->begin(), sceneGraphListeners->end(),
                     [this](EventListener* a, EventListener* b) {
                         return _nodePriorityMap.at(a->getAssociatedNode())
                                > _nodePriorityMap.at(b->getAssociatedNode());
                     });
}

// Recursion gathers nodes into buckets by global Z, in drawing order within each bucket; the root
// call alone turns the buckets into ranks. If A and B have global Z 0 and C has -1, C gets 1, A 2
// and B 3.
void EventDispatcher::visitTarget(Node* node, bool isRootNode)
{
    const NodeHooks& nodes = NodeHooks::installed();
    const Vector<Node*>& children = nodes.sortedChildren(node);
    const ssize_t childCount = children.size();
    // A node without listeners gets no rank, but its children are still visited.
    const bool hasListeners = _nodeListenersMap.count(node) != 0;

    // Drawing order: children below the node (negative local Z), the node, then the other children.
    ssize_t i = 0;
    // Stops at the first child that is not below the node, so the children must come sorted by
    // local Z. The second loop carries on from the same index.
    for (; i < childCount && nodes.localZOrder(children.at(i)) < 0; ++i)
    {
        visitTarget(children.at(i), false);
    }
    if (hasListeners)
    {
        _globalZOrderNodeMap[nodes.globalZOrder(node)].push_back(node);
    }
    for (; i < childCount; ++i)
    {
        visitTarget(children.at(i), false);
    }

    if (isRootNode)
    {
        // The keys are copied out and sorted so that global Z outweighs tree position: a bucket is
        // ranked in full before the next higher one.
        std::vector<float> globalZOrders;
        globalZOrders.reserve(_globalZOrderNodeMap.size());
        for (const auto& entry : _globalZOrderNodeMap)
        {
            globalZOrders.push_back(entry.first);
        }
        std::sort(globalZOrders.begin(), globalZOrders.end());
        // Ranks start at 1; the node drawn last ranks highest.
        for (float globalZOrder : globalZOrders)
        {
            for (Node* ranked : _globalZOrderNodeMap[globalZOrder])
            {
                _nodePriorityMap[ranked] = ++_nodePriorityIndex;
            }
        }
        // Emptied for the next sort, which would otherwise rank these nodes a second time.
        _globalZOrderNodeMap.clear();
    }
}

void EventDispatcher::updateDirtyFlagForSceneGraph()
{
    for (Node* node : _dirtyNodes)
    {
        auto found = _nodeListenersMap.find(node);
        // A node may be marked dirty without having any listeners; there is nothing to reorder for
        // it.
        if (found == _nodeListenersMap.end())
        {
            continue;
        }
        for (EventListener* listener : found->second)
        {
            // One node can mark several ids, one for each kind of listener it carries. Each is
            // sorted only when an event of that id is dispatched.
            setDirty(listener->getListenerID(), SCENE_GRAPH_PRIORITY);
        }
    }
    _dirtyNodes.clear();
}

} // namespace kite
