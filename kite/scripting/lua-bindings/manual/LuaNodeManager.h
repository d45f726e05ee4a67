#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"

#include <unordered_map>

namespace kite {

class LuaEventNode;
class Node;

// Finds the script touch settings of a scene node, making them on demand. It lives while it holds
// event nodes: removing the last one deletes it, and the next lookup starts an empty one.
class LuaNodeManager : public Ref
{
public:
    static LuaNodeManager* getInstance();
    // The registry if one exists, without making one.
    static LuaNodeManager* getInstanceIfExists();
    // Deletes the registry with every event node in it, detached from their nodes.
    static void destroyInstance();

    // The event node of `node`, made and kept when there is none and `create` is true.
    LuaEventNode* getLuaNodeByNode(Node* node, bool create);
    // Releases the event node; the registry deletes itself when it was the last one.
    void removeLuaNode(LuaEventNode* eventNode);
    // What `removeTouchEvent` does, for a node that dies with its event node still registered:
    // touch off, node detached, event node removed. Nothing when the node has none.
    static void forgetNode(unsigned int nodeId);

private:
    LuaNodeManager();
    ~LuaNodeManager() override;

    LuaEventNode* findByNodeId(unsigned int nodeId) const;

    Vector<LuaEventNode*> _eventNodes;
    // Lookups run for every ancestor of every touched node: by id they stay constant-time.
    std::unordered_map<unsigned int, LuaEventNode*> _eventNodeByNodeId;
};

} // namespace kite
