#pragma once

#include "kite/render/FrameState.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/Mat4.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Node.h"

namespace kite::test {

// Draws `system` through a perspective camera 50 units in front of the origin, looking at it, on a
// view of that size: one unit is a little under a pixel on the 64 x 48 headless view.
inline void drawThroughCamera(Renderer* renderer, Node* system, int width, int height)
{
    FrameState pass = renderer->getFrameState();
    Mat4::createLookAt(Vec3(0, 0, 50), Vec3(0, 0, 0), Vec3(0, 1, 0), &pass.view);
    Mat4 projection;
    Mat4::createPerspective(60, float(width) / height, 1, 100, &projection);
    Mat4::multiply(projection, pass.view, &pass.viewProjection);
    pass.camera = Camera::create();
    renderer->pushFrameState(pass);
    system->draw(renderer, pass.view, 0);
    renderer->render();
    renderer->popFrameState();
}

} // namespace kite::test
