#include "kite/render/Renderer.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/DirectorFixture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kite {
namespace {

// Asks, under every camera that visits it, whether a box far off the window may show.
class CullProbeNode : public Node
{
public:
    static CullProbeNode* create()
    {
        auto* node = new CullProbeNode();
        node->autorelease();
        return node;
    }

    void draw(Renderer* renderer, const Mat4&, uint32_t) override
    {
        const bool byDefaultCamera = Camera::getVisitingCamera() == Camera::getDefaultCamera();
        Mat4 farOff;
        Mat4::createTranslation(500, 500, 0, &farOff);
        answers.push_back({byDefaultCamera, renderer->checkVisibility(farOff, Size(10, 10))});
    }

    // Whether the default camera was visiting, and the answer.
    std::vector<std::pair<bool, bool>> answers;
};

using DirectorRendererVisibilityTest = test::DirectorViewFixture;

// Only the running scene's default camera culls: under any other camera everything counts as
// visible.
TEST_F(DirectorRendererVisibilityTest, OnlyTheDefaultCameraCulls)
{
    Scene* scene = Scene::create();
    CullProbeNode* probe = CullProbeNode::create();
    scene->addChild(probe);
    scene->addChild(Camera::createOrthographic(64, 48, -1024, 1024));
    director->runWithScene(scene);
    stepFrames(1);

    std::sort(probe->answers.begin(), probe->answers.end());
    EXPECT_EQ(probe->answers, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}));
}

} // namespace
} // namespace kite
