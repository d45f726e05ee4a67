#pragma once

#include "kite/scene/Action.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// Keeps its target (typically a layer) placed so that the followed node stays centred on the screen,
// optionally clamped so the view never leaves a world rectangle.
class Follow : public Action
{
public:
    // The zero rectangle means no boundary. Null, with a log line, without a node to follow.
    static Follow* create(Node* followedNode, const Rect& rect = Rect());
    ~Follow() override;

    bool isBoundarySet() const { return _boundarySet; }
    // Only the flag: the boundaries are not recomputed.
    void setBoundarySet(bool value) { _boundarySet = value; }

    Follow* clone() const override;
    Follow* reverse() const override { return clone(); }
    // Done once the followed node leaves the running scene.
    bool isDone() const override;
    void step(float delta) override;

protected:
    Follow(Node* followedNode, const Rect& rect);

    Node* _followedNode;
    bool _boundarySet = false;
    bool _boundaryFullyCovered = false;
    Vec2 _halfScreenSize;
    Vec2 _fullScreenSize;
    float _leftBoundary = 0.0f;
    float _rightBoundary = 0.0f;
    float _topBoundary = 0.0f;
    float _bottomBoundary = 0.0f;
    Rect _worldRect;
};

} // namespace kite
