#pragma once

#include "kite/runtime/Vector.h"
#include "kite/scene/Node.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace kite {

class Event;
class EventListenerTouchAllAtOnce;
class LuaEventNode;
class LuaTouchTargetNode;
class Touch;

// Delivers touches to the nodes scripts made touchable. At the start of each touch sequence it
// ranks those nodes by drawing order, runs a capturing pass from the outermost touchable ancestor
// down to each node under the finger, and lets the node claim the touch; every later move, end or
// cancel of the sequence goes to the nodes that claimed it. A node that swallows hides the nodes
// below it. It lives while nodes are registered and is never part of a scene.
class LuaTouchEventManager : public Node
{
public:
    static LuaTouchEventManager* getInstance();
    // The manager if one exists, without making one.
    static LuaTouchEventManager* getInstanceIfExists();
    // Deletes the manager and its listener; a later registration makes a fresh one.
    static void destroyInstance();

    std::string getDescription() const override;
    void cleanup() override;
    bool init() override;

    void addTouchableNode(LuaEventNode* eventNode);
    // Deferred while touches are being dispatched: `cleanDisabledNode` applies it afterwards.
    void removeTouchableNode(LuaEventNode* eventNode);
    // Drops every registered node whose touch is off. May delete the manager.
    void cleanDisabledNode();

    void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

private:
    LuaTouchEventManager();
    ~LuaTouchEventManager() override;

    void createTouchListener();
    void sortAllTouchableNodes();
    void visitTarget(Node* node, bool isRoot);
    void appendIfTouchable(Node* node);
    bool isEligible(LuaEventNode* eventNode);
    // Claims the first touch of the list inside the node's box, or null when none is.
    LuaTouchTargetNode* hitTarget(LuaEventNode* eventNode, const std::vector<Touch*>& touches);
    // Runs capturing and targeting began for a new target; true when it kept the target.
    bool beginTarget(LuaTouchTargetNode* target, const std::vector<Touch*>& touches);
    void dispatchingTouchEvent(const std::vector<Touch*>& touches, Event* event, int eventCode);
    void dispatchToTarget(LuaTouchTargetNode* target, const std::vector<Touch*>& touches,
                          int eventCode, bool* removeTarget);
    // Runs `dispatch` with the dispatching mark set, then drops nodes disabled meanwhile.
    // True when the manager still exists afterwards.
    template <class Dispatch>
    bool dispatchGuarded(Dispatch dispatch);

    std::set<int> _activeTouchIds;
    Vector<LuaEventNode*> _touchableNodes;
    Vector<LuaTouchTargetNode*> _touchingTargets;
    bool _touchListenerActive = false;
    EventListenerTouchAllAtOnce* _touchListener = nullptr;
    std::unordered_map<unsigned int, LuaEventNode*> _eventNodeByNodeId;
    std::unordered_map<unsigned int, int> _nodePriority;
    std::map<float, std::vector<Node*>> _nodesByGlobalZ;
    int _priorityCounter = 0;
    bool _dispatching = false;
};

} // namespace kite
