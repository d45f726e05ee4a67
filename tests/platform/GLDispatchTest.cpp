#include "kite/platform/GLCallCounter.h"
#include "kite/platform/GLDispatch.h"
#include "tests/support/HeadlessGL.h"

#include <cstring>
#include <string>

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
