/*
 * Keeps the tree structure of the scene graph: who is whose child, in what order siblings stand,
 * and how nodes are found, added and taken out. Additions go through addChildHelper, which checks
 * the child, links it into the list and leaves entering, physics and cascaded colour to
 * finishAddingChild. Removals go through detachChild, which runs the exit calls while the child
 * still knows its parent. Sorting is lazy: adding or reordering stamps the child from one counter
 * shared by the nodes and marks the list, and sortAllChildren does the work later. Exit handlers
 * may change the tree while it is being changed, so the removal code looks at the list afresh
 * after calling them.
 */
#include "kite/scene/Node.h"

#include "kite/scene/ActionManager.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/render/GLProgramState.h"
#include "kite/events/ComponentContainer.h"
#include "kite/scene/NodeServices.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/NodeHooks.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scene/Scene.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace kite {

int Node::s_globalOrderOfArrival = 1;

namespace {

// The dispatcher and component container sit below nodes; they ask about them through these.
class SceneNodeHooks final : public NodeHooks
{
public:
    // The implicit upcasts need the complete Scene and Node types, which is why this class lives
    // beside Node.
    Node* asNode(Scene* scene) const override { return scene; }
    Ref* asRef(Node* node) const override { return node; }
    const Vector<Node*>& children(Node* node) const override { return node->getChildren(); }
    const Vector<Node*>& sortedChildren(Node* node) const override
    {
        // Sorts first, so the caller sees siblings in their final order even when a reorder is
        // still pending. The result is the node's own list, not a copy.
        node->sortAllChildren();
        return node->getChildren();
    }
    int localZOrder(const Node* node) const override { return node->getLocalZOrder(); }
    float globalZOrder(const Node* node) const override { return node->getGlobalZOrder(); }
    bool isRunning(const Node* node) const override { return node->isRunning(); }
    void unscheduleUpdate(Node* node) const override { node->unscheduleUpdate(); }
};

const SceneNodeHooks sceneNodeHooks;
// Runs during static initialisation, after sceneNodeHooks because that is defined first in this
// file. The comma expression exists to give the call a value to initialise with. The hooks object
// has static storage, so the installed pointer stays valid while the program runs.
const bool sceneNodeHooksInstalled = (NodeHooks::install(&sceneNodeHooks), true);

size_t hashName(const std::string& name)
{
    return std::hash<std::string>()(name);
}

// A name pattern split into its levels, each compiled once before the search starts.
using LevelPatterns = std::vector<std::regex>;

// Runs the level search: the children of `node` matching the first level, then, for each of them,
// the remaining levels. True once the callback has asked to stop.
bool searchLevels(const Node* node, const LevelPatterns& levels, size_t level,
                  const std::function<bool(Node*)>& callback)
{
    const Vector<Node*>& children = node->getChildren();
    for (ssize_t i = 0; i < children.size(); ++i)
    {
        Node* child = children.at(i);
        // regex_match needs the whole name to match: the level "a" finds "a" but not "ab".
        if (!std::regex_match(child->getName(), levels[level]))
            continue;
        // For "a/b", level 0 selects the children matching "a" and recurses; level 1 is the last,
        // so their children matching "b" go to the callback.
        bool finished = level + 1 < levels.size() ? searchLevels(child, levels, level + 1, callback)
                                                  : callback(child);
        if (finished)
            return true;
    }
    return false;
}

bool searchRecursively(const Node* node, const LevelPatterns& levels,
                       const std::function<bool(Node*)>& callback)
{
    // The whole pattern is tried from this node, then from each descendant in turn. A match lies a
    // fixed number of levels below its starting node, so no node is reported twice in an unchanged
    // tree.
    if (searchLevels(node, levels, 0, callback))
        return true;
    const Vector<Node*>& children = node->getChildren();
    for (ssize_t i = 0; i < children.size(); ++i)
    {
        if (searchRecursively(children.at(i), levels, callback))
            return true;
    }
    return false;
}

// False, with a log line, when a level is not a valid regular expression.
bool compileLevels(const std::string& pattern, LevelPatterns& levels)
{
    // "a/b" gives "a" from position 0, then "b" from position 2. A pattern without a slash still
    // gives one level, so a successful call never leaves the list empty and searchLevels can read
    // level 0.
    size_t start = 0;
    while (true)
    {
        size_t slash = pattern.find('/', start);
        std::string level =
            pattern.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        try
        {
            levels.emplace_back(level, std::regex::ECMAScript);
        }
        catch (const std::regex_error& error)
        {
            log("Node: enumerateChildren: \"%s\" is not a valid name pattern (%s)", pattern.c_str(),
                error.what());
            return false;
        }
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

} // namespace

Node::Node()
    : Node(NodeServices::get())
{
}

Node::Node(const NodeServices& services)
    : _sceneSwitch(services.sceneSwitch)
    , _glViewHolder(services.glViewHolder)
    , _scheduler(services.scheduler)
    , _actionManager(services.actionManager)
    , _eventDispatcher(services.eventDispatcher)
{
    // The node holds a reference to each of these three services until its destructor releases
    // them. The scene switch and the view holder are plain pointers.
    _scheduler->retain();
    _actionManager->retain();
    _eventDispatcher->retain();
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    _scriptType = engine ? static_cast<int>(engine->getScriptType()) : 0;
}

Node* Node::create()
{
    auto* node = new Node();
    if (!node->init())
    {
        delete node;
        return nullptr;
    }
    // Hands the creation reference to the autorelease pool: a caller that wants to keep the node
    // must retain it or add it to a parent.
    node->autorelease();
    return node;
}

Node::~Node()
{
    if (_updateScriptHandler)
    {
        if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine())
            engine->removeScriptHandler(_updateScriptHandler);
    }
    if (_userObject)
        _userObject->release();
    if (_glProgramState)
        _glProgramState->release();

    // A child someone else still retains outlives this node. Without this it would keep a dangling
    // parent pointer, and addChild would refuse it anywhere else.
    for (Node* child : _children)
    {
        child->_parent = nullptr;
        child->_inChildrenList = false;
    }

    // Components leave through the node before their container is deleted.
    removeAllComponents();
    delete _componentContainer;

    setPhysicsBody(nullptr);

    // The node is unregistered from each service before its reference is dropped, since that
    // reference may be the last one.
    _actionManager->removeAllActionsFromTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    _actionManager->release();
    _scheduler->release();

    _eventDispatcher->removeEventListenersForTarget(this, false);
    _eventDispatcher->release();
}

std::string Node::getDescription() const
{
    return "<Node | Tag = " + std::to_string(_tag);
}

// ---- orders ----------------------------------------------------------------------------------

void Node::setLocalZOrder(int localZOrder)
{
    // Setting the same order again changes nothing, so the node also keeps its place among
    // siblings of equal order.
    if (_localZOrder == localZOrder)
        return;
    _localZOrder = localZOrder;
    if (_parent)
        _parent->reorderChild(this, localZOrder);
    _eventDispatcher->setDirtyForNode(this);
}

void Node::setGlobalZOrder(float globalZOrder)
{
    if (_globalZOrder == globalZOrder)
        return;
    _globalZOrder = globalZOrder;
    _eventDispatcher->setDirtyForNode(this);
}

bool Node::isBefore(const Node* a, const Node* b)
{
    int zA = a->getLocalZOrder();
    int zB = b->getLocalZOrder();
    // With equal Z orders the earlier stamp wins: stamps 5 and 7 at Z 0 put 5 first. Distinct
    // stamps matter because std::sort does not keep the order of equal elements.
    return zA < zB || (zA == zB && a->_orderOfArrival < b->_orderOfArrival);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child)
    {
        log("Node: reorderChild: the child is null");
        return;
    }
    _reorderChildDirty = true;
    // The fresh stamp moves the child behind its siblings of the same Z order, even if its own Z
    // order did not change.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_localZOrder = localZOrder;
}

void Node::sortAllChildren()
{
    if (!_reorderChildDirty)
        return;
    std::sort(_children.begin(), _children.end(), isBefore);
    _reorderChildDirty = false;
}

// ---- children --------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    if (!child)
    {
        log("Node: addChild: the child is null");
        return;
    }
    addChild(child, child->_localZOrder, child->_name);
}

void Node::addChild(Node* child, int localZOrder)
{
    if (!child)
    {
        log("Node: addChild: the child is null");
        return;
    }
    addChild(child, localZOrder, child->_name);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // The empty name is ignored because setTag is true; the child keeps the name it has.
    addChildHelper(child, localZOrder, tag, std::string(), true);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    // The tag 0 is ignored here, and the child keeps its own tag.
    addChildHelper(child, localZOrder, 0, name, false);
}

void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name,
                          bool setTag)
{
    // The check comes before any change, so a refused child leaves both nodes as they were.
    if (!canAdopt(child, "Node: addChild"))
        return;

    if (_children.empty())
        _children.reserve(4);
    _transformUpdated = true;
    _reorderChildDirty = true;
    _children.pushBack(child);
    child->_inChildrenList = true;
    // Written straight to the field: the list is already marked for sorting and the stamp follows
    // below, so setLocalZOrder would add nothing to the placing.
    child->_localZOrder = localZOrder;

    if (setTag)
        child->setTag(tag);
    else
        child->setName(name);
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);

    finishAddingChild(child);
}

void Node::finishAddingChild(Node* child)
{
    Scene* scene = getScene();
    if (scene && scene->getPhysicsWorld())
        scene->addChildToPhysicsWorld(child);

    if (_running)
    {
        // The child catches up with a parent that already runs. While the parent's transition is
        // unfinished, it gets onEnter alone here.
        child->onEnter();
        if (_isTransitionFinished)
            child->onEnterTransitionDidFinish();
    }

    if (_cascadeColorEnabled)
        cascadeColorIntoAdded(child);
    if (_cascadeOpacityEnabled)
        cascadeOpacityIntoAdded(child);
}

// A child in two lists, a node inside its own subtree, or a tree too deep to walk would corrupt
// the tree or overflow the stack.
const char* Node::adoptionRefusal(const Node* child) const
{
    if (!child)
        return "the child is null";
    // Both are tested because setParent can clear the parent field while a list still holds the
    // node.
    if (child->_parent || child->_inChildrenList)
        return "the child already has a parent; remove it from that parent first";
    // Counts this node and its ancestors, so a root gives 1. At depth 1000 a child of height 24
    // makes 1024 levels and is accepted; height 25 is refused. The walk up doubles as the test for
    // a cycle.
    int depth = 0;
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->_parent)
    {
        if (ancestor == child)
            return "a node cannot be added to itself or to one of its descendants";
        ++depth;
    }
    // The child's subtree is walked only when the depth alone leaves room.
    if (depth >= MAX_TREE_DEPTH || depth + subtreeHeight(child) > MAX_TREE_DEPTH)
    {
        // Static, so the pointer returned from c_str stays valid after the call.
        static const std::string tooDeep =
            "the tree would be more than " + std::to_string(MAX_TREE_DEPTH) + " levels deep";
        return tooDeep.c_str();
    }
    return nullptr;
}

bool Node::canAdopt(const Node* child, const char* operation) const
{
    const char* refusal = adoptionRefusal(child);
    if (refusal)
        log("%s: %s", operation, refusal);
    return !refusal;
}

int Node::subtreeHeight(const Node* node)
{
    // A leaf has height 1. The recursion is bounded because adoption keeps trees within
    // MAX_TREE_DEPTH.
    int below = 0;
    for (const Node* child : node->_children)
        below = std::max(below, subtreeHeight(child));
    return below + 1;
}

Node* Node::getChildByTag(int tag) const
{
    // With duplicate tags the first in the list's current order wins, and that order may be
    // unsorted while a reorder is pending.
    for (Node* child : _children)
    {
        if (child->_tag == tag)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    size_t hash = hashName(name);
    for (Node* child : _children)
    {
        // The hash rules out most names cheaply; the string comparison then settles collisions.
        if (child->_hashOfName == hash && child->_name == name)
            return child;
    }
    return nullptr;
}

void Node::enumerateChildren(const std::string& name,
                             const std::function<bool(Node*)>& callback) const
{
    if (!callback)
    {
        log("Node: enumerateChildren: the callback is empty");
        return;
    }

    // "//b/.." loses its slashes to become "b/..", then turns into "[[:alnum:]]+/b", searched from
    // every depth.
    std::string pattern = name;
    size_t length = name.length();
    bool recursive = false;
    if (length > 2 && name.compare(0, 2, "//") == 0)
    {
        recursive = true;
        // This can leave fewer than three characters: "//ab" is 4 long but leaves 2, and
        // subtracting 3 from that would wrap around. Hence the test below checks the pattern's own
        // length too.
        pattern = pattern.substr(2);
    }
    // "x/.." starts one level higher: any alphanumeric child, then x below it.
    if (length > 3 && pattern.length() >= 3 && pattern.compare(pattern.length() - 3, 3, "/..") == 0)
        pattern = "[[:alnum:]]+/" + pattern.substr(0, pattern.length() - 3);

    // All levels compile before the search, so an invalid later level means no callback at all
    // rather than a partial result.
    LevelPatterns levels;
    if (!compileLevels(pattern, levels))
        return;
    if (recursive)
        searchRecursively(this, levels, callback);
    else
        searchLevels(this, levels, 0, callback);
}

void Node::setParent(Node* parent)
{
    // Changes the link alone: no reference is taken and no children list is touched. The matrices
    // are marked because the node now stands in another space.
    _parent = parent;
    _transformUpdated = true;
    _transformDirty = true;
    _inverseDirty = true;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent may hold the last reference, so this node may be gone when the call returns;
    // nothing may touch it afterwards.
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (_children.empty() || !_children.contains(child))
        return;
    // An exit handler may remove the child itself: it must outlive its own detaching, which is
    // not begun again.
    child->retain();
    if (!child->_detaching)
        detachChild(child, cleanup);
    // The exit calls may have moved the child already; erase it where it is now.
    ssize_t index = _children.getIndex(child);
    // The index is -1 when an exit handler removed the child through a nested call, which skipped
    // the detaching but did the erasing.
    if (index != -1)
    {
        child->_inChildrenList = false;
        _children.erase(index);
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

// Exit handlers may remove children, all of them even, or add some while the list is walked: each
// pass walks a copy, which keeps its children alive, and detaches those still attached here.
void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    bool detachedAny = true;
    while (detachedAny)
    {
        detachedAny = false;
        const Vector<Node*> children = _children;
        for (Node* child : children)
        {
            // Children detached in an earlier pass stay in the list with a null parent and are
            // skipped, so the loop ends once a pass finds nothing new. A child an outer call is
            // already detaching is left to that call.
            if (child->_parent != this || child->_detaching)
                continue;
            detachChild(child, cleanup);
            detachedAny = true;
        }
    }
    // Flags are cleared before the list, since clearing drops references and may destroy the
    // children.
    for (Node* child : _children)
        child->_inChildrenList = false;
    _children.clear();
}

void Node::detachChild(Node* child, bool cleanup)
{
    // The exit calls, physics removal and cleanup run while the parent link still stands, so
    // handlers can reach the parent and the scene. Clearing the link earlier would make getScene
    // return null for them.
    child->_detaching = true;
    if (_running)
    {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    child->removeFromPhysicsWorld();
    if (cleanup)
        child->cleanup();
    child->setParent(nullptr);
    child->_detaching = false;
}

Scene* Node::getScene() const
{
    if (!_parent)
        return nullptr;
    const Node* root = _parent;
    while (root->_parent)
        root = root->_parent;
    // A tree whose root is not a Scene gives null as well.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ---- identification and user data -----------------------------------------------------------

void Node::setName(const std::string& name)
{
    // Name and hash must change together, because getChildByName compares the hash first and would
    // miss a node whose hash is stale.
    _name = name;
    _hashOfName = hashName(name);
}

void Node::setUserObject(Ref* userObject)
{
    assignRetained(_userObject, userObject);
}

// ---- shader program -------------------------------------------------------------------------

void Node::setGLProgramState(GLProgramState* glProgramState)
{
    assignRetained(_glProgramState, glProgramState);
}

// Keeping the current state when it already uses the program keeps its uniform values.
void Node::setGLProgram(GLProgram* glProgram)
{
    // A null program drops any state that has a program, and getGLProgram then returns null.
    if (_glProgramState && _glProgramState->getGLProgram() == glProgram)
        return;
    assignRetained(_glProgramState,
                   glProgram ? GLProgramState::getOrCreateWithGLProgram(glProgram) : nullptr);
}

GLProgram* Node::getGLProgram() const
{
    return _glProgramState ? _glProgramState->getGLProgram() : nullptr;
}

} // namespace kite
