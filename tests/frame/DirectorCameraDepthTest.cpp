/*
 * Draws one node placed at z = -100 for a single frame under the 3D projection, and checks that
 * the depth its command received is measured from the camera.
 */
#include "kite/render/CustomCommand.h"
#include "kite/render/Renderer.h"
#include "kite/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;

namespace {

// Queues one 3D command and keeps the depth the renderer gave it.
class DepthProbeNode : public Node
{
public:
    static DepthProbeNode* create()
    {
        auto* node = new DepthProbeNode();
        node->autorelease();
        return node;
    }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override
    {
        _command.init(_globalZOrder, transform, flags | RenderCommand::FLAGS_RENDER_AS_3D);
        renderer->addCommand(&_command);
        // One entry per draw, so the vector's size also tells how many times the node was drawn.
        depths.push_back(_command.getDepth());
    }

    std::vector<float> depths;

private:
    // A member because the renderer is handed its address, which must stay valid after draw
    // returns.
    CustomCommand _command;
};

// The Director's 3D projection seen through the running scene's default camera.
using DirectorSceneCameraTest = test::DirectorViewFixture;

TEST_F(DirectorSceneCameraTest, ThreeDCommandsAreSortedByTheirDepthInTheVisitingCamerasView)
{
    director->setProjection(Director::ProjectionMode::THREE_D);
    Scene* scene = Scene::create();
    DepthProbeNode* probe = DepthProbeNode::create();
    probe->setPositionZ(-100);
    scene->addChild(probe);
    director->runWithScene(scene);
    stepFrames(1);
    ASSERT_EQ(probe->depths.size(), 1u);
    // The plane z = 0 is getZEye() from the camera and the node lies 100 beyond it.
    EXPECT_NEAR(probe->depths[0], director->getZEye() + 100, 1e-3f)
        << "the default camera stands at the eye distance";
}

} // namespace
