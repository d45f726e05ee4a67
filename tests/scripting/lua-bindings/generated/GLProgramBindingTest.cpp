/*
 * Builds a shader program from Lua, draws a sprite with it and checks uniforms, attributes and
 * texture parameters by reading them back from GL or from the drawn pixels. The fixture leaves the
 * Lua globals vs, fs, scene, sprite, program and state for the chunks. Values set on the state
 * reach GL when the sprite is drawn, so tests step a frame before reading them; values set on the
 * program go to GL at once and need program:use() first. Further tests cover the program cache,
 * refused calls and their error texts.
 */
#include "kite/platform/GLCallCounter.h"
#include "kite/render/GLProgramCache.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

// Packed as 0xRRGGBBAA, the order in which read pixels are compared.
constexpr std::uint32_t kOpaqueGreen = 0x00FF00FFu;

// Programs built from Lua and drawn on a full-view sprite in the 64 x 48 view. The program's
// fragment stage outputs the uniform u_color; u_scale and u_pair are there to be set and read.
class GLProgramBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
        // As large as the view and anchored at its corner below, so the sprite covers every pixel
        // that a test may read.
        pictures.writeSolidPng("white.png", 64, 48, 0xFFFFFFFFu);
        // A GLSL compiler may drop a uniform that does not affect the output, and its lookup by
        // name would then fail. The step() term ties them all to the result but adds 0 as long as
        // their sum stays below 1e9, so the colour is u_color alone.
        run(R"(
            vs = [[
                attribute vec4 a_position;
                attribute vec2 a_texCoord;
                attribute vec4 a_color;
                varying vec2 v_texCoord;
                varying vec4 v_color;
                void main()
                {
                    gl_Position = KT_PMatrix * a_position;
                    v_texCoord = a_texCoord;
                    v_color = a_color;
                }
            ]]
            fs = [[
                uniform vec4 u_color;
                uniform float u_scale;
                uniform ivec2 u_pair;
                uniform mat4 u_matrices[2];
                varying vec2 v_texCoord;
                varying vec4 v_color;
                void main()
                {
                    // Every uniform and the colour stay live; none of them reaches 1e9.
                    float all = u_scale + float(u_pair.x) + u_matrices[1][3][3] + v_color.a;
                    gl_FragColor = u_color + vec4(0.0, 0.0, 0.0, step(1e9, all));
                }
            ]]
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            sprite = kt.Sprite:create('white.png')
            sprite:setAnchorPoint({x = 0, y = 0})
            scene:addChild(sprite)
            program = kt.GLProgram:createWithByteArrays(vs, fs)
            state = kt.GLProgramState:getOrCreateWithGLProgram(program)
            sprite:setGLProgramState(state)
        )");
    }

    // The program's uniform value, read back from GL.
    std::vector<float> uniformValues(const char* name, int count)
    {
        // eval() returns text, so the program's GL name is parsed back into a number.
        const auto id = static_cast<GLuint>(std::stoul(eval("return program:getProgram()")));
        // GL writes as many floats as the uniform's type has, whatever count the caller wants.
        // Sixteen hold the largest, a mat4, and the list is cut to count afterwards. The -1 filler
        // shows up when GL wrote nothing.
        std::vector<float> values(16, -1.0f);
        gl::GetUniformfv(id, gl::GetUniformLocation(id, name), values.data());
        values.resize(count);
        return values;
    }

    test::PictureFolder pictures;
};

TEST_F(GLProgramBindingTest, AUniformSetFromLuaColoursTheSprite)
{
    run("state:setUniformVec4('u_color', {x = 0, y = 1, z = 0, w = 1})");
    // The pixel turns green only once the sprite is drawn with the new value; (32, 24) is the
    // middle of the view.
    stepFrames(1);
    EXPECT_EQ(test::readPixelRGBA(32, 24), kOpaqueGreen);
    EXPECT_EQ(eval("return tolua.type(program) .. ' ' .. tolua.type(state:getGLProgram())"),
              "kt.GLProgram kt.GLProgram");
    const std::string record =
        eval("local u = program:getUniform('u_color') "
             "return u.size .. ' ' .. u.type .. ' ' .. u.name .. ' ' .. tostring(u.location >= 0)");
    // The fields are the array size 1, GL's type number for the vec4 that fs declares, the name,
    // and whether the location is valid.
    EXPECT_EQ(record, "1 35666 u_color true");
    EXPECT_EQ(eval("return program:getUniform('nope')"), "nil");
    EXPECT_EQ(eval("return program:getVertexAttrib('a_position').index"), "0");
}

TEST_F(GLProgramBindingTest, FloatUniformsGoByNameLocationOrTheLocationsText)
{
    // The location is looked up and kept in a global, since the linker chooses it and it cannot be
    // written down here.
    run("loc = program:getUniform('u_scale').location");
    // Each form sets a different value, so a call that did nothing would leave the value of the
    // form before and fail.
    const std::pair<const char*, float> forms[] = {
        {"state:setUniformFloat('u_scale', 0.25)", 0.25f},
        {"state:setUniformFloat(loc, 0.5)", 0.5f},
        {"state:setUniformFloat(tostring(loc), 0.75)", 0.75f},
    };
    for (const auto& [call, expected] : forms)
    {
        run(call);
        stepFrames(1);
        EXPECT_EQ(uniformValues("u_scale", 1)[0], expected) << call;
    }
    // The hand-written setter takes the location and one to four numbers.
    run("program:use() program:setUniformLocationF32(loc, 2)");
    EXPECT_EQ(uniformValues("u_scale", 1)[0], 2.0f);
    run("program:setUniformLocationF32(program:getUniform('u_color').location, 1, 2, 3, 4)");
    EXPECT_EQ(uniformValues("u_color", 4), (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(GLProgramBindingTest, ArrayUniformsReadTheirTablesAndRefuseHugeCounts)
{
    // Two 4 x 4 matrices need 32 numbers and the table holds 31. A GL driver may report the array
    // with or without [0], so both names are tried.
    run("program:use() "
        "t = {} for i = 1, 31 do t[i] = i end "
        "program:setUniformLocationWithMatrix4fv((program:getUniform('u_matrices[0]') or "
        "program:getUniform('u_matrices')).location, t, 2)");
    // Entry 32, missing from the table, reads as 0.
    const auto id = static_cast<GLuint>(std::stoul(eval("return program:getProgram()")));
    // Entries 1 to 16 fill the first matrix, so the second starts with 17 and its last element is
    // the missing entry 32.
    float second[16] = {};
    gl::GetUniformfv(id, gl::GetUniformLocation(id, "u_matrices[1]"), second);
    EXPECT_EQ(second[0], 17.0f);
    EXPECT_EQ(second[15], 0.0f);
    // A count of 1 means one pair: 7 and 8 are used, 9 and 10 are left over.
    run("program:setUniformLocationWith2iv(program:getUniform('u_pair').location, {7, 8, 9, 10}, "
        "1)");
    GLint pair[2] = {};
    gl::GetUniformiv(id, gl::GetUniformLocation(id, "u_pair"), pair);
    EXPECT_EQ(pair[0], 7);
    EXPECT_EQ(pair[1], 8);

    // Counted from zero here, so the check below shows that the refused call never reached GL. The
    // count is 2 to the 28th; times 16 floats that makes 2 to the 32nd, which no longer fits in 32
    // bits.
    GLCallCounter::reset();
    EXPECT_EQ(
        errorOf("program:setUniformLocationWithMatrix4fv(0, {}, 268435456)"),
        "Allocate matrixArry in the lua_kite_GLProgram_setUniformLocationWithMatrix4fv failed!");
    EXPECT_EQ(GLCallCounter::get("glUniformMatrix4fv"), 0u);
    EXPECT_EQ(errorOf("program:setUniformLocationWith3iv('x', {}, 1)"),
              "Parse params error in the lua_kite_GLProgram_setUniformLocationWith3iv");
}

TEST_F(GLProgramBindingTest, ProgramStatesAndTheCacheAnswerScripts)
{
    // Both calls must return the same object: states asked for by name are shared, so a uniform
    // set through one is seen by every user of it.
    EXPECT_EQ(
        eval("return kt.GLProgramState:getOrCreateWithGLProgramName('ShaderPositionTextureColor') "
             "== kt.GLProgramState:getOrCreateWithGLProgramName('ShaderPositionTextureColor')"),
        "true");
    run("cache = kt.GLProgramCache:getInstance()");
    EXPECT_EQ(eval("return cache:getGLProgram('nope')"), "nil");
    EXPECT_EQ(eval("return tolua.type(cache:getGLProgram('ShaderPositionTextureColor'))"),
              "kt.GLProgram");
    EXPECT_EQ(
        eval("cache:addGLProgram(program, 'mine') return cache:getGLProgram('mine') == program"),
        "true");
    EXPECT_EQ(eval("return kt.GLProgramState:create(nil)"), "nil");
    // A nil program is ignored and the state keeps the one it has.
    EXPECT_EQ(eval("state:setGLProgram(nil) return state:getGLProgram() == program"), "true");
    EXPECT_EQ(eval("return kt.GLProgram:create('missing.vsh', 'missing.fsh')"), "nil");
    {
        // The vertex source is the working one, so the failure must come from the fragment stage,
        // and the log has to name it.
        test::LogCapture log;
        EXPECT_EQ(eval("return kt.GLProgram:createWithByteArrays(vs, 'void main() { oops }')"),
                  "nil");
        EXPECT_TRUE(log.contains("fragment shader")) << log.text();
    }
    // A texture's sampler is named by text: 5 is the uniform "5", which the program lacks.
    EXPECT_EQ(
        eval("state:setUniformTexture(5, sprite:getTexture()) return state:getUniformCount()"),
        eval("return state:getUniformCount()"));
}

TEST_F(GLProgramBindingTest, WrongCallsRaiseTheirTexts)
{
    // In the first row the count is right and the type of the value is wrong. The matrix for
    // apply() has 15 entries where 16 are needed, and the setter for floats takes at most four
    // numbers after the location, so five make a count of 6. Leading and trailing blanks belong to
    // the texts.
    expectErrors({
        {"state:setUniformVec2('u_pair', 1)",
         "kt.GLProgramState:setUniformVec2 has wrong number of arguments: 2, was expecting 2 \n"},
        {"state:applyAttributes(true, 1)",
         "kt.GLProgramState:applyAttributes has wrong number of arguments: 2, was expecting 0 \n"},
        {"state:apply({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})",
         "invalid arguments in function 'lua_kite_GLProgramState_apply'"},
        {"program:setUniformLocationF32(1, 1, 2, 3, 4, 5)",
         " kt.GLProgram:setUniformLocationF32 has wrong number of arguments: 6, was expecting 2\n"},
        {"program:setUniformLocationF32()",
         " kt.GLProgram:setUniformLocationF32 has wrong number of arguments: 0, was expecting 2\n"},
        {"kt.GLProgram:create('x.vsh')",
         "kt.GLProgram:create wrong number of arguments: 1, was expecting 2\n"},
        {"state:setVertexAttribPointer('a_color', 4, 5126, false, 0, {1, 2, 3}, 4)",
         "table size is  3,but input size is 4 \n"},
        {"state:setVertexAttribPointer('a_color', 4)",
         "kt.GLProgramState:setVertexAttribPointer has wrong number of arguments: 2, was expecting "
         "6 \n"},
        {"sprite:getTexture():setTexParameters(9728, 9728, 33071)",
         "'setTexParameters' function of Texture2D wrong number of arguments: 3, was expecting "
         "4\n"},
    });
    // The generated bindings of these classes name the calling line first; the calls above do not.
    expectErrorsWithPosition({
        {"program:setUniformsForBuiltins({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})",
         "kt.GLProgram:setUniformsForBuiltins has wrong number of arguments: 1, was expecting 0 "
         "\n"},
        {"program:setUniformLocationI32(1, 'x')",
         "invalid arguments in function 'lua_kite_GLProgram_setUniformLocationWith1i'"},
    });
}

TEST_F(GLProgramBindingTest, AnAttributeOffsetIsNeverReadAsAnAddress)
{
    // A number as the last argument is a byte offset into the bound buffer. The state comes from
    // create() and is separate from the shared one that the sprite uses.
    run("own = kt.GLProgramState:create(program) "
        "own:setVertexAttribPointer('a_color', 4, 5126, false, 0, 12345678)");
    const GLuint colour = 1; // a_color's fixed index
    // The pointer GL holds for the attribute is noted first. If it is the same after
    // applyAttributes(), the attribute was skipped and not set.
    void* before = nullptr;
    gl::GetVertexAttribPointerv(colour, GL_VERTEX_ATTRIB_ARRAY_POINTER, &before);
    // With no array buffer bound, GL would take the offset as an address in client memory, which
    // is the case under test.
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    {
        test::LogCapture log;
        run("own:applyAttributes()");
        const std::string text = log.text();
        // The message must appear once: the second search starts just after the first hit and must
        // find nothing.
        const size_t first = text.find("no array buffer is bound that holds");
        EXPECT_NE(first, std::string::npos) << text;
        EXPECT_EQ(text.find("no array buffer is bound that holds", first + 1), std::string::npos)
            << text;
    }
    void* after = nullptr;
    gl::GetVertexAttribPointerv(colour, GL_VERTEX_ATTRIB_ARRAY_POINTER, &after);
    EXPECT_EQ(after, before);
    // Drawn with the sprite's own vertex buffer bound, the offset lies far past its end: the
    // attribute is skipped again rather than read out of bounds.
    run("sprite:setGLProgramState(own)");
    stepFrames(1);

    // Values from a table live in a buffer of the state's own.
    run("own:setVertexAttribPointer('a_color', 4, 5126, false, 0, {1, 0, 0, 1}, 4)");
    // The returned 1 only shows that the chunk ran through without an error.
    EXPECT_EQ(eval("own:applyAttributes() return 1"), "1");
    GLint buffer = 0;
    // A binding other than 0 means that the attribute reads from a buffer object, so the Lua table
    // need not outlive the call.
    gl::GetVertexAttribiv(colour, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    EXPECT_NE(buffer, 0);
}

TEST_F(GLProgramBindingTest, TextureParametersReachGL)
{
    run("sprite:getTexture():setTexParameters(9728, 9728, 33071, 33071)");
    // Remembers the bound texture, because the queries below work on whichever texture is bound.
    // It is bound again afterwards, so the rest of the engine finds GL as it left it.
    GLint bound = 0;
    gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    gl::BindTexture(GL_TEXTURE_2D,
                    static_cast<GLuint>(std::stoul(eval("return sprite:getTexture():getName()"))));
    GLint values[4] = {};
    // The four slots follow the argument order of setTexParameters: the two filters, then the wrap
    // modes for S and T.
    gl::GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &values[0]);
    gl::GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &values[1]);
    gl::GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &values[2]);
    gl::GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &values[3]);
    gl::BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    EXPECT_EQ(values[0], 9728);
    EXPECT_EQ(values[1], 9728);
    EXPECT_EQ(values[2], 33071);
    EXPECT_EQ(values[3], 33071);
}

TEST_F(GLProgramBindingTest, NewLabelsAndSpritesDrawAfterTheProgramCacheIsDestroyed)
{
    // The old sprite is removed, as it would draw with the test's own program. The new sprite and
    // the label are created after the destroy, so they have to get their programs from a cache
    // built anew.
    run("kt.GLProgramCache:destroyInstance() "
        "local again = kt.Sprite:create('white.png') again:setAnchorPoint({x = 0, y = 0}) "
        "scene:removeAllChildren() scene:addChild(again) "
        "scene:addChild(kt.Label:createWithSystemFont('k', 'DejaVu Sans', 12))");
    stepFrames(1);
    // White is the picture's own colour, so the sprite was drawn with a working program.
    EXPECT_EQ(test::readPixelRGBA(2, 2), 0xFFFFFFFFu);
}

} // namespace
} // namespace kite
