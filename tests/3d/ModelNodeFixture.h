#pragma once

#include "kite/3d/Sprite3D.h"
#include "kite/3d/Sprite3DCache.h"
#include "kite/events/AsyncTaskPool.h"
#include "kite/render/FrameLight.h"
#include "kite/render/FrameState.h"
#include "kite/scene/Camera.h"
#include "tests/3d/ModelFixtures.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kite::test {

// Models drawn through a perspective camera at (0, 0, 10) looking at the origin, on the shared
// 64 x 48 headless view, with the lights a test gives the pass.
class ModelNodeFixture : public SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        camera = Camera::createPerspective(60, float(kWidth) / kHeight, 1, 100);
        camera->retain();
        placeCamera(Vec3(0, 0, 10));
    }

    void TearDown() override
    {
        AsyncTaskPool::destoryInstance();
        AsyncTaskPool::installScheduler(nullptr);
        Sprite3D::releasePendingLoads();
        Sprite3DCache::destroyInstance();
        camera->release();
        SceneWithoutDirector::TearDown();
    }

    void placeCamera(const Vec3& position)
    {
        camera->setPosition3D(position);
        camera->lookAt(Vec3(0, 0, 0));
    }

    void pushPass(const std::vector<FrameLight>& passLights)
    {
        lights = passLights;
        FrameState pass = renderer->getFrameState();
        pass.camera = camera;
        pass.view = camera->getViewMatrix();
        pass.viewProjection = camera->getViewProjectionMatrix();
        pass.cullsToWindow = false;
        pass.lights = lights.data();
        pass.lightCount = lights.size();
        renderer->pushFrameState(pass);
    }

    // Visits the nodes in the camera's pass; with `draw`, renders them over black.
    // `parent` stands for the transform of an owner drawing the nodes.
    void frame(std::initializer_list<Node*> nodes, const std::vector<FrameLight>& passLights = {},
               bool draw = true, const Mat4& parent = Mat4())
    {
        gl::DepthMask(GL_TRUE);
        clearToBlack();
        pushPass(passLights);
        for (Node* node : nodes)
            node->visit(renderer.get(), parent, Node::TRANSFORM_DIRTY_BIT);
        if (draw)
            renderer->render();
        else
            renderer->clean();
        renderer->popFrameState();
    }

    Sprite3D* redCube()
    {
        Sprite3D* cube = Sprite3D::create(modelFixture("red-cube.k3b"));
        EXPECT_NE(cube, nullptr);
        return cube;
    }

    std::uint32_t centre() { return readPixelRGBA(kWidth / 2, kHeight / 2); }

    Camera* camera = nullptr;
    std::vector<FrameLight> lights;
};

} // namespace kite::test
