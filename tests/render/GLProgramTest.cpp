/*
 * Takes shader programs from source text to uniform upload and compares what the wrapper reports
 * with what GL itself holds or was asked to do. Many tests go through a create function, which
 * returns null on failure; others call initWithByteArrays, link and updateUniforms in that order,
 * so that one step can be watched alone. Call counts come from a shared counter, which a test
 * resets just before the calls it measures. The last fixture adds a renderer whose matrix stack
 * supplies the projection for the built-in uniforms.
 */
#include "kite/platform/GLCallCounter.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLStateCache.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/PoolManager.h"
#include "tests/render/UniformValues.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderWithoutDirector.h"
#include "tests/support/TemporaryPath.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace kite {
namespace {

using test::HeadlessGLTest;

// KT_MVPMatrix is used here without a declaration, so the program has to supply one before this
// source compiles.
const char* const kColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_color;
void main()
{
    gl_Position = KT_MVPMatrix * a_position;
    v_color = a_color;
}
)";

// Several tests rely on details of this source. Reading u_colors[3], the last element, keeps all
// four elements active, so the reported size is 4. KT_Texture0 is the one sampler, which fixes the
// expected glUniform1i count at 1. The text "v_color * u_tint" is searched for and replaced when a
// test needs a variant without the tint.
const char* const kColorFrag = R"(
varying lowp vec4 v_color;
uniform vec4 u_tint;
uniform vec4 u_colors[4];
void main()
{
    gl_FragColor = v_color * u_tint + u_colors[3] + texture2D(KT_Texture0, vec2(0.5));
}
)";

GLint linkStatus(GLuint program)
{
    // Starts as GL_FALSE so that a query that fails and writes nothing reads as not linked.
    GLint status = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &status);
    return status;
}

class GLProgramTest : public HeadlessGLTest
{
protected:
    // The tests never release the programs they get from the create functions; emptying the
    // current pool after each test is what lets go of them.
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(GLProgramTest, LinksAndRecordsAttributesAndUserUniforms)
{
    GLProgram* program = GLProgram::createWithByteArrays(kColorVert, kColorFrag);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(linkStatus(program->getProgram()), GL_TRUE);

    ASSERT_NE(program->getVertexAttrib("a_position"), nullptr);
    // The indices are fixed slots, 0 for the position and 1 for the colour, not whatever order the
    // linker picks.
    EXPECT_EQ(program->getVertexAttrib("a_position")->index, 0u);
    ASSERT_NE(program->getVertexAttrib("a_color"), nullptr);
    EXPECT_EQ(program->getVertexAttrib("a_color")->index, 1u);

    // Built-ins are not user uniforms; an array is known by its plain name.
    EXPECT_EQ(program->getUserUniforms().size(), 2u);
    EXPECT_EQ(program->getUniform("KT_MVPMatrix"), nullptr);
    ASSERT_NE(program->getUniform("u_colors"), nullptr);
    EXPECT_EQ(program->getUniform("u_colors")->size, 4);
    EXPECT_EQ(program->getUniform("u_colors")->type, static_cast<GLenum>(GL_FLOAT_VEC4));

    // Link deleted the shaders, so their logs are empty.
    EXPECT_EQ(program->getVertexShaderLog(), "");
}

// The 3D subsystem's vertex formats put blend weights and indices in slots 7 and 8.
TEST_F(GLProgramTest, BlendAttributesAreBoundToTheirFixedSlots)
{
    const char* vert = R"(
attribute vec4 a_position;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
void main() { gl_Position = a_position + a_blendWeight + a_blendIndex; }
)";
    GLProgram* program =
        GLProgram::createWithByteArrays(vert, "void main() { gl_FragColor = vec4(1.0); }");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getVertexAttrib("a_blendWeight")->index, 7u);
    EXPECT_EQ(program->getVertexAttrib("a_blendIndex")->index, 8u);
    EXPECT_EQ(program->getAttribLocation("a_blendIndex"), 8);
}

TEST_F(GLProgramTest, CompileFailureGivesNullAndKeepsTheCompilerMessage)
{
    test::LogCapture logs;
    // The vertex source is valid, so the error must be reported against the fragment stage.
    EXPECT_EQ(GLProgram::createWithByteArrays(kColorVert, "void main() { gl_FragColor = ; }"),
              nullptr);
    EXPECT_TRUE(logs.contains("fragment shader failed to compile")) << logs.text();

    // A failed create leaves no object to question, so the same kind of failure is repeated on a
    // local program whose log can still be read afterwards.
    GLProgram program;
    EXPECT_FALSE(program.initWithByteArrays(kColorVert, "void main() { syntax error }"));
    EXPECT_FALSE(program.getFragmentShaderLog().empty());
}

TEST_F(GLProgramTest, LinkFailureIsReportedWithTheInfoLog)
{
    // Each stage compiles, but the varying's type differs between them.
    const char* vert =
        "attribute vec4 a_position; varying vec4 v_value; void main() { v_value = a_position; "
        "gl_Position = a_position; }";
    const char* frag =
        "varying mediump vec3 v_value; void main() { gl_FragColor = vec4(v_value, 1.0); }";

    test::LogCapture logs;
    EXPECT_EQ(GLProgram::createWithByteArrays(vert, frag), nullptr);
    EXPECT_TRUE(logs.contains("failed to link")) << logs.text();

    // With the steps taken apart, initWithByteArrays succeeds because both stages compile, and
    // link alone fails. The attribute table must then stay empty, since it is filled from a
    // successful link.
    GLProgram program;
    ASSERT_TRUE(program.initWithByteArrays(vert, frag));
    EXPECT_FALSE(program.link());
    EXPECT_TRUE(program.getVertexAttribs().empty());
}

TEST_F(GLProgramTest, ShaderFilesAreReadWholeAndMissingOnesGiveNull)
{
    const std::string vertexPath = test::writeTemporaryFile("program.vsh", kColorVert);
    const std::string fragmentPath = test::writeTemporaryFile("program.fsh", kColorFrag);
    GLProgram* program = GLProgram::createWithFilenames(vertexPath, fragmentPath);
    ASSERT_NE(program, nullptr);
    // Finding u_tint shows that the fragment file's text reached the compiler, not just that some
    // program was made.
    EXPECT_NE(program->getUniform("u_tint"), nullptr);
    std::remove(vertexPath.c_str());
    std::remove(fragmentPath.c_str());

    test::LogCapture logs;
    EXPECT_EQ(GLProgram::createWithFilenames("/nonexistent/a.vsh", "/nonexistent/a.fsh"), nullptr);
    EXPECT_TRUE(logs.contains("/nonexistent/a.vsh")) << logs.text();
}

// Built-in uniforms are read in both stages with one precision, so such a program links.
TEST_F(GLProgramTest, TimeReadInBothStagesLinks)
{
    const char* vert =
        "attribute vec4 a_position; void main() { gl_Position = a_position * KT_Time.y; }";
    const char* frag =
        "void main() { gl_FragColor = vec4(KT_Time.x, KT_SinTime.w, KT_MVPMatrix[0][0], 1.0); }";
    GLProgram* program = GLProgram::createWithByteArrays(vert, frag);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(linkStatus(program->getProgram()), GL_TRUE);
}

TEST_F(GLProgramTest, UsingTheProgramTwiceBindsItOnce)
{
    GLProgram* program = GLProgram::createWithByteArrays(kColorVert, kColorFrag);
    ASSERT_NE(program, nullptr);
    // The cache may already hold this program as the current one. Without forgetting that, the
    // first use could send nothing and the count would be 0 instead of 1.
    GLStateCache::invalidateStateCache();
    GLCallCounter::reset();

    program->use();
    program->use();
    EXPECT_EQ(GLCallCounter::get("glUseProgram"), 1u);
}

TEST_F(GLProgramTest, UnchangedUniformValuesAreNotSentAgain)
{
    GLProgram* program = GLProgram::createWithByteArrays(kColorVert, kColorFrag);
    ASSERT_NE(program, nullptr);
    // glUniform calls act on the current program, so it must be in use before any value is set.
    program->use();
    const GLint tint = program->getUniformLocation("u_tint");
    const GLint colors = program->getUniformLocationForName("u_colors");
    GLCallCounter::reset();

    program->setUniformLocationWith4f(tint, 1, 2, 3, 4);
    program->setUniformLocationWith4f(tint, 1, 2, 3, 4);
    EXPECT_EQ(GLCallCounter::get("glUniform4f"), 1u);
    // One changed component out of four is enough for the whole vector to be sent again.
    program->setUniformLocationWith4f(tint, 1, 2, 3, 5);
    EXPECT_EQ(GLCallCounter::get("glUniform4f"), 2u);

    // A longer value replaces the cached one; a shorter value equal to its start is not sent.
    const GLfloat one[4] = {1, 0, 0, 1};
    // Its first four floats equal those of the shorter array. The three calls below send one, then
    // two because it is longer, then nothing, as the last value matches the start of the cached
    // one: 2 calls in total.
    const GLfloat two[8] = {1, 0, 0, 1, 0, 1, 0, 1};
    program->setUniformLocationWith4fv(colors, one, 1);
    program->setUniformLocationWith4fv(colors, two, 2);
    program->setUniformLocationWith4fv(colors, one, 1);
    EXPECT_EQ(GLCallCounter::get("glUniform4fv"), 2u);

    // Locations GL does not know are never sent.
    program->setUniformLocationWith1f(-1, 3.0f);
    EXPECT_EQ(GLCallCounter::get("glUniform1f"), 0u);

    // Reads the tint back from GL. The last value set was (1, 2, 3, 5), so a 5 here shows that
    // skipping repeated values did not leave GL behind the cache.
    GLfloat sent[4] = {};
    gl::GetUniformfv(program->getProgram(), tint, sent);
    EXPECT_EQ(sent[3], 5.0f);
}

// Samplers the shader uses point at their units once, when the uniforms are looked up.
TEST_F(GLProgramTest, UsedSamplersAreSetOnceAtUpdate)
{
    // Built step by step so that the counter can be reset between link and updateUniforms. The
    // first update sends one glUniform1i for the single sampler; the second finds the value
    // unchanged and the count stays at 1.
    GLProgram program;
    ASSERT_TRUE(program.initWithByteArrays(kColorVert, kColorFrag));
    ASSERT_TRUE(program.link());
    GLCallCounter::reset();
    program.updateUniforms();
    EXPECT_EQ(GLCallCounter::get("glUniform1i"), 1u);
    program.updateUniforms();
    EXPECT_EQ(GLCallCounter::get("glUniform1i"), 1u);
}

TEST_F(GLProgramTest, ResetForgetsTheGLObjects)
{
    GLProgram* program = GLProgram::createWithByteArrays(kColorVert, kColorFrag);
    ASSERT_NE(program, nullptr);
    // reset zeroes the stored names without deleting the GL program, so the name is saved first
    // and the test deletes the program itself at the end.
    const GLuint name = program->getProgram();
    program->reset();
    EXPECT_NE(
        program->getDescription().find("| Program = 0, VertexShader = 0, FragmentShader = 0>"),
        std::string::npos)
        << program->getDescription();
    GLStateCache::deleteProgram(name);
}

// A draw's uniforms come from the table of active uniforms the link records: finding one costs
// no GL call, an array is found by its plain name with its size, and a program linked again (a
// lost context, other light counts) answers from its new link.
TEST_F(GLProgramTest, DrawsFindTheirUniformsInTheLinkTable)
{
    GLProgram program;
    ASSERT_TRUE(program.initWithByteArrays(kColorVert, kColorFrag));
    ASSERT_TRUE(program.link());
    const GLint tint = program.getUniformLocationForName("u_tint");
    const GLint colors = program.getUniformLocationForName("u_colors");
    ASSERT_NE(tint, -1);
    // The expected locations above are fetched before the reset, so the zero glGetUniformLocation
    // calls checked below belong to findUserUniform alone.
    GLCallCounter::reset();
    ASSERT_NE(program.findUserUniform("u_tint"), nullptr);
    EXPECT_EQ(program.findUserUniform("u_tint")->location, tint);
    ASSERT_NE(program.findUserUniform("u_colors"), nullptr);
    EXPECT_EQ(program.findUserUniform("u_colors")->location, colors);
    EXPECT_EQ(program.findUserUniform("u_colors")->size, 4);
    EXPECT_EQ(program.findUserUniform("u_missing"), nullptr);
    EXPECT_EQ(program.findUserUniform("KT_Texture0"), nullptr) << "built-ins have their own";
    EXPECT_EQ(GLCallCounter::get("glGetUniformLocation"), 0u);

    // The context lost: the same object is built again from a source without the tint.
    const GLuint oldName = program.getProgram();
    program.reset();
    GLStateCache::deleteProgram(oldName);
    EXPECT_EQ(program.findUserUniform("u_tint"), nullptr) << "a reset program has no uniforms";
    std::string untinted = kColorFrag;
    // 16 is the length of the text being replaced. u_tint stays declared but is no longer read, so
    // it is not an active uniform and must be missing from the new link's table.
    untinted.replace(untinted.find("v_color * u_tint"), 16, "v_color");
    ASSERT_TRUE(program.initWithByteArrays(kColorVert, untinted.c_str()));
    ASSERT_TRUE(program.link());
    EXPECT_EQ(program.findUserUniform("u_tint"), nullptr);
    ASSERT_NE(program.findUserUniform("u_colors"), nullptr);
    EXPECT_EQ(program.findUserUniform("u_colors")->location,
              program.getUniformLocationForName("u_colors"));
}

// The built-in uniforms come from the window renderer's matrix stacks.
class GLProgramBuiltinsTest : public test::RenderWithoutDirector
{
protected:
    static std::vector<GLfloat> uniformValue(GLProgram* program, const char* name, int count)
    {
        return test::uniformValues(program, name, count);
    }
};

TEST_F(GLProgramBuiltinsTest, MatricesComeFromTheStacksAndTheGivenModelView)
{
    const char* vert = R"(
attribute vec4 a_position;
attribute vec3 a_normal;
varying mediump vec3 v_normal;
void main()
{
    gl_Position = KT_PMatrix * KT_MVMatrix * a_position + KT_MVPMatrix * a_position;
    v_normal = KT_NormalMatrix * a_normal;
}
)";
    const char* frag =
        "varying mediump vec3 v_normal; void main() { gl_FragColor = vec4(v_normal, 1.0); }";
    GLProgram* program = GLProgram::createWithByteArrays(vert, frag);
    ASSERT_NE(program, nullptr);

    Mat4 projection;
    Mat4::createOrthographicOffCenter(0, 960, 0, 640, -1024, 1024, &projection);
    renderer->getMatrixStack().load(MatrixStackType::PROJECTION, projection);
    Mat4 modelView;
    Mat4::createTranslation(10, 20, 0, &modelView);
    modelView.scale(2.0f, 2.0f, 2.0f);

    // Made current before the counter is reset: the matrices go to the program in use.
    program->use();
    GLCallCounter::reset();
    program->setUniformsForBuiltins(modelView);
    // The three 4x4 uploads are KT_PMatrix, KT_MVMatrix and KT_MVPMatrix; the single 3x3 one is
    // KT_NormalMatrix. All four are read by the shader, which keeps them active.
    EXPECT_EQ(GLCallCounter::get("glUniformMatrix4fv"), 3u);
    EXPECT_EQ(GLCallCounter::get("glUniformMatrix3fv"), 1u);

    // The projection stands on the left, so a vertex is moved by the model-view first.
    const Mat4 expectedMVP = projection * modelView;
    const std::vector<GLfloat> mvp = uniformValue(program, "KT_MVPMatrix", 16);
    const std::vector<GLfloat> p = uniformValue(program, "KT_PMatrix", 16);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(mvp[i], expectedMVP.m[i]) << i;
        EXPECT_FLOAT_EQ(p[i], projection.m[i]) << i;
    }
    // The inverse transpose of a uniform scale by 2, without the translation.
    const std::vector<GLfloat> normal = uniformValue(program, "KT_NormalMatrix", 9);
    // Elements 0, 4 and 8 are the diagonal of the 3x3 matrix. The model-view scales by 2, so its
    // inverse transpose has 1 / 2 there and 0 elsewhere.
    EXPECT_FLOAT_EQ(normal[0], 0.5f);
    EXPECT_FLOAT_EQ(normal[4], 0.5f);
    EXPECT_FLOAT_EQ(normal[8], 0.5f);
    EXPECT_FLOAT_EQ(normal[1], 0.0f);

    // Nothing changed: nothing is sent again.
    program->setUniformsForBuiltins(modelView);
    EXPECT_EQ(GLCallCounter::get("glUniformMatrix4fv"), 3u);
}

} // namespace
} // namespace kite
