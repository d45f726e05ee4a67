/*
 * Moves a target against the motion of another node, so that this node shows at the middle of the
 * screen. The constructor turns the world rectangle into limits for the target's position, using
 * the window size at that moment. Each step then computes the centring position and clamps it to
 * those limits when a boundary is set. The followed node is retained from construction to
 * destruction, so isDone and step can use it without a null check.
 */
#include "kite/actions/Follow.h"

#include "kite/platform/WindowMetrics.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"

#include <algorithm>

namespace kite {

namespace {
float clampBetween(float value, float bound1, float bound2)
{
    // The bounds may come in either order.
    float low = std::min(bound1, bound2);
    float high = std::max(bound1, bound2);
    return value < low ? low : (value > high ? high : value);
}
} // namespace

Follow::Follow(Node* followedNode, const Rect& rect)
    : _followedNode(followedNode)
    , _worldRect(rect)
{
    _followedNode->retain();
    _boundarySet = !rect.equals(Rect());

    const Size& winSize = WindowMetrics::ofWindow().sizeInPoints;
    _fullScreenSize = Vec2(winSize.width, winSize.height);
    _halfScreenSize = _fullScreenSize * 0.5f;

    if (!_boundarySet)
        return;
    // The limits are target positions, hence the minus signs. A world from 0 to 1000 on a screen
    // 480 wide gives -520 and 0; a node at x 900 asks for 240 - 900 = -660 and is held at -520.
    _leftBoundary = -((rect.origin.x + rect.size.width) - _fullScreenSize.x);
    _rightBoundary = -rect.origin.x;
    _topBoundary = -rect.origin.y;
    _bottomBoundary = -((rect.origin.y + rect.size.height) - _fullScreenSize.y);
    // A world smaller than the screen pins that axis at the middle.
    if (_rightBoundary < _leftBoundary)
        _rightBoundary = _leftBoundary = (_leftBoundary + _rightBoundary) * 0.5f;
    if (_topBoundary < _bottomBoundary)
        _topBoundary = _bottomBoundary = (_topBoundary + _bottomBoundary) * 0.5f;
    // With both axes pinned there is no room to scroll, and step leaves the target where it is.
    if (_topBoundary == _bottomBoundary && _leftBoundary == _rightBoundary)
        _boundaryFullyCovered = true;
}

Follow* Follow::create(Node* followedNode, const Rect& rect)
{
    if (!followedNode)
    {
        log("Follow: no node to follow");
        return nullptr;
    }
    auto* follow = new Follow(followedNode, rect);
    follow->autorelease();
    return follow;
}

Follow::~Follow()
{
    _followedNode->release();
}

Follow* Follow::clone() const
{
    return create(_followedNode, _worldRect);
}

bool Follow::isDone() const
{
    return !_followedNode->isRunning();
}

void Follow::step(float)
{
    if (!_target)
        return;
    Vec2 centred = _halfScreenSize - _followedNode->getPosition();
    if (!_boundarySet)
    {
        _target->setPosition(centred);
        return;
    }
    if (_boundaryFullyCovered)
        return;
    _target->setPosition(clampBetween(centred.x, _leftBoundary, _rightBoundary),
                         clampBetween(centred.y, _bottomBoundary, _topBoundary));
}

} // namespace kite
