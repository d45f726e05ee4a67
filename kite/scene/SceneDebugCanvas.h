#pragma once

#include "kite/physics/PhysicsDebugCanvas.h"

#include <memory>

namespace kite {

class DrawNode;
class Scene;

// A physics world's debug canvas: a draw node over every other child of the scene. It keeps its own
// reference to the node, so that a scene emptied of its children neither frees the node under the
// world nor loses the view: the next picture puts the node back.
class SceneDebugCanvas : public PhysicsDebugCanvas
{
public:
    // Null when the draw node cannot be made.
    static std::unique_ptr<PhysicsDebugCanvas> create(Scene& scene);
    ~SceneDebugCanvas() override;

    void clear() override;
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border) override;
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) override;
    void drawDot(const Vec2& position, float radius, const Color4F& color) override;
    void detach() override;

    DrawNode* getDrawNode() const { return _node; }

private:
    SceneDebugCanvas(Scene& scene, DrawNode* node);
    void attach();

    Scene& _scene;
    DrawNode* _node;
};

} // namespace kite
