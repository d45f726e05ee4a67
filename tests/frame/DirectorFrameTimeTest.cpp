/*
 * Steps the Director through a fixed number of frames, has a program upload its built-in uniforms,
 * and reads them back from GL to compare them with the time those frames add up to.
 */
#include "kite/render/GLProgram.h"
#include "kite/render/GLStateCache.h"
#include "tests/render/UniformValues.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

#include <cmath>
#include <vector>

namespace kite {
namespace {

// The built-in time uniforms follow the Director's frame count.
class DirectorFrameTimeTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        ASSERT_TRUE(test::headlessGLView()->getEAGLView()->makeCurrent());
        // The cache may still describe GL state that earlier tests left behind.
        GLStateCache::invalidateStateCache();
    }
};

TEST_F(DirectorFrameTimeTest, TimeFollowsTheFrameCount)
{
    // Uses all three uniforms, since a GL compiler may drop unused ones, leaving nothing to read
    // back.
    const char* vert =
        "attribute vec4 a_position; void main() { gl_Position = a_position + KT_Time + KT_SinTime "
        "+ KT_CosTime; }";
    // 120 frames of 1/60 s make t = 2 s.
    director->setAnimationInterval(1.0 / 60);
    stepFrames(120);
    ASSERT_EQ(director->getTotalFrames(), 120u);
    // Made after the frames, whose end drains the autorelease pool.
    GLProgram* program =
        GLProgram::createWithByteArrays(vert, "void main() { gl_FragColor = vec4(1.0); }");
    ASSERT_NE(program, nullptr);
    program->use();
    program->setUniformsForBuiltins(Mat4::IDENTITY);

    const std::vector<GLfloat> time = test::uniformValues(program, "KT_Time", 4);
    // The components are t/10, t, 2t and 4t.
    EXPECT_FLOAT_EQ(time[0], 0.2f);
    EXPECT_FLOAT_EQ(time[1], 2.0f);
    EXPECT_FLOAT_EQ(time[2], 4.0f);
    EXPECT_FLOAT_EQ(time[3], 8.0f);
    const std::vector<GLfloat> sine = test::uniformValues(program, "KT_SinTime", 4);
    // With t = 2 these are t/8, t/4 and t/2; only the last component is a sine.
    EXPECT_FLOAT_EQ(sine[0], 0.25f);
    EXPECT_FLOAT_EQ(sine[1], 0.5f);
    EXPECT_FLOAT_EQ(sine[2], 1.0f);
    EXPECT_FLOAT_EQ(sine[3], std::sin(2.0f));
    EXPECT_FLOAT_EQ(test::uniformValues(program, "KT_CosTime", 4)[3], std::cos(2.0f));
}

} // namespace
} // namespace kite
