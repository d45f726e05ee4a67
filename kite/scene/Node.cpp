#include "kite/scene/Node.h"

#include <algorithm>

namespace kite {

namespace {
unsigned int s_globalOrderOfArrival = 0;
}

Node* Node::create()
{
    Node* node = new Node();
    node->autorelease();
    return node;
}

Node::~Node()
{
    for (Node* child : _children)
        child->_parent = nullptr;
}

void Node::onEnter()
{
    _running = true;
    for (Node* child : _children)
        child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    for (Node* child : _children)
        child->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    _running = false;
    for (Node* child : _children)
        child->onExit();
}

void Node::onExitTransitionDidStart()
{
    for (Node* child : _children)
        child->onExitTransitionDidStart();
}

void Node::cleanup()
{
    for (Node* child : _children)
        child->cleanup();
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    sortAllChildren();
    for (Node* child : _children)
        child->visit(renderer, parentTransform, parentFlags);
}

void Node::addChild(Node* child, int localZOrder)
{
    _children.pushBack(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++s_globalOrderOfArrival;
    _reorderChildDirty = true;
    if (_running)
        child->onEnter();
}

void Node::removeChild(Node* child)
{
    if (child->_parent != this)
        return;
    if (_running)
        child->onExit();
    child->_parent = nullptr;
    _children.eraseObject(child);
}

void Node::sortAllChildren()
{
    if (!_reorderChildDirty)
        return;
    std::stable_sort(_children.begin(), _children.end(), [](Node* a, Node* b) {
        return a->_localZOrder < b->_localZOrder ||
               (a->_localZOrder == b->_localZOrder && a->_orderOfArrival < b->_orderOfArrival);
    });
    _reorderChildDirty = false;
}

void Node::setLocalZOrder(int localZOrder)
{
    if (_localZOrder == localZOrder)
        return;
    _localZOrder = localZOrder;
    if (_parent)
        _parent->_reorderChildDirty = true;
}

void Node::setGlobalZOrder(float globalZOrder)
{
    _globalZOrder = globalZOrder;
}

} // namespace kite
