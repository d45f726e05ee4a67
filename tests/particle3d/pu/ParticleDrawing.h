#pragma once

#include "kite/render/FrameState.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/Mat4.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Node.h"

namespace kite::test {

// Runs `draw` (given the renderer and the view) under a perspective camera at `eye`, by default 50
// units in front of the origin, looking at the origin, on a view of that size, then renders: one unit
// is a little under a pixel on the 64 x 48 headless view.
template <class Draw>
void drawWithCamera(Renderer* renderer, int width, int height, Draw draw,
                    const Vec3& eye = Vec3(0, 0, 50))
{
    FrameState pass = renderer->getFrameState();
    Mat4::createLookAt(eye, Vec3(0, 0, 0), Vec3(0, 1, 0), &pass.view);
    Mat4 projection;
    Mat4::createPerspective(60, float(width) / height, 1, 100, &projection);
    Mat4::multiply(projection, pass.view, &pass.viewProjection);
    pass.camera = Camera::create();
    // Where the view is, for renders that turn toward the camera's position.
    pass.camera->setPosition3D(eye);
    renderer->pushFrameState(pass);
    draw(renderer, pass.view);
    renderer->render();
    renderer->popFrameState();
}

// Draws `system` as drawWithCamera does.
inline void drawThroughCamera(Renderer* renderer, Node* system, int width, int height)
{
    drawWithCamera(renderer, width, height,
                   [system](Renderer* r, const Mat4& view) { system->draw(r, view, 0); });
}

} // namespace kite::test
