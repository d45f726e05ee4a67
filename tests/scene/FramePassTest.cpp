// Every pass of a frame draws with its own projection, and only one road leads there: the built-in
// uniforms a command uploads come from the frame state of the pass the renderer runs it in.
#include "kite/platform/GL.h"
#include "kite/render/CustomCommand.h"
#include "kite/render/GLProgram.h"
#include "kite/render/MatrixStack.h"
#include "kite/render/Texture2D.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Grid3D.h"
#include "kite/scene/NodeGrid.h"
#include "kite/scene/RenderTexture.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kite {
namespace {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0x000000FF;

bool nearlyEqual(const Mat4& a, const Mat4& b)
{
    for (int i = 0; i < 16; ++i)
    {
        if (std::fabs(a.m[i] - b.m[i]) > 1e-4f * (1.0f + std::fabs(b.m[i])))
            return false;
    }
    return true;
}

// A node whose command, when the renderer runs it, uploads the built-in uniforms of a program that
// reads the projection and the model-view-projection, and reads them back from GL next to the
// frame state of the pass it runs in.
class UniformProbe : public Node
{
public:
    static UniformProbe* create()
    {
        auto* probe = new UniformProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t) override
    {
        _command.init(_globalZOrder, transform, 0);
        _command.func = [this](Renderer* running) {
            GLProgram* program =
                GLProgram::createWithByteArrays("attribute vec4 a_position;"
                                                "void main() { gl_Position = KT_PMatrix * "
                                                "a_position + KT_MVPMatrix * a_position; }",
                                                "void main() { gl_FragColor = vec4(1.0); }");
            ASSERT_NE(program, nullptr);
            program->use();
            program->setUniformsForBuiltins(*running, modelView);
            passProjection = running->getFrameState().viewProjection;
            uploadedProjection = uniform(program, "KT_PMatrix");
            uploadedMVP = uniform(program, "KT_MVPMatrix");
            ++runs;
        };
        renderer->addCommand(&_command);
    }

    // Any model-view but the identity, so that the MVP shows it was multiplied in.
    Mat4 modelView = Mat4(1, 0, 0, 3, 0, 1, 0, 5, 0, 0, 1, 0, 0, 0, 0, 1);
    Mat4 passProjection;
    Mat4 uploadedProjection;
    Mat4 uploadedMVP;
    int runs = 0;

private:
    static Mat4 uniform(GLProgram* program, const char* name)
    {
        Mat4 value;
        gl::GetUniformfv(program->getProgram(), gl::GetUniformLocation(program->getProgram(), name),
                         value.m);
        return value;
    }

    CustomCommand _command;
};

class FramePassTest : public test::SceneWithoutDirector
{
public:
    // A 4 x 4 opaque red sprite centred on `position`.
    Sprite* redSprite(const Vec2& position)
    {
        std::vector<unsigned char> pixels(4 * 4 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            pixels[i] = 255;
            pixels[i + 3] = 255;
        }
        auto* texture = new Texture2D();
        EXPECT_TRUE(texture->initWithData(pixels.data(), ssize_t(pixels.size()),
                                          PixelFormat::RGBA8888, 4, 4, Size(4, 4)));
        texture->autorelease();
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(position);
        return sprite;
    }

    void renderScene(Scene* scene)
    {
        clearToBlack();
        scene->render(renderer.get());
    }

    // The render texture a case drew into, for its pixel check.
    RenderTexture* renderTexture = nullptr;
};

struct PassCase
{
    const char* name;
    // Builds the scene around the probe and the sprite, and gives the projection the probe's pass
    // must draw with.
    std::function<Mat4(FramePassTest&, Scene*, UniformProbe*)> build;
    // Pixels the sprite drawn in that pass must have lit (and left dark), read after the render.
    std::function<void(FramePassTest&)> checkPixels;
};

TEST_F(FramePassTest, EachPassUploadsTheProjectionOfItsOwnFrameState)
{
    // The shapes of the windows in one place: the window 64 x 48, the second camera's 32 x 24 (two
    // pixels a unit), the render texture 32 x 32.
    const std::vector<PassCase> cases = {
        {"the window's default camera",
         [](FramePassTest& test, Scene* scene, UniformProbe* probe) {
             scene->addChild(test.redSprite(Vec2(16, 12)));
             scene->addChild(probe);
             return scene->getDefaultCamera()->getViewProjectionMatrix();
         },
         [](FramePassTest&) {
             EXPECT_EQ(test::readPixelRGBA(16, 12), kRed);
             EXPECT_EQ(test::readPixelRGBA(30, 30), kBlack);
         }},
        {"a second camera with its own projection and mask",
         [](FramePassTest& test, Scene* scene, UniformProbe* probe) {
             Camera* camera = Camera::createOrthographic(32, 24, -1024, 1024);
             camera->setCameraFlag(CameraFlag::USER1);
             scene->addChild(camera);
             Sprite* sprite = test.redSprite(Vec2(8, 6));
             sprite->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
             probe->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
             scene->addChild(sprite);
             scene->addChild(probe);
             return camera->getViewProjectionMatrix();
         },
         [](FramePassTest&) {
             // Two pixels a unit: (8, 6) lands on (16, 12), and the sprite spans 8 pixels.
             EXPECT_EQ(test::readPixelRGBA(16, 12), kRed);
             EXPECT_EQ(test::readPixelRGBA(19, 15), kRed);
             // Where the default camera would have drawn it: its mask keeps it out of that pass.
             EXPECT_EQ(test::readPixelRGBA(7, 5), kBlack);
         }},
        {"a render texture drawn inside the frame",
         [](FramePassTest& test, Scene* scene, UniformProbe* probe) {
             RenderTexture* texture = RenderTexture::create(32, 32);
             texture->setAutoDraw(true);
             texture->setVisible(true);
             texture->addChild(test.redSprite(Vec2(8, 8)));
             texture->addChild(probe);
             // Off the window, so only the texture's own pixels show the sprite.
             texture->getSprite()->setVisible(false);
             scene->addChild(texture);
             test.renderTexture = texture;
             // The window's projection narrowed to the texture's share of the window (64 / 32
             // across, 48 / 32 up), so that a point lands on the same pixel of the texture.
             Mat4 narrowing;
             Mat4::createOrthographicOffCenter(-0.5f, 0.5f, -1 / 1.5f, 1 / 1.5f, -1, 1, &narrowing);
             return scene->getDefaultCamera()->getViewProjectionMatrix() * narrowing;
         },
         [](FramePassTest& test) {
             Image* image = test.renderTexture->newImage(false);
             ASSERT_NE(image, nullptr);
             auto pixel = [image](int x, int y) {
                 const unsigned char* p = image->getData() + (y * image->getWidth() + x) * 4;
                 return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16
                        | std::uint32_t(p[2]) << 8 | p[3];
             };
             EXPECT_EQ(pixel(8, 8), kRed);
             image->release();
             // Nothing of the texture's content reached the window.
             EXPECT_EQ(test::readPixelRGBA(8, 8), kBlack);
         }},
        {"a grid effect",
         [](FramePassTest& test, Scene* scene, UniformProbe* probe) {
             NodeGrid* grid = NodeGrid::create();
             Grid3D* effect = Grid3D::create(Size(2, 2));
             grid->setGrid(effect);
             effect->setActive(true);
             grid->addChild(test.redSprite(Vec2(40, 30)));
             grid->addChild(probe);
             scene->addChild(grid);
             // The capture draws in window pixels.
             Mat4 pixels;
             Mat4::createOrthographicOffCenter(0, 64, 0, 48, -1, 1, &pixels);
             return pixels;
         },
         [](FramePassTest&) {
             // Captured, then drawn back undistorted through the window's pass.
             EXPECT_EQ(test::readPixelRGBA(40, 30), kRed);
             EXPECT_EQ(test::readPixelRGBA(20, 10), kBlack);
         }},
    };

    for (const PassCase& passCase : cases)
    {
        SCOPED_TRACE(passCase.name);
        Scene* scene = Scene::create();
        ASSERT_NE(scene, nullptr);
        UniformProbe* probe = UniformProbe::create();
        const Mat4 expected = passCase.build(*this, scene, probe);
        scene->onEnter();
        renderScene(scene);
        const FrameState window = renderer->getFrameState();

        EXPECT_EQ(probe->runs, 1);
        EXPECT_TRUE(nearlyEqual(probe->passProjection, expected)) << "the pass's frame state";
        EXPECT_TRUE(nearlyEqual(probe->uploadedProjection, probe->passProjection))
            << "the projection uniform is the pass's";
        EXPECT_TRUE(nearlyEqual(probe->uploadedMVP, probe->passProjection * probe->modelView))
            << "the MVP uniform is the pass's projection times the model-view";
        EXPECT_EQ(window.camera, nullptr) << "after the frame the window's pass is on top again";
        passCase.checkPixels(*this);
        scene->onExit();
        renderTexture = nullptr;
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

// The projection stack is the stack of passes: a pushed projection keeps its pass's camera and
// culling, a stack keeps its last entry, and a reset keeps what the window's pass knows.
TEST_F(FramePassTest, TheProjectionStackIsTheStackOfPasses)
{
    MatrixStack stack;
    FrameState window;
    window.winSize = Size(64, 48);
    Mat4::createTranslation(1, 2, 3, &window.viewProjection);
    stack.setPass(window);

    FrameState cameraPass = window;
    cameraPass.cullsToWindow = false;
    cameraPass.camera = Camera::create();
    Mat4::createScale(2, 2, 2, &cameraPass.viewProjection);
    stack.pushPass(cameraPass);

    stack.push(MatrixStackType::PROJECTION);
    stack.loadIdentity(MatrixStackType::PROJECTION);
    EXPECT_EQ(stack.getPass().camera, cameraPass.camera) << "a pushed projection stays in the pass";
    EXPECT_FALSE(stack.getPass().cullsToWindow);
    EXPECT_EQ(stack.get(MatrixStackType::PROJECTION), Mat4::IDENTITY);
    stack.pop(MatrixStackType::PROJECTION);
    EXPECT_EQ(stack.get(MatrixStackType::PROJECTION), cameraPass.viewProjection);

    stack.popPass();
    EXPECT_EQ(stack.get(MatrixStackType::PROJECTION), window.viewProjection);
    stack.popPass();
    EXPECT_EQ(stack.get(MatrixStackType::PROJECTION), window.viewProjection)
        << "the window's pass is never popped";

    stack.push(MatrixStackType::MODELVIEW);
    stack.multiply(MatrixStackType::MODELVIEW, cameraPass.viewProjection);
    stack.pushPass(cameraPass);
    stack.reset();
    EXPECT_EQ(stack.get(MatrixStackType::MODELVIEW), Mat4::IDENTITY);
    EXPECT_EQ(stack.get(MatrixStackType::PROJECTION), Mat4::IDENTITY);
    EXPECT_EQ(stack.getPass().winSize, window.winSize);
    EXPECT_EQ(stack.getPass().camera, nullptr);
}

} // namespace
} // namespace kite
