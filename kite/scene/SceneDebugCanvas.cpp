/*
 * Forwards a physics world's debug shapes to a draw node in the scene; clear starts a picture
 * over, and before that puts the node back if it has lost its parent.
 */
#include "kite/scene/SceneDebugCanvas.h"

#include "kite/scene/DrawNode.h"
#include "kite/scene/Scene.h"

#include <limits>

namespace kite {

std::unique_ptr<PhysicsDebugCanvas> SceneDebugCanvas::create(Scene& scene)
{
    DrawNode* node = DrawNode::create();
    if (!node)
        return nullptr;
    return std::unique_ptr<PhysicsDebugCanvas>(new SceneDebugCanvas(scene, node));
}

SceneDebugCanvas::SceneDebugCanvas(Scene& scene, DrawNode* node)
    : _scene(scene)
    , _node(node)
{
    // Taken before the node joins the scene and given back in the destructor, so _node stays valid
    // while it has no parent.
    _node->retain();
    attach();
}

SceneDebugCanvas::~SceneDebugCanvas()
{
    detach();
    _node->release();
}

void SceneDebugCanvas::attach()
{
    // The highest order there is: the outlines belong over whatever the scene draws.
    if (!_node->getParent())
        _scene.addChild(_node, std::numeric_limits<int>::max());
}

void SceneDebugCanvas::clear()
{
    attach();
    _node->clear();
}

void SceneDebugCanvas::drawPolygon(const Vec2* points, int count, const Color4F& fill,
                                   float borderWidth, const Color4F& border)
{
    _node->drawPolygon(points, count, fill, borderWidth, border);
}

void SceneDebugCanvas::drawSegment(const Vec2& from, const Vec2& to, float radius,
                                   const Color4F& color)
{
    _node->drawSegment(from, to, radius, color);
}

void SceneDebugCanvas::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    _node->drawDot(position, radius, color);
}

void SceneDebugCanvas::detach()
{
    // A node without a parent has nothing to leave, so the destructor can call this after the
    // world already has.
    if (_node->getParent())
        _node->removeFromParent();
}

} // namespace kite
