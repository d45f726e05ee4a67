/*
 * Keeps one event node per scene node in an owning vector, with a map from the scene node's object
 * id to the same pointer for quick lookup. Both containers have to change together: creation adds
 * to both, and removal erases the map entry first, because leaving the vector may free the event
 * node. The registry is made on first demand and gives up its own reference once the vector is
 * empty. A registry pointer must therefore not be used after a removal.
 */
#include "kite/scripting/lua-bindings/manual/LuaNodeManager.h"

#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaEventNode.h"

#include <new>

namespace kite {

namespace {

// Scripts reach a handful of touchable nodes; the list is sized so that adding them never moves it.
constexpr ssize_t kReservedEventNodes = 100;

LuaNodeManager* sharedRegistry = nullptr;

} // namespace

LuaNodeManager::LuaNodeManager()
{
    _eventNodes.reserve(kReservedEventNodes);
}

LuaNodeManager::~LuaNodeManager()
{
    if (sharedRegistry == this)
        sharedRegistry = nullptr;
}

LuaNodeManager* LuaNodeManager::getInstance()
{
    if (sharedRegistry == nullptr)
        sharedRegistry = new (std::nothrow) LuaNodeManager();
    return sharedRegistry;
}

LuaNodeManager* LuaNodeManager::getInstanceIfExists()
{
    return sharedRegistry;
}

void LuaNodeManager::destroyInstance()
{
    if (sharedRegistry == nullptr)
        return;
    for (LuaEventNode* eventNode : sharedRegistry->_eventNodes)
        eventNode->detachNode();
    LuaNodeManager* registry = sharedRegistry;
    // Cleared before the release, so that code running during the destruction finds no registry
    // rather than a dying one.
    sharedRegistry = nullptr;
    registry->release();
}

LuaEventNode* LuaNodeManager::findByNodeId(unsigned int nodeId) const
{
    auto found = _eventNodeByNodeId.find(nodeId);
    return found == _eventNodeByNodeId.end() ? nullptr : found->second;
}

LuaEventNode* LuaNodeManager::getLuaNodeByNode(Node* node, bool create)
{
    if (node == nullptr)
        return nullptr;
    if (LuaEventNode* found = findByNodeId(node->getObjectId()))
        return found;
    if (!create)
        return nullptr;
    LuaEventNode* eventNode = LuaEventNode::create(node);
    _eventNodes.pushBack(eventNode);
    _eventNodeByNodeId.emplace(eventNode->getNodeID(), eventNode);
    return eventNode;
}

void LuaNodeManager::removeLuaNode(LuaEventNode* eventNode)
{
    const ssize_t index = _eventNodes.getIndex(eventNode);
    if (index < 0)
        return;
    auto byId = _eventNodeByNodeId.find(eventNode->getNodeID());
    // The entry goes only while it still points to this event node; another one registered under
    // the same id keeps its place.
    if (byId != _eventNodeByNodeId.end() && byId->second == eventNode)
        _eventNodeByNodeId.erase(byId);
    // Releases the event node: nothing of it is read after this.
    _eventNodes.erase(index);
    if (_eventNodes.empty())
    {
        // The release may delete this object, so it comes last and no member is touched after it.
        sharedRegistry = nullptr;
        release();
    }
}

void LuaNodeManager::forgetNode(unsigned int nodeId)
{
    if (sharedRegistry == nullptr)
        return;
    LuaEventNode* eventNode = sharedRegistry->findByNodeId(nodeId);
    if (eventNode == nullptr)
        return;
    // Kept alive across the removals, which release it from the manager and the registry.
    eventNode->retain();
    eventNode->setTouchEnabled(false);
    eventNode->detachNode();
    sharedRegistry->removeLuaNode(eventNode);
    eventNode->release();
}

} // namespace kite
