#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"
#include "kite/runtime/Vec2.h"
#include "kite/scene/Node.h"

namespace kite {

// A parallax child's ratio of the node's absolute position and its offset.
class PointObject : public Ref
{
public:
    static PointObject* create(const Vec2& ratio, const Vec2& offset);

    const Vec2& getRatio() const { return _ratio; }
    void setRatio(const Vec2& ratio) { _ratio = ratio; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    // Not retained: the parallax node forgets the record when it removes the child.
    Node* getChild() const { return _child; }
    void setChild(Node* child) { _child = child; }

private:
    PointObject(const Vec2& ratio, const Vec2& offset)
        : _ratio(ratio)
        , _offset(offset)
    {
    }

    Vec2 _ratio;
    Vec2 _offset;
    Node* _child = nullptr;
};

// Moves each child by its own fraction of the node's absolute position (its own plus its
// ancestors'), so that layers scroll at different speeds. Children come only through the
// four-argument addChild.
class ParallaxNode : public Node
{
public:
    static ParallaxNode* create();

    using Node::addChild;
    // A null child or one that already has a parent is refused with a log line.
    void addChild(Node* child, int z, const Vec2& parallaxRatio, const Vec2& positionOffset);
    // Refused: a parallax child needs a ratio and an offset.
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    // The records in order of addition.
    const Vector<PointObject*>& getParallaxArray() const { return _parallaxArray; }

protected:
    ParallaxNode() = default;

private:
    Vec2 absolutePosition() const;
    static Vec2 placement(const PointObject& point, const Vec2& absolute);

    Vec2 _lastPosition{-100, -100};
    Vector<PointObject*> _parallaxArray;
};

} // namespace kite
