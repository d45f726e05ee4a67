#include "kite/platform/GLCallCounter.h"
#include "kite/platform/GLDispatch.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/ProcessWatch.h"
#include "tests/support/Waiting.h"

#include <EGL/egl.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace kite {
namespace {

using test::HeadlessGLTest;

std::string glString(GLenum name)
{
    const GLubyte* text = gl::GetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

TEST_F(HeadlessGLTest, ContextIsRealMesaOpenGLES)
{
    EXPECT_TRUE(GLDispatch::isRealGL());
    EXPECT_FALSE(glString(GL_RENDERER).empty());
    // Mesa answers a request for ES 2 with a newer ES version; only the family is certain.
    const std::string version = glString(GL_VERSION);
    EXPECT_EQ(version.rfind("OpenGL ES ", 0), 0u) << version;
    EXPECT_NE(version.find("Mesa"), std::string::npos) << version;
}

TEST_F(HeadlessGLTest, ExtensionEntryPointsResolve)
{
    for (GLFunction function : {GLFunction::GenVertexArraysOES, GLFunction::BindVertexArrayOES,
                                GLFunction::DeleteVertexArraysOES, GLFunction::MapBufferOES,
                                GLFunction::UnmapBufferOES, GLFunction::DiscardFramebufferEXT})
    {
        EXPECT_TRUE(GLDispatch::hasEntryPoint(function)) << static_cast<int>(function);
    }

    // They reach the driver: a vertex array object is really made and bound.
    GLuint vao = 0;
    gl::GenVertexArraysOES(1, &vao);
    ASSERT_NE(vao, 0u);
    gl::BindVertexArrayOES(vao);
    GLint bound = 0;
    gl::GetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(vao));
    gl::BindVertexArrayOES(0);
    gl::DeleteVertexArraysOES(1, &vao);
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(HeadlessGLTest, CounterCountsEachEntryPointByEnumAndName)
{
    gl::ClearColor(0, 0, 0, 1);
    gl::ClearColor(0, 0, 0, 1);
    gl::Flush();

    EXPECT_EQ(GLCallCounter::get(GLFunction::ClearColor), 2u);
    EXPECT_EQ(GLCallCounter::get("glClearColor"), 2u);
    EXPECT_EQ(GLCallCounter::get("glFlush"), 1u);
    EXPECT_EQ(GLCallCounter::get("glClear"), 0u);
    EXPECT_EQ(GLCallCounter::get("glNoSuchFunction"), 0u);

    GLCallCounter::reset();
    EXPECT_EQ(GLCallCounter::get(GLFunction::ClearColor), 0u);
}

// What a window leaves to the next GL call (showing its frame, then clearing for the next) runs
// before that call reaches the driver, once, in the order it was left, and the call itself goes
// through with its answer.
TEST_F(HeadlessGLTest, ActionLeftForTheNextCallRunsOnceJustBeforeIt)
{
    struct Seen
    {
        int runs = 0;
        GLfloat redWhenRun = -1;
    } seen;
    gl::ClearColor(0.25f, 0, 0, 1);
    GLDispatch::runBeforeNextCall(
        [](void* data) {
            auto* seen = static_cast<Seen*>(data);
            ++seen->runs;
            GLfloat colour[4] = {};
            gl::GetFloatv(GL_COLOR_CLEAR_VALUE, colour);
            seen->redWhenRun = colour[0];
        },
        &seen);
    GLDispatch::runBeforeNextCall([](void*) { gl::ClearColor(0.5f, 0, 0, 1); }, nullptr);
    EXPECT_EQ(seen.runs, 0);
    GLfloat colour[4] = {};
    gl::GetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_FLOAT_EQ(seen.redWhenRun, 0.25f);
    EXPECT_FLOAT_EQ(colour[0], 0.5f) << "the second action runs after the first, before the call";

    gl::ClearColor(0.75f, 0, 0, 1);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
    gl::GetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.75f);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(GLCallCounter::get(GLFunction::ClearColor), 3u);
}

// A pending action belongs to the context that was current when it was left, so it is settled,
// never lost or run twice, by whatever comes first: a run asked for now, a change of back end,
// another context taking over (a view made, made current, or going away), or more requests than
// the door keeps.
TEST_F(HeadlessGLTest, PendingActionIsSettledByWhateverComesFirst)
{
    struct Case
    {
        const char* name;
        void (*settle)();
    };
    const Case cases[] = {
        {"run now", [] { GLDispatch::runPendingNow(); }},
        {"four more requests",
         [] {
             for (int i = 0; i < 4; ++i)
                 GLDispatch::runBeforeNextCall([](void*) {}, nullptr);
         }},
        {"the no-op back end", [] { GLDispatch::useNoopGL(); }},
        {"another view made", [] { KTEAGLView::createHeadless(8, 8, KTEAGLViewFormat{}); }},
    };
    struct Runs
    {
        EGLContext leftOn = eglGetCurrentContext();
        int count = 0;
        bool onThatContext = true;
    };
    for (const Case& settling : cases)
    {
        SCOPED_TRACE(settling.name);
        Runs runs;
        GLDispatch::runBeforeNextCall(
            [](void* data) {
                auto* runs = static_cast<Runs*>(data);
                ++runs->count;
                runs->onThatContext = runs->onThatContext && eglGetCurrentContext() == runs->leftOn;
            },
            &runs);
        settling.settle();
        EXPECT_EQ(runs.count, 1);
        EXPECT_TRUE(runs.onThatContext);
        ASSERT_TRUE(view()->getEAGLView()->makeCurrent());
        GLDispatch::runPendingNow();
        gl::Flush();
        EXPECT_EQ(runs.count, 1);
    }
}

// While a window swaps on a thread of its own, every call through the door waits for the swap that
// holds the window's guard, however the door changed since the guard was set: an action left for
// the next call (whose own calls hold the guard in turn), the no-op back end and the driver again,
// another view made and this one made current again.
TEST_F(HeadlessGLTest, EveryCallWaitsForTheGuardWhileOneIsSet)
{
    struct Case
    {
        const char* name;
        void (*meanwhile)(KTEAGLView* view);
    };
    const Case cases[] = {
        {"nothing", [](KTEAGLView*) {}},
        {"an action left for the next call",
         [](KTEAGLView*) { GLDispatch::runBeforeNextCall([](void*) { gl::Flush(); }, nullptr); }},
        {"the no-op back end, then the driver",
         [](KTEAGLView* view) {
             GLDispatch::useNoopGL();
             view->makeCurrent();
         }},
        {"another view made",
         [](KTEAGLView* view) {
             KTEAGLView::createHeadless(8, 8, KTEAGLViewFormat{});
             view->makeCurrent();
         }},
    };
    std::mutex guard;
    GLDispatch::holdDuringEveryCall(&guard);
    // Set until the test ends, however it ends: the guard goes with it.
    struct Unset
    {
        ~Unset() { GLDispatch::holdDuringEveryCall(nullptr); }
    } unset;
    const std::string caller = test::callingThreadId();
    for (const Case& change : cases)
    {
        SCOPED_TRACE(change.name);
        change.meanwhile(view()->getEAGLView());
        std::atomic<bool> held{false}, calling{false}, returned{false};
        bool returnedWhileHeld = true;
        // Another thread holds the guard, as a swap does, until this thread sleeps in its call.
        std::thread swap([&] {
            std::lock_guard<std::mutex> hold(guard);
            held = true;
            test::waitUntil([&] { return calling && test::threadState(caller) == 'S'; });
            returnedWhileHeld = returned;
        });
        ASSERT_TRUE(test::waitUntil([&] { return held.load(); }));
        calling = true;
        // Never sleeps on its own: only the guard can hold it.
        gl::GetError();
        returned = true;
        swap.join();
        EXPECT_FALSE(returnedWhileHeld);
    }
}

// The benchmark back end: nothing reaches a driver, yet set-up paths see names and success.
class NoopGLTest : public HeadlessGLTest
{
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        GLDispatch::useNoopGL();
    }
    // Making the real context current again brings the driver back.
    void TearDown() override { ASSERT_TRUE(view()->getEAGLView()->makeCurrent()); }
};

TEST_F(NoopGLTest, AnswersWithoutADriverAndStillCounts)
{
    EXPECT_FALSE(GLDispatch::isRealGL());
    EXPECT_FALSE(GLDispatch::hasEntryPoint(GLFunction::BindVertexArrayOES));

    GLuint textures[2] = {};
    gl::GenTextures(2, textures);
    EXPECT_NE(textures[0], 0u);
    EXPECT_NE(textures[0], textures[1]);
    EXPECT_NE(gl::CreateProgram(), 0u);
    EXPECT_EQ(gl::CheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint status = GL_FALSE;
    gl::GetProgramiv(1, GL_LINK_STATUS, &status);
    EXPECT_EQ(status, GL_TRUE);
    EXPECT_STREQ(reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)), "");
    gl::BindVertexArrayOES(1);

    EXPECT_EQ(GLCallCounter::get(GLFunction::GenTextures), 1u);
    EXPECT_EQ(GLCallCounter::get(GLFunction::BindVertexArrayOES), 1u);
}

TEST_F(NoopGLTest, RealContextComesBackAfterwards)
{
    ASSERT_TRUE(view()->getEAGLView()->makeCurrent());
    EXPECT_TRUE(GLDispatch::isRealGL());
    EXPECT_NE(std::strlen(reinterpret_cast<const char*>(gl::GetString(GL_RENDERER))), 0u);
}

} // namespace
} // namespace kite
