/*
 * Checks that a scene renders once per visible camera, in order of depth, and that each pass
 * visits just the nodes whose mask shares a bit with the camera's flag. Three helper nodes observe
 * the passes: one journals its visits and draws, one paints a coloured rectangle, and one copies
 * the renderer's frame state. Each test builds a scene with a second camera beside the default
 * one, runs it, steps a frame and then compares the journal, the pixels or the states.
 */
#include "kite/runtime/BlendFunc.h"
#include "kite/render/CustomCommand.h"
#include "kite/render/FrameState.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/QuadCommand.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/V3F_C4B_T2F_Quad.h"
#include "kite/runtime/Color4F.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kite;

namespace {

using Journal = std::vector<std::string>;

// Gives the flag as a decimal number, for example "2" for USER1, or "none" while no camera is
// visiting.
std::string visitingFlag()
{
    Camera* camera = Camera::getVisitingCamera();
    return camera ? std::to_string(camera->getCameraFlag()) : "none";
}

// Journals each visit that draws it and each time its command is drawn, with the visiting camera's flag.
class PassJournalNode : public Node
{
public:
    static PassJournalNode* create(const std::string& name, unsigned short cameraMask,
                                   Journal* journal)
    {
        auto* node = new PassJournalNode();
        node->setName(name);
        node->setCameraMask(cameraMask);
        node->_journal = journal;
        // The command is a member of the node it captures, so the raw pointer is good for as long
        // as the command exists. It runs when the renderer executes the queue, later than draw.
        node->_command.func = [node] {
            node->_journal->push_back("draw " + node->getName() + "@" + visitingFlag());
        };
        node->autorelease();
        return node;
    }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override
    {
        _journal->push_back("visit " + _name + "@" + visitingFlag());
        // The same command is queued again in each pass that visits the node. This works because a
        // pass is rendered before the next one starts, which the first test's journal confirms.
        _command.init(_globalZOrder, transform, flags);
        renderer->addCommand(&_command);
    }

private:
    Journal* _journal = nullptr;
    CustomCommand _command;
};

// Fills its content rectangle with one colour through a quad command.
class ColourQuadNode : public Node
{
public:
    static ColourQuadNode* create(const Rect& rect, const Color4B& colour,
                                  unsigned short cameraMask)
    {
        auto* node = new ColourQuadNode();
        // The position places the rectangle in the world, while the quad's corners are given in
        // the node's own space, starting at 0.
        node->setPosition(rect.origin);
        node->setContentSize(rect.size);
        node->setCameraMask(cameraMask);
        const float w = rect.size.width, h = rect.size.height;
        node->_quad.tl = {Vec3(0, h, 0), colour, Tex2F(0, 0)};
        node->_quad.bl = {Vec3(0, 0, 0), colour, Tex2F(0, 1)};
        node->_quad.tr = {Vec3(w, h, 0), colour, Tex2F(1, 0)};
        node->_quad.br = {Vec3(w, 0, 0), colour, Tex2F(1, 1)};

        // A single white pixel leaves the vertex colour unchanged when the two are multiplied, so
        // the pixel read back is the colour asked for.
        const uint8_t white[4] = {255, 255, 255, 255};
        node->_texture = new Texture2D();
        node->_texture->initWithData(white, sizeof(white), PixelFormat::RGBA8888, 1, 1, Size(1, 1));
        node->setGLProgramState(
            GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP"));
        node->autorelease();
        return node;
    }

    // The node made the texture with new, so it holds that reference and gives it up here.
    ~ColourQuadNode() override { _texture->release(); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override
    {
        // With blending off the quad replaces what is below it, which keeps the expected pixels
        // exact. The command is given a pointer to the member quad, so the node must live until
        // the frame has rendered.
        _command.init(_globalZOrder, _texture->getName(), getGLProgramState(), BlendFunc::DISABLE,
                      &_quad, 1, transform, flags);
        renderer->addCommand(&_command);
    }

private:
    V3F_C4B_T2F_Quad _quad;
    QuadCommand _command;
    Texture2D* _texture = nullptr;
};

// Keeps the frame state the renderer holds for each pass that visits it.
class FrameStateProbeNode : public Node
{
public:
    static FrameStateProbeNode* create(unsigned short cameraMask)
    {
        auto* node = new FrameStateProbeNode();
        node->setCameraMask(cameraMask);
        node->autorelease();
        return node;
    }

    void draw(Renderer* renderer, const Mat4&, uint32_t) override
    {
        // Stored as a copy, because the renderer's state changes with the next pass.
        states.push_back(renderer->getFrameState());
    }

    std::vector<FrameState> states;
};

using SceneCameraTest = test::SceneWithoutDirector;

TEST_F(SceneCameraTest, EachCameraDrawsOnlyTheNodesItsFlagMatchesInItsOwnPass)
{
    Journal journal;
    Scene* scene = Scene::create();
    // Masks are bit sets: 1 matches the default camera, 2 matches USER1, and 3 is both, so that
    // node is visited in two passes.
    scene->addChild(PassJournalNode::create("one", 1, &journal));
    scene->addChild(PassJournalNode::create("two", 2, &journal));
    scene->addChild(PassJournalNode::create("both", 3, &journal));
    Camera* second = Camera::createOrthographic(64, 48, -1024, 1024);
    second->setCameraFlag(CameraFlag::USER1);
    // Depth 1 places this camera after the default one.
    second->setDepth(1);
    scene->addChild(second);
    runWithScene(scene);

    stepFrames(1);
    // Within a pass the visits come first and the draws follow, and the second camera's visits
    // start after the first camera's draws. The draws still see their own camera as the visiting
    // one.
    EXPECT_EQ(journal, (Journal{"visit one@1", "visit both@1", "draw one@1", "draw both@1",
                                "visit two@2", "visit both@2", "draw two@2", "draw both@2"}));
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr) << "no camera visits outside the render";

    // A smaller depth draws earlier, from the next frame on.
    second->setDepth(-1);
    journal.clear();
    stepFrames(1);
    EXPECT_EQ(journal, (Journal{"visit two@2", "visit both@2", "draw two@2", "draw both@2",
                                "visit one@1", "visit both@1", "draw one@1", "draw both@1"}));

    // A hidden camera draws nothing; its nodes are not even visited.
    second->setVisible(false);
    journal.clear();
    stepFrames(1);
    EXPECT_EQ(journal, (Journal{"visit one@1", "visit both@1", "draw one@1", "draw both@1"}));
}

TEST_F(SceneCameraTest, EachCamerasNodesLandWhereThatCameraShowsThem)
{
    // An opaque black background makes an undrawn spot read 0x000000FF.
    renderer->setClearColor(Color4F(0, 0, 0, 1));
    Scene* scene = Scene::create();
    scene->addChild(ColourQuadNode::create(Rect(0, 0, 16, 48), Color4B(255, 0, 0, 255), 1));
    scene->addChild(ColourQuadNode::create(Rect(16, 0, 16, 48), Color4B(0, 255, 0, 255), 2));
    // The second camera shows the world 32 pixels further right than the default camera.
    Camera* second = Camera::createOrthographic(64, 48, -1024, 1024);
    second->setCameraFlag(CameraFlag::USER1);
    // At x -32 the camera shows world x from -32 to 32 across the 64 pixel window. The green strip
    // at 16 to 32 thus lands on pixels 48 to 64, and the red one would land on 32 to 48 if this
    // camera drew it.
    second->setPosition(-32, 0);
    scene->addChild(second);
    runWithScene(scene);
    stepFrames(1);

    EXPECT_EQ(test::readPixelRGBA(8, 24), 0xFF0000FFu) << "red through the default camera";
    EXPECT_EQ(test::readPixelRGBA(24, 24), 0x000000FFu)
        << "green is not drawn by the default camera";
    EXPECT_EQ(test::readPixelRGBA(40, 24), 0x000000FFu) << "red is not drawn by the second camera";
    EXPECT_EQ(test::readPixelRGBA(56, 24), 0x00FF00FFu) << "green through the second camera";
}

// Each pass hands the renderer its camera's view and projection, and only the window's own camera
// culls; afterwards the renderer holds the window's state again.
TEST_F(SceneCameraTest, EachPassHandsTheRendererItsCamerasFrameState)
{
    Scene* scene = Scene::create();
    // The mask holds both cameras' bits, so the probe records one state per pass.
    FrameStateProbeNode* probe = FrameStateProbeNode::create(1 | 2);
    scene->addChild(probe);
    Camera* second = Camera::createOrthographic(64, 48, -1024, 1024);
    second->setCameraFlag(CameraFlag::USER1);
    second->setPosition(-32, 0);
    second->setDepth(1);
    scene->addChild(second);
    runWithScene(scene);
    // Copied before the frame, to compare with what the renderer holds once the passes are over.
    const FrameState window = renderer.get()->getFrameState();
    stepFrames(1);

    ASSERT_EQ(probe->states.size(), 2u);
    // Listed in drawing order: the second camera has depth 1 and comes last, so index i matches
    // the i-th recorded state.
    Camera* cameras[] = {scene->getDefaultCamera(), second};
    for (size_t i = 0; i < 2; ++i)
    {
        const FrameState& pass = probe->states[i];
        EXPECT_EQ(pass.view, cameras[i]->getViewMatrix()) << i;
        EXPECT_EQ(pass.viewProjection, cameras[i]->getViewProjectionMatrix()) << i;
        EXPECT_EQ(pass.winSize, Size(64, 48)) << i;
        // Culling to the window is on for the default camera's pass, index 0, and off for the
        // other.
        EXPECT_EQ(pass.cullsToWindow, i == 0) << i;
    }
    const FrameState& after = renderer.get()->getFrameState();
    EXPECT_TRUE(after.cullsToWindow);
    EXPECT_EQ(after.winSize, window.winSize);
    EXPECT_EQ(after.viewProjection, window.viewProjection);
}

} // namespace
