/*
 * Follows values from the setters of GLProgramState to the GL calls they lead to. Setters store a
 * value for a uniform or attribute, and nothing is sent until apply, applyUniforms or
 * applyAttributes runs; the tests then read the result back from GL or count the calls made. Both
 * ways depend on GLStateCache and the call counter starting afresh, which the fixture sees to.
 * Tests that change GL state directly must tell the cache, since it would otherwise skip calls
 * that are needed. Reference counts matter as well: a state keeps its program alive, and the
 * shared state cache keeps its states alive.
 */
#include "kite/platform/GLCallCounter.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLProgramStateCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/render/UniformValue.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec4.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <cstring>
#include <new>
#include <string>

namespace kite {
namespace {

// KT_MVPMatrix is used without being declared here, so createWithByteArrays has to supply the
// declaration. The three attributes are the ones getVertexAttribCount is checked against.
const char* const kVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
void main()
{
    gl_Position = KT_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// All four uniforms feed the output colour. A linker may drop a uniform that has no effect, and
// the tests count on finding four.
const char* const kFrag = R"(
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
uniform vec4 u_tint;
uniform float u_strength;
uniform sampler2D u_mask;
uniform sampler2D u_detail;
void main()
{
    gl_FragColor = v_color * u_tint * u_strength + texture2D(u_mask, v_texCoord) + texture2D(u_detail, v_texCoord);
}
)";

// Sixteen samplers: one more than the units a state hands out.
std::string sixteenSamplerSource()
{
    // Each sampler is declared and then also sampled, so that the linker keeps it active and it
    // can be set by name.
    std::string source;
    for (int i = 0; i < 16; ++i)
        source += "uniform sampler2D s" + std::to_string(i) + ";\n";
    source += "void main() { gl_FragColor = vec4(0.0)";
    for (int i = 0; i < 16; ++i)
        source += " + texture2D(s" + std::to_string(i) + ", vec2(0.5))";
    return source + "; }\n";
}

class GLProgramStateTest : public test::HeadlessGLTest
{
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        _program = GLProgram::createWithByteArrays(kVert, kFrag);
        ASSERT_NE(_program, nullptr);
        // The program arrives autoreleased, so it must be retained before the pool is cleared on
        // the next line, or it would be destroyed there. What remains is exactly one reference,
        // which the ownership test relies on.
        _program->retain();
        PoolManager::getInstance()->getCurrentPool()->clear();
        // With the cache's beliefs dropped, the first use of a program really reaches GL; the
        // counter is reset last so that building the program is not counted.
        GLStateCache::invalidateStateCache();
        GLCallCounter::reset();
    }

    void TearDown() override
    {
        // Shared states go first because they hold references to the program; the fixture's own
        // reference is given up last.
        test::releaseSharedPrograms();
        PoolManager::getInstance()->getCurrentPool()->clear();
        // TearDown also runs when an ASSERT in SetUp failed, and the program is null then.
        if (_program)
            _program->release();
    }

    // Asks GL for the uniform instead of the state, so it shows what was actually sent.
    Vec4 sentVec4(const char* name) const
    {
        GLfloat values[4] = {};
        gl::GetUniformfv(_program->getProgram(), _program->getUniformLocationForName(name), values);
        return Vec4(values[0], values[1], values[2], values[3]);
    }

    GLProgram* _program = nullptr;
};

TEST_F(GLProgramStateTest, SharedStatesPerProgramPrivateStatesPerCall)
{
    GLProgramState* shared =
        GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor");
    ASSERT_NE(shared, nullptr);
    // Asking twice by name gives one shared state, so a value set through it is seen by each user
    // of that state. Below, create gives a separate state per call for the same program.
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor"), shared);
    EXPECT_EQ(shared->getGLProgram(),
              GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor"));
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("NoSuchProgram"), nullptr);

    GLProgramState* first = GLProgramState::create(_program);
    GLProgramState* second = GLProgramState::create(_program);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getUniformCount(), 4u);
    EXPECT_EQ(first->getVertexAttribCount(), 3u);
    // Declared attributes do not count here: a bit is set when an attribute is given a pointer.
    EXPECT_EQ(first->getVertexAttribsFlags(), 0u);
}

TEST_F(GLProgramStateTest, SettingTheSameUniformValueTwiceSendsItOnce)
{
    GLProgramState* state = GLProgramState::create(_program);
    state->setUniformVec4("u_tint", Vec4(0.5f, 0.25f, 1.0f, 1.0f));
    state->apply(Mat4::IDENTITY);
    state->setUniformVec4("u_tint", Vec4(0.5f, 0.25f, 1.0f, 1.0f));
    state->apply(Mat4::IDENTITY);

    // Two applies lead to one upload because the second set brings an equal value. The program is
    // likewise put in use once, since it is still the current one at the second apply.
    EXPECT_EQ(GLCallCounter::get("glUniform4f"), 1u);
    EXPECT_EQ(GLCallCounter::get("glUseProgram"), 1u);
    EXPECT_EQ(sentVec4("u_tint"), Vec4(0.5f, 0.25f, 1.0f, 1.0f));
}

// The declared type decides how a value is sent, reading the shared storage.
TEST_F(GLProgramStateTest, ValuesAreSentAsTheDeclaredType)
{
    GLProgramState* state = GLProgramState::create(_program);
    state->setUniformVec4("u_tint", Vec4(1, 2, 3, 4));
    // A float overwrites the first component of the same storage, turning (1, 2, 3, 4) into (9, 2,
    // 3, 4). The uniform is declared vec4, so all four components are sent, not one float.
    state->setUniformFloat("u_tint", 9.0f);
    state->setUniformFloat("u_notDeclared", 5.0f);
    // Uniform calls act on the program in use, and applyUniforms is called here without apply, so
    // the program has to be made current by hand.
    _program->use();
    state->applyUniforms();
    EXPECT_EQ(sentVec4("u_tint"), Vec4(9, 2, 3, 4));
    EXPECT_EQ(GLCallCounter::get("glUniform1f"), 1u); // u_strength, never set: sent as zero

    // Setting by location reaches the same holder; unknown locations are ignored.
    state->setUniformVec2(_program->getUniformLocationForName("u_tint"), Vec2(7, 8));
    state->setUniformFloat(12345, 1.0f);
    state->applyUniforms();
    // The two floats replace the first two components of (9, 2, 3, 4) and leave 3 and 4 as they
    // were.
    EXPECT_EQ(sentVec4("u_tint"), Vec4(7, 8, 3, 4));
}

// A value never set is zero in every byte, wherever it is made: built here over storage full of
// ones, it still uploads a vector of zeros.
TEST_F(GLProgramStateTest, AValueNeverSetUploadsZero)
{
    // Placement new needs storage aligned for the type, which a plain byte array does not promise.
    alignas(UniformValue) unsigned char storage[sizeof(UniformValue)];
    std::memset(storage, 0xFF, sizeof storage);
    auto* value = new (storage) UniformValue(_program->getUniform("u_tint"), _program);
    _program->use();
    // GL starts uniforms at zero, so other numbers are put there first; the zeros read back below
    // must then come from apply.
    _program->setUniformLocationWith4f(_program->getUniformLocationForName("u_tint"), 1, 2, 3, 4);
    value->apply();
    EXPECT_EQ(sentVec4("u_tint"), Vec4(0, 0, 0, 0));
    // An object made by placement new is not destroyed with its storage, so its destructor is
    // called by hand.
    value->~UniformValue();
}

TEST_F(GLProgramStateTest, CallbacksRunUntilAValueIsSet)
{
    GLProgramState* state = GLProgramState::create(_program);
    int calls = 0;
    std::string seen;
    // The callback refers to locals of this test, so the state must not apply it after the test
    // has returned.
    state->setUniformCallback("u_strength", [&](GLProgram* program, const Uniform* uniform) {
        ++calls;
        seen = uniform->name;
        EXPECT_EQ(program, _program);
    });
    state->applyUniforms();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "u_strength");

    state->setUniformFloat("u_strength", 2.0f);
    state->applyUniforms();
    // Setting a value takes the callback's place, so the second apply leaves the count at 1.
    EXPECT_EQ(calls, 1);
}

TEST_F(GLProgramStateTest, SamplersGetUnitsFromOneAndKeepThem)
{
    GLProgramState* state = GLProgramState::create(_program);
    // The plain numbers stand in for GL texture names; setting them stores them, and units are
    // given out in the order samplers are first set. u_mask takes 1, u_detail takes 2, and the
    // third call changes the texture of u_mask but not its unit.
    state->setUniformTexture("u_mask", 11);
    state->setUniformTexture("u_detail", 12);
    state->setUniformTexture("u_mask", 13);
    EXPECT_EQ(state->getUniformValue("u_mask")->getTextureUnit(), 1u);
    EXPECT_EQ(state->getUniformValue("u_detail")->getTextureUnit(), 2u);
    EXPECT_EQ(state->getUniformValue("u_nothing"), nullptr);

    // A texture object gives its GL name, bound on the sampler's unit; a null one changes nothing.
    const unsigned char white[4] = {255, 255, 255, 255};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(white, 4, PixelFormat::RGBA8888, 1, 1, Size()));
    state->setUniformTexture("u_detail", &texture);
    test::LogCapture logs;
    // The null is given once by name and once by location, as each has its own setter. The cast
    // selects the overload that takes a texture object.
    state->setUniformTexture("u_mask", static_cast<Texture2D*>(nullptr));
    state->setUniformTexture(_program->getUniformLocationForName("u_mask"),
                             static_cast<Texture2D*>(nullptr));
    EXPECT_TRUE(logs.contains("no texture given for the sampler \"u_mask\"")) << logs.text();
    EXPECT_EQ(state->getUniformValue("u_mask")->getTextureUnit(), 1u);

    _program->use();
    state->applyUniforms();
    GLint bound = 0;
    // GL reports the binding of the active unit, so unit 2, the one u_detail was given, is
    // selected before asking.
    gl::ActiveTexture(GL_TEXTURE2);
    gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(texture.getName()));
    // The units and the active unit were changed behind the cache's back: later tests draw from
    // unit 0 with nothing left bound elsewhere, and the cache forgets what it believed.
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE2})
    {
        gl::ActiveTexture(unit);
        gl::BindTexture(GL_TEXTURE_2D, 0);
    }
    gl::ActiveTexture(GL_TEXTURE0);
    GLStateCache::forgetBoundState();
}

TEST_F(GLProgramStateTest, UnitsAboveFifteenAreRefused)
{
    GLProgram* program = GLProgram::createWithByteArrays("void main() { gl_Position = vec4(0.0); }",
                                                         sixteenSamplerSource().c_str());
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    // Units start at 1, so s0 to s14 take 1 to 15 and use up what a state may hand out.
    for (int i = 0; i < 15; ++i)
        state->setUniformTexture("s" + std::to_string(i), 100 + i);
    EXPECT_EQ(state->getUniformValue("s14")->getTextureUnit(), 15u);

    test::LogCapture logs;
    // This would need unit 16, so it is refused with a message rather than given a unit already in
    // use.
    state->setUniformTexture("s15", 200);
    EXPECT_TRUE(logs.contains("no texture unit left for the sampler \"s15\"")) << logs.text();
    // A sampler that already has its unit keeps working.
    state->setUniformTexture("s0", 300);
    EXPECT_EQ(state->getUniformValue("s0")->getTextureUnit(), 1u);
}

// Unit 0 belongs to the render command's own texture: a sampler never given one leaves it alone.
TEST_F(GLProgramStateTest, UnsetSamplersDoNotUnbindUnitZero)
{
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    // Binding through the cache keeps its record in step with GL, so a later bind is neither
    // skipped nor repeated by mistake.
    GLStateCache::bindTexture2DN(0, texture);
    GLProgramState* state = GLProgramState::create(_program);
    // u_mask is deliberately left without a texture; it is the sampler that must not touch unit 0.
    state->setUniformTexture("u_detail", texture);
    GLCallCounter::reset();

    state->apply(Mat4::IDENTITY);

    // Only u_detail binds, on its own unit.
    EXPECT_EQ(GLCallCounter::get("glBindTexture"), 1u);
    gl::ActiveTexture(GL_TEXTURE0);
    GLint bound = 0;
    gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(texture));
    // The active unit was selected directly above, so the cache is told to forget its record
    // before it is used to delete the texture.
    GLStateCache::invalidateStateCache();
    GLStateCache::deleteTexture(texture);
}

TEST_F(GLProgramStateTest, AttributesApplyOnlyWhenGivenPointers)
{
    GLProgramState* state = GLProgramState::create(_program);
    state->apply(Mat4::IDENTITY);
    // A state without pointers leaves the arrays as the caller set them: it neither enables nor
    // disables any.
    EXPECT_EQ(GLCallCounter::get("glEnableVertexAttribArray"), 0u);
    EXPECT_EQ(GLCallCounter::get("glDisableVertexAttribArray"), 0u);

    const float vertices[8] = {};
    // GL keeps the address of client memory and reads it when drawing. Nothing is drawn here, so a
    // local array is enough.
    state->setVertexAttribPointer("a_position", 2, GL_FLOAT, GL_FALSE, 0, vertices);
    state->setVertexAttribPointer("a_texCoord", 2, GL_FLOAT, GL_FALSE, 0, vertices);
    state->setVertexAttribPointer("a_unknown", 2, GL_FLOAT, GL_FALSE, 0, vertices);
    // Each attribute sets the bit of its index: a_position at 0 gives 1, a_texCoord at 2 gives 4,
    // together 5. The unknown name adds nothing.
    EXPECT_EQ(state->getVertexAttribsFlags(), 5u);

    state->applyAttributes();
    EXPECT_EQ(GLCallCounter::get("glEnableVertexAttribArray"), 2u);
    EXPECT_EQ(GLCallCounter::get("glVertexAttribPointer"), 2u);
    GLint enabled = 0;
    // Index 1 has no bit in 5, so its array must stay off although it lies between two that are
    // on.
    gl::GetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 0);
    gl::GetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 1);

    // While a vertex array object is recorded the caller enables the arrays itself.
    GLCallCounter::reset();
    // This turns off the arrays enabled above, and the reset after it keeps those calls out of the
    // counts that follow.
    GLStateCache::enableVertexAttribs(0);
    GLCallCounter::reset();
    // With false the pointers are still set, but enabling the arrays is left to the caller.
    state->applyAttributes(false);
    EXPECT_EQ(GLCallCounter::get("glEnableVertexAttribArray"), 0u);
    EXPECT_EQ(GLCallCounter::get("glVertexAttribPointer"), 2u);
}

TEST_F(GLProgramStateTest, SwitchingProgramsStartsAfresh)
{
    GLProgramState* state = GLProgramState::create(_program);
    const float vertices[4] = {};
    state->setVertexAttribPointer("a_position", 2, GL_FLOAT, GL_FALSE, 0, vertices);
    state->setUniformTexture("u_mask", 5);

    GLProgram* other = GLProgramCache::getInstance()->getGLProgram("ShaderPositionTexture_uColor");
    // Stored values and pointers belong to the old program's uniforms and attributes, so none may
    // carry over: the attribute bits return to 0 and u_mask, set above, is no longer found.
    state->setGLProgram(other);
    EXPECT_EQ(state->getGLProgram(), other);
    EXPECT_EQ(state->getUniformCount(), other->getUserUniforms().size());
    EXPECT_EQ(state->getVertexAttribsFlags(), 0u);
    EXPECT_EQ(state->getUniformValue("u_mask"), nullptr);

    // The same program again changes nothing.
    state->setUniformVec4("u_color", Vec4(1, 1, 1, 1));
    state->setGLProgram(other);
    EXPECT_NE(state->getUniformValue("u_color"), nullptr);
}

TEST_F(GLProgramStateTest, TheStateCacheOwnsItsStates)
{
    GLProgramState* state = GLProgramStateCache::getInstance()->getGLProgramState(_program);
    EXPECT_EQ(GLProgramStateCache::getInstance()->getGLProgramState(_program), state);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(_program), state);
    // The one reference is the cache's own; callers get a borrowed pointer and must retain the
    // state if they need it for longer.
    EXPECT_EQ(state->getReferenceCount(), 1u);
    // One reference is the fixture's and the other the state's.
    EXPECT_EQ(_program->getReferenceCount(), 2u);

    // Destroying the cache frees the state, which lets go of the program, so its count falls from
    // 2 to 1. The pointer in state must not be used from here on.
    GLProgramStateCache::destroyInstance();
    EXPECT_EQ(_program->getReferenceCount(), 1u);
    // A new cache is made on demand, so destroying it does not stop later use; teardown clears
    // this one.
    EXPECT_NE(GLProgramStateCache::getInstance()->getGLProgramState(_program), nullptr);
}

} // namespace
} // namespace kite
