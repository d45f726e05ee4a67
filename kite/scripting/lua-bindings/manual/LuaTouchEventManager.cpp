/*
 * Delivers touches to registered event nodes through one listener that runs ahead of the scene
 * graph. The start of a sequence ranks the nodes by drawing order, front first, tests them for a
 * hit and records those that accept as targets; later events go to these targets until the last
 * finger lifts or the touches are cancelled. Capture handlers run before the node's own handler,
 * from the outermost touchable ancestor inward. Removing the last node gives up the shared
 * manager, so after a dispatch its members may be gone.
 */
#include "kite/scripting/lua-bindings/manual/LuaTouchEventManager.h"

#include "kite/frame/Director.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchAllAtOnce.h"
#include "kite/events/Touch.h"
#include "kite/scene/CascadeBoundingBox.h"
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/manual/LuaEventNode.h"
#include "kite/scripting/lua-bindings/manual/LuaTouchTargetNode.h"

#include <algorithm>
#include <new>

namespace kite {

namespace {

constexpr ssize_t kReservedTouchableNodes = 100;
constexpr ssize_t kReservedTargets = 10;
// Ahead of every listener that follows the scene graph.
constexpr int kListenerPriority = -1;

// Doubles as the sign of life: code that may have lost the manager compares this pointer with
// `this` before it touches a member.
LuaTouchEventManager* sharedManager = nullptr;

// The event node and its touchable ancestors, nearest first.
std::vector<LuaEventNode*> capturePath(LuaEventNode* eventNode)
{
    // Callers walk the result backwards: for a button in a panel in a window, the window captures
    // first and the button last.
    std::vector<LuaEventNode*> path;
    for (LuaEventNode* step = eventNode; step != nullptr; step = step->getParent())
        path.push_back(step);
    return path;
}

// Capturing handlers of the later events, by event code, for one-touch targets.
void captureOneTouch(LuaEventNode* step, int eventCode, Touch* touch, LuaEventNode* target)
{
    switch (eventCode)
    {
    case LuaEventNode::MOVED:
        step->onTouchCaptureMoved(touch, target);
        break;
    // A one-touch target is done when its finger lifts, even with other fingers still down, so
    // REMOVED is reported as an end.
    case LuaEventNode::ENDED:
    case LuaEventNode::REMOVED:
        step->onTouchCaptureEnded(touch, target);
        break;
    case LuaEventNode::CANCELLED:
        step->onTouchCaptureCancelled(touch, target);
        break;
    default:
        break;
    }
}

// For targets that take the whole group, ADDED and REMOVED stay apart from the end of the
// sequence. The start has no case here because beginTarget sends it directly.
void captureAllTouches(LuaEventNode* step, int eventCode, const std::vector<Touch*>& touches,
                       LuaEventNode* target)
{
    switch (eventCode)
    {
    case LuaEventNode::MOVED:
        step->onTouchesCaptureMoved(touches, target);
        break;
    case LuaEventNode::ENDED:
        step->onTouchesCaptureEnded(touches, target);
        break;
    case LuaEventNode::CANCELLED:
        step->onTouchesCaptureCancelled(touches, target);
        break;
    case LuaEventNode::ADDED:
        step->onTouchesCaptureAdded(touches, target);
        break;
    case LuaEventNode::REMOVED:
        step->onTouchesCaptureRemoved(touches, target);
        break;
    default:
        break;
    }
}

void targetOneTouch(LuaEventNode* node, int eventCode, Touch* touch)
{
    switch (eventCode)
    {
    case LuaEventNode::MOVED:
        node->onTouchMoved(touch, node);
        break;
    case LuaEventNode::ENDED:
    case LuaEventNode::REMOVED:
        node->onTouchEnded(touch, node);
        break;
    case LuaEventNode::CANCELLED:
        node->onTouchCancelled(touch, node);
        break;
    default:
        break;
    }
}

void targetAllTouches(LuaEventNode* node, int eventCode, const std::vector<Touch*>& touches)
{
    switch (eventCode)
    {
    case LuaEventNode::MOVED:
        node->onTouchesMoved(touches, node);
        break;
    case LuaEventNode::ENDED:
        node->onTouchesEnded(touches, node);
        break;
    case LuaEventNode::CANCELLED:
        node->onTouchesCancelled(touches, node);
        break;
    case LuaEventNode::ADDED:
        node->onTouchesAdded(touches, node);
        break;
    case LuaEventNode::REMOVED:
        node->onTouchesRemoved(touches, node);
        break;
    default:
        break;
    }
}

} // namespace

LuaTouchEventManager::LuaTouchEventManager()
{
    _touchableNodes.reserve(kReservedTouchableNodes);
    _touchingTargets.reserve(kReservedTargets);
}

LuaTouchEventManager::~LuaTouchEventManager()
{
    if (sharedManager == this)
        sharedManager = nullptr;
    cleanup();
}

LuaTouchEventManager* LuaTouchEventManager::getInstance()
{
    if (sharedManager != nullptr)
        return sharedManager;
    auto* manager = new (std::nothrow) LuaTouchEventManager();
    if (manager == nullptr)
        return nullptr;
    manager->ignoreAnchorPointForPosition(true);
    manager->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The shared pointer is set after init succeeds, so a failed manager is not handed out and the
    // next call tries again.
    if (!manager->init())
    {
        delete manager;
        return nullptr;
    }
    sharedManager = manager;
    return sharedManager;
}

LuaTouchEventManager* LuaTouchEventManager::getInstanceIfExists()
{
    return sharedManager;
}

void LuaTouchEventManager::destroyInstance()
{
    if (sharedManager == nullptr)
        return;
    // The pointer is cleared before the release, so code running during the destruction finds no
    // manager and callers further up can see that it is gone.
    LuaTouchEventManager* manager = sharedManager;
    sharedManager = nullptr;
    manager->release();
}

bool LuaTouchEventManager::init()
{
    // Served by the dispatcher although it is in no scene.
    _running = true;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string LuaTouchEventManager::getDescription() const
{
    return "<LuaTouchEventManager | tag = " + std::to_string(getTag()) + ">";
}

void LuaTouchEventManager::cleanup()
{
    _nodePriority.clear();
    _eventNodeByNodeId.clear();
    _touchableNodes.clear();
    _touchingTargets.clear();
    if (_touchListener != nullptr)
    {
        // The listener's callbacks hold a bare `this`, so it must leave the dispatcher before the
        // manager is freed.
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    _touchListenerActive = false;
    _running = false;
}

void LuaTouchEventManager::addTouchableNode(LuaEventNode* eventNode)
{
    // Hit testing needs the scene node, and an event node listed twice would be tried twice for
    // the same touch.
    if (eventNode == nullptr || eventNode->getNode() == nullptr
        || _touchableNodes.contains(eventNode))
        return;
    _touchableNodes.pushBack(eventNode);
    _eventNodeByNodeId.emplace(eventNode->getNodeID(), eventNode);
    if (!_touchListenerActive)
        createTouchListener();
}

void LuaTouchEventManager::createTouchListener()
{
    if (_touchListener == nullptr)
    {
        _touchListener = EventListenerTouchAllAtOnce::create();
        _touchListener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event* event) {
            onTouchesBegan(touches, event);
        };
        _touchListener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event* event) {
            onTouchesMoved(touches, event);
        };
        _touchListener->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event* event) {
            onTouchesEnded(touches, event);
        };
        _touchListener->onTouchesCancelled = [this](const std::vector<Touch*>& touches,
                                                    Event* event) {
            onTouchesCancelled(touches, event);
        };
        _eventDispatcher->addEventListenerWithFixedPriority(_touchListener, kListenerPriority);
    }
    _touchListenerActive = true;
}

void LuaTouchEventManager::removeTouchableNode(LuaEventNode* eventNode)
{
    // During a dispatch a removal is ignored here, since it could end the manager under the
    // running handlers. The sweep afterwards takes out the nodes whose touch is disabled by then.
    if (_dispatching || eventNode == nullptr)
        return;
    const ssize_t index = _touchableNodes.getIndex(eventNode);
    if (index < 0)
        return;
    // The map entry goes first: it needs the node's id, and the list may hold the last reference
    // to the node.
    auto byId = _eventNodeByNodeId.find(eventNode->getNodeID());
    if (byId != _eventNodeByNodeId.end() && byId->second == eventNode)
        _eventNodeByNodeId.erase(byId);
    _touchableNodes.erase(index);
    if (_touchableNodes.empty() && _touchListenerActive)
    {
        _touchListenerActive = false;
        // This may delete the manager, so no member may be read after it.
        destroyInstance();
    }
}

void LuaTouchEventManager::cleanDisabledNode()
{
    std::vector<LuaEventNode*> disabled;
    for (LuaEventNode* eventNode : _touchableNodes)
    {
        if (!eventNode->isTouchEnabled())
            disabled.push_back(eventNode);
    }
    // Each removal may be the last one, which deletes this manager.
    for (LuaEventNode* eventNode : disabled)
    {
        if (sharedManager != this)
            return;
        removeTouchableNode(eventNode);
    }
}

// Runs the dispatch with removals held back, then sweeps out disabled nodes. False means that the
// sweep gave up this manager, and the caller must then return without touching a member.
template <class Dispatch>
bool LuaTouchEventManager::dispatchGuarded(Dispatch dispatch)
{
    _dispatching = true;
    dispatch();
    // The flag must be down before the sweep, or removeTouchableNode would ignore its requests.
    _dispatching = false;
    cleanDisabledNode();
    return sharedManager == this;
}

// ---- ordering ----------------------------------------------------------------------------------

void LuaTouchEventManager::sortAllTouchableNodes()
{
    if (_touchableNodes.empty())
        return;
    _priorityCounter = 0;
    _nodePriority.clear();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return;
    visitTarget(scene, true);

    auto rank = [this](LuaEventNode* eventNode) {
        // Ranks start at 1, so a node not found in the running scene gets 0 and sorts behind the
        // ranked ones.
        auto found = _nodePriority.find(eventNode->getNodeID());
        return found == _nodePriority.end() ? 0 : found->second;
    };
    std::vector<LuaEventNode*> sorted(_touchableNodes.begin(), _touchableNodes.end());
    // The highest rank is drawn last and lies in front, so it comes first. Nodes drawn A, B, C at
    // global Z 0 rank 1, 2, 3 and are tried as C, B, A; with A at global Z 1 the order is A, C, B.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&rank](LuaEventNode* a, LuaEventNode* b) { return rank(a) > rank(b); });
    // Same objects, new order: no retain count changes.
    std::copy(sorted.begin(), sorted.end(), _touchableNodes.begin());
}

void LuaTouchEventManager::appendIfTouchable(Node* node)
{
    if (_eventNodeByNodeId.count(node->getObjectId()) != 0)
        _nodesByGlobalZ[node->getGlobalZOrder()].push_back(node);
}

void LuaTouchEventManager::visitTarget(Node* node, bool isRoot)
{
    const Vector<Node*>& children = node->getChildren();
    ssize_t next = 0;
    // Children behind the node are drawn first, then the node, then the rest.
    while (next < children.size() && children.at(next) != nullptr
           && children.at(next)->getLocalZOrder() < 0)
    {
        visitTarget(children.at(next), false);
        ++next;
    }
    appendIfTouchable(node);
    // Goes on where the first loop stopped: children at local Z -2, -1, 0 and 3 are visited as -2,
    // -1, the node itself, 0, 3.
    for (; next < children.size(); ++next)
    {
        if (children.at(next) != nullptr)
            visitTarget(children.at(next), false);
    }

    // Ranks can be given only when the whole tree has been collected, so the inner calls stop
    // here.
    if (!isRoot)
        return;
    // The map keeps its keys ascending: ranks follow global Z, then drawing order within one.
    for (auto& [globalZ, nodes] : _nodesByGlobalZ)
    {
        for (Node* ranked : nodes)
            _nodePriority[ranked->getObjectId()] = ++_priorityCounter;
    }
    // Emptied for the next sort, which would otherwise rank these node pointers again.
    _nodesByGlobalZ.clear();
}

// ---- the start of a sequence -------------------------------------------------------------------

bool LuaTouchEventManager::isEligible(LuaEventNode* eventNode)
{
    // The ancestors count too: a hidden panel, or one with capture disabled, keeps the touchable
    // nodes inside it from starting.
    for (LuaEventNode* step = eventNode; step != nullptr; step = step->getParent())
    {
        if (!step->isRunning() || !step->isVisible() || !step->isTouchCaptureEnabled())
            return false;
    }
    return true;
}

LuaTouchTargetNode* LuaTouchEventManager::hitTarget(LuaEventNode* eventNode,
                                                    const std::vector<Touch*>& touches)
{
    const Rect box = utils::getCascadeBoundingBox(eventNode->getNode());
    for (Touch* touch : touches)
    {
        if (box.containsPoint(touch->getLocation()))
        {
            LuaTouchTargetNode* target = LuaTouchTargetNode::create(eventNode);
            // In mode 1 the target is tied to the first touch found inside the box, and findTouch
            // picks that one out later. In other modes one hit is enough, and the target gets the
            // whole group, touches outside the box included.
            if (eventNode->getTouchMode() == 1)
                target->setTouchId(touch->getID());
            return target;
        }
    }
    return nullptr;
}

bool LuaTouchEventManager::beginTarget(LuaTouchTargetNode* target,
                                       const std::vector<Touch*>& touches)
{
    LuaEventNode* eventNode = target->getNode();
    const std::vector<LuaEventNode*> path = capturePath(eventNode);
    if (target->getTouchMode() == 1)
    {
        Touch* touch = target->findTouch(touches);
        for (auto step = path.rbegin(); step != path.rend(); ++step)
        {
            // A false from an ancestor, or from the node's own capture handler, ends the attempt
            // before onTouchBegan. The target is then not recorded and gets no later events.
            if (!(*step)->onTouchCaptureBegan(touch, eventNode))
                return false;
        }
        return eventNode->onTouchBegan(touch, eventNode);
    }
    // The handlers have no veto in this mode: after a hit the target is always accepted.
    for (auto step = path.rbegin(); step != path.rend(); ++step)
        (*step)->onTouchesCaptureBegan(touches, eventNode);
    eventNode->onTouchesBegan(touches, eventNode);
    return true;
}

void LuaTouchEventManager::onTouchesBegan(const std::vector<Touch*>& touches, Event* event)
{
    if (!_touchListenerActive || _touchableNodes.empty())
        return;
    for (Touch* touch : touches)
        _activeTouchIds.insert(touch->getID());

    // With targets in place, a new finger joins the running sequence. There is no new sort or hit
    // test, so it cannot start a target of its own.
    if (!_touchingTargets.empty())
    {
        dispatchGuarded([&] { dispatchingTouchEvent(touches, event, LuaEventNode::ADDED); });
        return;
    }

    sortAllTouchableNodes();
    dispatchGuarded([&] {
        // Removals wait for the end of the dispatch, so the registered nodes stay alive; a handler
        // may still register more, which join the next sequence.
        const std::vector<LuaEventNode*> candidates(_touchableNodes.begin(), _touchableNodes.end());
        for (LuaEventNode* eventNode : candidates)
        {
            if (!isEligible(eventNode))
                continue;
            LuaTouchTargetNode* target = hitTarget(eventNode, touches);
            if (target == nullptr || !beginTarget(target, touches))
                continue;
            // Reached when the begin handlers accepted, so a swallowing node blocks those behind
            // it only if it takes the touch; one that refuses lets them be tried.
            _touchingTargets.pushBack(target);
            if (eventNode->isTouchSwallowEnabled())
                break;
        }
    });
}

// ---- later events ------------------------------------------------------------------------------

void LuaTouchEventManager::dispatchToTarget(LuaTouchTargetNode* target,
                                            const std::vector<Touch*>& touches, int eventCode,
                                            bool* removeTarget)
{
    LuaEventNode* eventNode = target->getNode();
    // A node that no longer runs gets no more handler calls, and its target leaves the sequence.
    if (!eventNode->isRunning())
    {
        *removeTarget = true;
        return;
    }
    const std::vector<LuaEventNode*> path = capturePath(eventNode);
    if (target->getTouchMode() == 1)
    {
        Touch* touch = target->findTouch(touches);
        // A null touch means that the event concerns other fingers. ADDED is skipped because this
        // target keeps to the finger it began with.
        if (touch == nullptr || eventCode == LuaEventNode::ADDED)
            return;
        // Example with fingers 0 and 1 down and a target tied to 0: lifting 0 sends REMOVED, the
        // handlers hear an end and the target is dropped. Lifting 1 first does not reach this
        // point.
        for (auto step = path.rbegin(); step != path.rend(); ++step)
            captureOneTouch(*step, eventCode, touch, eventNode);
        targetOneTouch(eventNode, eventCode, touch);
        *removeTarget = eventCode == LuaEventNode::REMOVED;
        return;
    }
    for (auto step = path.rbegin(); step != path.rend(); ++step)
        captureAllTouches(*step, eventCode, touches, eventNode);
    targetAllTouches(eventNode, eventCode, touches);
}

void LuaTouchEventManager::dispatchingTouchEvent(const std::vector<Touch*>& touches, Event*,
                                                 int eventCode)
{
    for (ssize_t i = 0; i < _touchingTargets.size();)
    {
        // Held across the handlers, which may end the sequence under it.
        LuaTouchTargetNode* target = _touchingTargets.at(i);
        target->retain();
        bool removeTarget = false;
        dispatchToTarget(target, touches, eventCode, &removeTarget);
        // The position is looked up again because handlers may have changed the list. After an
        // erase the next target slides into slot i, so i stays.
        const ssize_t index = _touchingTargets.getIndex(target);
        if (removeTarget && index >= 0)
            _touchingTargets.erase(index);
        else
            ++i;
        target->release();
    }
}

void LuaTouchEventManager::onTouchesMoved(const std::vector<Touch*>& touches, Event* event)
{
    dispatchGuarded([&] { dispatchingTouchEvent(touches, event, LuaEventNode::MOVED); });
}

void LuaTouchEventManager::onTouchesEnded(const std::vector<Touch*>& touches, Event* event)
{
    // Lifted fingers are taken out before the dispatch, so the set holds those still down. With 0
    // and 1 active, lifting 1 sends REMOVED, and lifting 0 afterwards sends ENDED.
    for (Touch* touch : touches)
        _activeTouchIds.erase(touch->getID());
    const bool sequenceEnds = _activeTouchIds.empty();
    const bool alive = dispatchGuarded([&] {
        dispatchingTouchEvent(touches, event,
                              sequenceEnds ? LuaEventNode::ENDED : LuaEventNode::REMOVED);
    });
    if (alive && sequenceEnds)
        _touchingTargets.clear();
}

void LuaTouchEventManager::onTouchesCancelled(const std::vector<Touch*>& touches, Event* event)
{
    // A cancel ends the whole sequence even when it lists only some of the fingers: targets and
    // ids are both emptied, and the next touch starts afresh.
    if (dispatchGuarded([&] { dispatchingTouchEvent(touches, event, LuaEventNode::CANCELLED); }))
    {
        _touchingTargets.clear();
        _activeTouchIds.clear();
    }
}

} // namespace kite
