#include "kite/platform/linux/GLViewImpl.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Configuration.h"
#include "kite/render/Renderer.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/frame/Director.h"
#include "kite/runtime/Vec2.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <string>

namespace kite {
namespace {

// A Director drawing into a headless view of its own: the purge ends the view, which must not take
// the shared test context with it.
class DirectorGLViewTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        view = GLViewImpl::createWithRect("director", Rect(0, 0, 96, 64));
        ASSERT_TRUE(view->isOpenGLReady());
        ASSERT_TRUE(view->getEAGLView()->makeCurrent());
        director->setOpenGLView(view);
    }

    GLViewImpl* view = nullptr;
};

TEST_F(DirectorGLViewTest, AttachingTheViewGathersTheGPUFactsAndSetsGLDefaults)
{
    const GLubyte* renderer = gl::GetString(GL_RENDERER);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(Configuration::getInstance()->getValue("gl.renderer").asString(),
              reinterpret_cast<const char*>(renderer));
    EXPECT_EQ(director->getWinSize(), Size(96, 64));

    EXPECT_TRUE(gl::IsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    gl::GetIntegerv(GL_BLEND_SRC_RGB, &source);
    gl::GetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(DirectorGLViewTest, DesignResolutionSetsTheWindowSize)
{
    director->setAlphaBlending(false);
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_EQ(director->getWinSize(), view->getDesignResolutionSize());
    EXPECT_EQ(director->getWinSize().height, 320.0f);
    // The GL defaults were applied again.
    EXPECT_TRUE(gl::IsEnabled(GL_BLEND));
}

TEST_F(DirectorGLViewTest, ConvertingToGLAndBackGivesThePoint)
{
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);
    for (auto projection : {Director::ProjectionMode::TWO_D, Director::ProjectionMode::THREE_D})
    {
        director->setProjection(projection);
        for (const Vec2& point : {Vec2(0, 0), Vec2(10, 300), Vec2(240, 160), Vec2(479, 1)})
        {
            const Vec2 back = director->convertToUI(director->convertToGL(point));
            EXPECT_NEAR(back.x, point.x, 1e-2f) << static_cast<int>(projection);
            EXPECT_NEAR(back.y, point.y, 1e-2f) << static_cast<int>(projection);
        }
    }
    // The 2D projection puts GL's origin at the bottom left.
    director->setProjection(Director::ProjectionMode::TWO_D);
    const Vec2 gl = director->convertToGL(Vec2(10, 300));
    EXPECT_NEAR(gl.x, 10.0f, 1e-3f);
    EXPECT_NEAR(gl.y, 20.0f, 1e-3f);
}

// What the layers below read of the window's projection (the renderer's window projection, which
// render textures fit to their texture; the mode and eye distance in the window metrics, which a
// scene's default camera looks through) follows every change the Director makes, also the mode
// read again from the configuration, which loads no projection.
TEST_F(DirectorGLViewTest, TheWindowProjectionIsHandedDownAsItChanges)
{
    Renderer* renderer = director->getRenderer();
    Mat4 loaded;
    Mat4::createOrthographicOffCenter(-3, 5, -7, 11, -1, 1, &loaded);
    const struct
    {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"2D", [&] { director->setProjection(Director::ProjectionMode::TWO_D); }},
        {"3D", [&] { director->setProjection(Director::ProjectionMode::THREE_D); }},
        {"a new design size",
         [&] { view->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL); }},
        {"2D, then the configuration's 3D read again",
         [&] {
             director->setProjection(Director::ProjectionMode::TWO_D);
             director->setDefaultValues();
         }},
        {"custom, then a projection of the game's own",
         [&] {
             director->setProjection(Director::ProjectionMode::CUSTOM);
             renderer->getMatrixStack().load(MatrixStackType::PROJECTION, loaded);
         }},
    };
    for (const auto& c : changes)
    {
        c.make();
        const WindowMetrics& window = WindowMetrics::ofWindow();
        EXPECT_EQ(renderer->getWindowProjection(), director->getWindowProjection()) << c.change;
        EXPECT_EQ(window.projection, director->getProjection()) << c.change;
        EXPECT_EQ(window.sizeInPoints, director->getWinSize()) << c.change;
        EXPECT_FLOAT_EQ(window.zEye(), director->getZEye()) << c.change;
    }
    EXPECT_EQ(renderer->getWindowProjection(), loaded);
}

// Scripts reach setOpenGLView with nil: the view stays, as a null scheduler or dispatcher is refused.
TEST_F(DirectorGLViewTest, ANullViewIsRefusedAndTheViewStays)
{
    test::LogCapture log;
    director->setOpenGLView(nullptr);
    EXPECT_EQ(log.text(), "Director::setOpenGLView: refused a null view\n");
    EXPECT_EQ(director->getOpenGLView(), view);
}

// A view the host takes back is not ended: it draws for the next Director.
TEST_F(DirectorGLViewTest, ADetachedViewLivesOnAndTheDirectorConvertsNoMore)
{
    view->retain();
    director->detachOpenGLView();
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_TRUE(view->isOpenGLReady());
    test::LogCapture log;
    EXPECT_EQ(director->convertToGL(Vec2(3, 4)), Vec2(3, 4));
    EXPECT_EQ(log.text(),
              "Director::convertToGL: there is no GL view; the point is returned unchanged\n");
    director->setOpenGLView(view);
    EXPECT_EQ(director->getOpenGLView(), view);
    view->release();
}

using DirectorWithoutViewTest = test::DirectorFixture;

// The conversions read the view's design size: without a view they answer the point as given.
TEST_F(DirectorWithoutViewTest, ConversionsReturnThePointWithOneLineEach)
{
    test::LogCapture log;
    EXPECT_EQ(director->convertToGL(Vec2(3, 4)), Vec2(3, 4));
    EXPECT_EQ(director->convertToUI(Vec2(-5, 6.5f)), Vec2(-5, 6.5f));
    EXPECT_EQ(log.text(),
              "Director::convertToGL: there is no GL view; the point is returned unchanged\n"
              "Director::convertToUI: there is no GL view; the point is returned unchanged\n");
}

// The purge runs inside a frame: the view's end stops and destroys the frame driver that is firing
// it, and the reset lets go of every program and program state.
TEST_F(DirectorGLViewTest, PurgeFromAFrameReleasesProgramsAndStopsTheDriver)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor");
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(program);
    program->retain();
    state->retain();
    KTDirectorCaller* caller = KTDirectorCaller::sharedDirectorCaller();
    caller->startMainLoop();

    director->end();
    caller->stepFrames(3, 1.0 / 60);

    EXPECT_FALSE(Director::exists());
    EXPECT_EQ(state->getReferenceCount(), 1u);
    // The state still holds the program; the cache no longer does.
    EXPECT_EQ(program->getReferenceCount(), 2u);
    state->release();
    EXPECT_EQ(program->getReferenceCount(), 1u);
    program->release();

    // A later request makes a fresh, stopped driver.
    EXPECT_FALSE(KTDirectorCaller::sharedDirectorCaller()->isRunning());
}

} // namespace
} // namespace kite
