/*
 * Keeps a second list of children beside the ordinary one and repeats for it the work a node does
 * for its children. Adding and reordering only mark the list as unsorted; the sort waits until the
 * next visit. A visit sorts both lists and draws them around the node itself, each list split at
 * local Z order 0. Life-cycle, camera mask, colour and opacity calls run the Node version first
 * and then go on to the protected children. Hooks called on a child may change the list, so the
 * loops that run them go by index and read the size again each turn.
 */
#include "kite/scene/ProtectedNode.h"

#include "kite/render/Renderer.h"
#include "kite/scene/VisitModelView.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/runtime/Log.h"

#include <algorithm>

namespace kite {

ProtectedNode* ProtectedNode::create()
{
    auto* node = new ProtectedNode();
    if (!node->init())
    {
        // The node has not reached the autorelease pool yet, so a failed init is undone with a
        // plain delete.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ProtectedNode::~ProtectedNode()
{
    // A protected child kept alive elsewhere (by an action, for one) must not point at a freed parent.
    for (Node* child : _protectedChildren)
        child->setParent(nullptr);
}

// ---- protected children ----------------------------------------------------------------------

void ProtectedNode::addProtectedChild(Node* child)
{
    if (!child)
    {
        log("ProtectedNode: addProtectedChild: the child is null");
        return;
    }
    // Reads the child's own Z order and tag, which is why null has to be turned away before this
    // call.
    addProtectedChild(child, child->getLocalZOrder(), child->getTag());
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder)
{
    if (!child)
    {
        log("ProtectedNode: addProtectedChild: the child is null");
        return;
    }
    addProtectedChild(child, localZOrder, child->getTag());
}

// The other two overloads end here. The child gets its place in the list, its order, tag and
// parent before finishAddingChild runs, so whatever that call triggers finds the child fully
// attached.
void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag)
{
    // The test comes before any change, so after a refusal this list and its dirty flag are as
    // they were.
    if (!canAdopt(child, "ProtectedNode: addProtectedChild"))
        return;

    if (_protectedChildren.empty())
        _protectedChildren.reserve(4);
    // pushBack puts the child last whatever its Z order, so the list has to be sorted before it is
    // next drawn.
    _reorderProtectedChildDirty = true;
    _protectedChildren.pushBack(child);
    child->setLocalZOrder(localZOrder);
    child->setTag(tag);
    child->setParent(this);
    // The number comes from a growing counter, so among children of equal Z order a later one can
    // be told from an earlier one.
    child->setOrderOfArrival(s_globalOrderOfArrival++);

    finishAddingChild(child);
}

// Returns the first match in the list's present order, or null. If several children share a tag, a
// sort can change which one is found.
Node* ProtectedNode::getProtectedChildByTag(int tag)
{
    for (Node* child : _protectedChildren)
    {
        if (child && child->getTag() == tag)
            return child;
    }
    return nullptr;
}

void ProtectedNode::removeProtectedChild(Node* child, bool cleanup)
{
    if (!child)
    {
        log("ProtectedNode: removeProtectedChild: the child is null");
        return;
    }
    // A child that is not in this list, such as an ordinary child, is left alone without a log
    // line.
    if (_protectedChildren.empty() || !_protectedChildren.contains(child))
        return;
    detachProtectedChild(child, cleanup);
    // The exit calls may have moved the child already; erase it where it is now.
    ssize_t index = _protectedChildren.getIndex(child);
    // The index is -1 when an exit or cleanup hook has already taken the child out of the list;
    // there is then nothing left to erase.
    if (index != -1)
        _protectedChildren.erase(index);
}

// Removes at most one child, the first with this tag; a tag that is not found is ignored.
void ProtectedNode::removeProtectedChildByTag(int tag, bool cleanup)
{
    if (Node* child = getProtectedChildByTag(tag))
        removeProtectedChild(child, cleanup);
}

void ProtectedNode::removeAllProtectedChildren()
{
    removeAllProtectedChildrenWithCleanup(true);
}

void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool cleanup)
{
    // Children stay in the list while their hooks run, and the list is emptied in one go
    // afterwards. An iterator could be left dangling if a hook added or removed a child.
    for (ssize_t i = 0; i < _protectedChildren.size(); ++i)
        detachProtectedChild(_protectedChildren.at(i), cleanup);
    _protectedChildren.clear();
}

void ProtectedNode::detachProtectedChild(Node* child, bool cleanup)
{
    // Exit hooks belong to a running node only. They come first, while the child still has its
    // parent and its physics body is still in the world.
    if (_running)
    {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (PhysicsBody* body = child->getPhysicsBody())
        body->removeFromWorld();
    if (cleanup)
        child->cleanup();
    // Comes last, so the exit and cleanup hooks above can still reach the parent.
    child->setParent(nullptr);
}

void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder)
{
    if (!child)
    {
        log("ProtectedNode: reorderProtectedChild: the child is null");
        return;
    }
    // The child stays where it is in the list until the next sort. Its new arrival number makes it
    // the latest among children of equal Z order.
    _reorderProtectedChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->setLocalZOrder(localZOrder);
}

void ProtectedNode::sortAllProtectedChildren()
{
    if (!_reorderProtectedChildDirty)
        return;
    std::sort(_protectedChildren.begin(), _protectedChildren.end(), isBefore);
    _reorderProtectedChildDirty = false;
}

// ---- visit -----------------------------------------------------------------------------------

void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || !isVisitableByVisitingCamera(renderer))
        return;

    uint32_t flags = processParentFlags(parentTransform, parentFlags);

    // The object is named so that it lives until visit returns and covers the drawing of the whole
    // subtree; an unnamed temporary would be destroyed at the end of this statement.
    const VisitModelView modelView(renderer, _modelViewTransform);
    visitChildrenAndSelf(renderer, flags);
}

void ProtectedNode::visitChildrenAndSelf(Renderer* renderer, uint32_t flags)
{
    sortAllChildren();
    sortAllProtectedChildren();
    // i and j remember where each list stopped, so the second pass goes on from there. With
    // ordinary children at Z -1, 0 and 2 and protected ones at -2 and 1, both stop at 1, and the
    // order is: ordinary -1, protected -2, the node, protected 1, ordinary 0 and 2.
    ssize_t i = visitChildren(_children, 0, true, renderer, flags);
    ssize_t j = visitChildren(_protectedChildren, 0, true, renderer, flags);
    draw(renderer, _modelViewTransform, flags);
    visitChildren(_protectedChildren, j, false, renderer, flags);
    visitChildren(_children, i, false, renderer, flags);
}

ssize_t ProtectedNode::visitChildren(const Vector<Node*>& list, ssize_t first, bool behindOnly,
                                     Renderer* renderer, uint32_t flags)
{
    // The count is read again each time because a visit may change the list.
    ssize_t i = first;
    for (; i < list.size(); ++i)
    {
        Node* child = list.at(i);
        // Stopping at the first child at 0 or above is right only because the list was sorted
        // first. Z order 0 counts as in front of the node.
        if (!child || (behindOnly && child->getLocalZOrder() >= 0))
            break;
        child->visit(renderer, _modelViewTransform, flags);
    }
    return i;
}

// ---- life cycle: the node first, then its protected children ----------------------------------

void ProtectedNode::callOnProtectedChildren(void (Node::*call)())
{
    // By index, with the count read each time: a hook may change the list.
    for (ssize_t i = 0; i < _protectedChildren.size(); ++i)
        (_protectedChildren.at(i)->*call)();
}

void ProtectedNode::onEnter()
{
    Node::onEnter();
    callOnProtectedChildren(&Node::onEnter);
}

void ProtectedNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    callOnProtectedChildren(&Node::onEnterTransitionDidFinish);
}

void ProtectedNode::onExitTransitionDidStart()
{
    Node::onExitTransitionDidStart();
    callOnProtectedChildren(&Node::onExitTransitionDidStart);
}

void ProtectedNode::onExit()
{
    Node::onExit();
    callOnProtectedChildren(&Node::onExit);
}

void ProtectedNode::cleanup()
{
    Node::cleanup();
    callOnProtectedChildren(&Node::cleanup);
}

// ---- camera mask, colour and opacity ----------------------------------------------------------

void ProtectedNode::setCameraMask(unsigned short mask, bool applyChildren)
{
    Node::setCameraMask(mask, applyChildren);
    if (!applyChildren)
        return;
    // Passes true on, so the mask reaches the whole subtree under each protected child.
    for (Node* child : _protectedChildren)
        child->setCameraMask(mask, true);
}

void ProtectedNode::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The Node version runs first because the loop hands on _displayedOpacity, the result for this
    // node, and not the parent's value.
    Node::updateDisplayedOpacity(parentOpacity);
    for (Node* child : _protectedChildren)
        child->updateDisplayedOpacity(_displayedOpacity);
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    for (Node* child : _protectedChildren)
        child->updateDisplayedColor(_displayedColor);
}

void ProtectedNode::disableCascadeOpacity()
{
    Node::disableCascadeOpacity();
    // 255 stands for a fully opaque parent, so the children stop being dimmed by this node. A
    // later updateDisplayedOpacity hands them this node's displayed value again.
    for (Node* child : _protectedChildren)
        child->updateDisplayedOpacity(255);
}

void ProtectedNode::disableCascadeColor()
{
    Node::disableCascadeColor();
    // White is the neutral parent colour, the counterpart of 255 for opacity.
    for (Node* child : _protectedChildren)
        child->updateDisplayedColor(Color3B::WHITE);
}

} // namespace kite
