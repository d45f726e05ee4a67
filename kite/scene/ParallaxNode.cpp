/*
 * Places each child so that it seems to scroll at its own fraction of the node's movement. Each
 * child has a record with its ratio and offset; addChild makes it, the remove methods drop it, and
 * visit uses the records to reposition the children whenever the node's summed position has
 * changed.
 */
#include "kite/scene/ParallaxNode.h"

#include "kite/runtime/Log.h"

namespace kite {

PointObject* PointObject::create(const Vec2& ratio, const Vec2& offset)
{
    auto* point = new PointObject(ratio, offset);
    point->autorelease();
    return point;
}

ParallaxNode* ParallaxNode::create()
{
    auto* node = new ParallaxNode();
    if (!node->init())
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Adds up plain positions only; the scale and rotation of ancestors play no part.
Vec2 ParallaxNode::absolutePosition() const
{
    Vec2 position = _position;
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->getParent())
        position += ancestor->getPosition();
    return position;
}

// The negative term cancels the node's own movement, leaving ratio times position plus offset.
// With the node at x = 100, ratio 0.5 and offset 20, the child gets -30 and so appears at 70.
Vec2 ParallaxNode::placement(const PointObject& point, const Vec2& absolute)
{
    return Vec2(-absolute.x + absolute.x * point.getRatio().x + point.getOffset().x,
                -absolute.y + absolute.y * point.getRatio().y + point.getOffset().y);
}

void ParallaxNode::addChild(Node* child, int z, const Vec2& parallaxRatio,
                            const Vec2& positionOffset)
{
    // Checked before the record is made: a refused child must leave none behind.
    if (!canAdopt(child, "ParallaxNode::addChild"))
        return;
    PointObject* point = PointObject::create(parallaxRatio, positionOffset);
    point->setChild(child);
    _parallaxArray.pushBack(point);
    child->setPosition(placement(*point, absolutePosition()));
    // The name is passed along so that the child keeps the one it has.
    Node::addChild(child, z, child->getName());
}

void ParallaxNode::addChild(Node*, int, int)
{
    log("ParallaxNode::addChild: use addChild(child, z, ratio, offset)");
}

void ParallaxNode::addChild(Node*, int, const std::string&)
{
    log("ParallaxNode::addChild: use addChild(child, z, ratio, offset)");
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    for (ssize_t i = 0; i < _parallaxArray.size(); ++i)
    {
        if (_parallaxArray.at(i)->getChild() == child)
        {
            // Dropped before the child is released: the record does not retain it, and visit would
            // otherwise follow a dangling pointer.
            _parallaxArray.erase(i);
            break;
        }
    }
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    _parallaxArray.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    const Vec2 position = absolutePosition();
    // Since only a move triggers this, a ratio or offset changed on a record takes effect when the
    // node next moves.
    if (!position.equals(_lastPosition))
    {
        for (PointObject* point : _parallaxArray)
            point->getChild()->setPosition(placement(*point, position));
        _lastPosition = position;
    }
    // Comes last, so the children are drawn at their new positions in this same visit.
    Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace kite
