/*
 * Exercises the script table `gl` against a real headless context: drawing from a GLNode's
 * handler, state and queries, uniforms, buffers and pixel tables. Results are confirmed from
 * outside the script where possible, by reading pixels, asking GL directly or counting the GL
 * calls made. The later tests feed counts that do not fit the data and expect either a table cut
 * to what GL handled or a refusal that is logged without reaching GL. Calls that leave GL state
 * behind matter to whatever follows, so most scripts unbind or restore what they set.
 */
#include "kite/platform/GL.h"
#include "kite/platform/GLCallCounter.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"

#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace kite {
namespace {

// A program whose fragments are red; its uniforms (a mat4, a float, a vec2 and a vec3) must be
// identity, 1 and zeros for that. Attribute 0 is the position in clip space.
constexpr const char* kRedProgram = R"(
    function buildRedProgram()
        local function shader(kind, source)
            local s = gl._createShader(kind)
            gl._shaderSource(s, source)
            gl._compileShader(s)
            return s
        end
        local p = gl._createProgram()
        gl._attachShader(p, shader(35633, [[
            attribute vec2 a_pos; uniform mat4 m; uniform float f;
            void main() { gl_Position = m * vec4(a_pos * f, 0.0, 1.0); }]]))
        gl._attachShader(p, shader(35632, [[
            precision mediump float; uniform vec2 u2; uniform vec3 u3;
            void main() { gl_FragColor = vec4(1.0, u2.x + u3.y, 0.0, 1.0); }]]))
        gl._bindAttribLocation(p, 0, 'a_pos')
        gl._linkProgram(p)
        return p
    end
    identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}
    function useRedProgram(p)
        gl._useProgram(p)
        gl.uniformMatrix4fv(gl._getUniformLocation(p, 'm'), false, 16, identity)
        gl.uniform1f(gl._getUniformLocation(p, 'f'), 1)
        gl.uniform2f(gl._getUniformLocation(p, 'u2'), 0, 0)
        gl.uniform3f(gl._getUniformLocation(p, 'u3'), 0, 0, 0)
    end
    -- Two triangles covering the view.
    quad = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1}
)";

// Gives each test the red program's script helpers and a running scene with one GLNode, whose
// handler is the place where a script draws. The program is only defined here; it is built when a
// test calls buildRedProgram with the context current.
class GLTableScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
        run(kRedProgram);
        run("scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene) "
            "glnode = kt.GLNode:create() scene:addChild(glnode)");
    }
};

// The same quad is drawn by four routes chosen by the global `way`, and each is checked twice: by
// the script's own readPixels inside the handler and by the test after the frame.
TEST_F(GLTableScriptTest, AHandlerDrawsWithItsOwnProgramBufferAndIndices)
{
    // The program is kept in a global and built once, while the vertex buffer is made and deleted
    // on every run. Argument 1 of glEnableVertexAttribs is a bit mask that turns on attribute 0
    // alone. Binding 0 to 34963 leaves no index buffer, so drawElements has to take its indices
    // from the table.
    run(R"(
        glnode:registerScriptDrawHandler(function()
            program = program or buildRedProgram()
            useRedProgram(program)
            local vbo = gl._createBuffer()
            gl._bindBuffer(34962, vbo)
            gl.bufferData(34962, #quad, quad, 35044)
            gl.glEnableVertexAttribs(1)
            gl.vertexAttribPointer(0, 2, 5126, false, 0, 0)
            gl._bindBuffer(34963, 0)
            if way == 'arrays' then gl.drawArrays(4, 0, 6)
            elseif way == 'short indices' then gl.drawElements(4, 6, 5123, 6, {0, 1, 2, 3, 4, 5})
            elseif way == 'byte indices' then gl.drawElements(4, 6, 5121, 6, {0, 1, 2, 3, 4, 5})
            elseif way == 'signed indices' then gl.drawElements(4, 6, 5122, 6, {0, 1, 2, 3, 4, 5})
            end
            pixel = table.concat(gl.readPixels(32, 24, 1, 1, 6408, 5121, 4), ' ')
            gl._bindBuffer(34962, 0)
            gl._deleteBuffer(vbo)
        end)
    )");
    // Signed indices are not a type that glDrawElements accepts, so that case must leave the pixel
    // without red.
    const std::pair<const char*, bool> cases[] = {
        {"arrays", true},
        {"short indices", true},
        {"byte indices", true},
        {"signed indices", false},
    };
    for (const auto& [way, red] : cases)
    {
        // Clearing `pixel` keeps a reading from an earlier case from passing for this one if the
        // handler fails to run.
        run(std::string("way = '") + way + "' pixel = nil");
        stepFrames(1);
        EXPECT_EQ(test::readPixelRGBA(32, 24) == 0xFF0000FFu, red) << way;
        EXPECT_EQ(eval("return pixel") == "255 0 0 255", red)
            << way << ": " << eval("return pixel");
    }
}

// Passes through calls that create names, set state or query it, comparing the script's view with
// what GL reports to C++.
TEST_F(GLTableScriptTest, NamesStateAndQueriesReachGL)
{
    EXPECT_EQ(eval("return gl._createBuffer() ~= 0"), "true");
    // Unlike _createBuffer, this call needs an argument, and its error carries the GL function's
    // name.
    EXPECT_NE(errorOf("gl._createFramebuffer()").find("error in function 'glGenFramebuffers'."),
              std::string::npos);
    run("fb = gl._createFramebuffer(0) gl._bindFramebuffer(36160, fb)");
    EXPECT_EQ(eval("return fb ~= 0"), "true");
    // GL is asked directly which framebuffer is bound, which shows that the script holds the real
    // GL name and not some handle of the binding's own.
    GLint bound = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(eval("return fb"), std::to_string(bound));
    EXPECT_EQ(eval("gl._bindFramebuffer(36160, 0) gl._deleteFramebuffer(fb) "
                   "return gl.isFramebuffer(fb)"),
              "false");

    // 0.5 and 1 are exact in binary, so the values can be compared without a tolerance.
    run("gl.blendColor(0.5, 0.5, 0.5, 1)");
    GLfloat colour[4] = {};
    gl::GetFloatv(GL_BLEND_COLOR, colour);
    EXPECT_EQ(colour[0], 0.5f);
    EXPECT_EQ(colour[3], 1.0f);
    EXPECT_NE(errorOf("gl.blendColor(0.5, 0.5, 'x', 1)").find("error in function 'glBlendColor'."),
              std::string::npos);

    // A count of zero is not an error; it gives an empty table.
    EXPECT_EQ(eval("local t = gl.readPixels(0, 0, 1, 1, 6408, 5121, 0) return #t"), "0");
    // The names come from splitting text, where a leading, doubled or trailing space could yield
    // an empty entry.
    EXPECT_EQ(eval("for _, name in ipairs(gl.getSupportedExtensions()) do "
                   "if name == '' then return 'empty' end end return 'ok'"),
              "ok");
    EXPECT_EQ(eval("local p = gl._createProgram() return '[' .. gl._getProgramInfoLog(p) .. ']'"),
              "[]");
    // A query GL refuses reports the preset size, type and empty name.
    EXPECT_EQ(eval("local size, type, name = gl._getActiveAttrib(gl._createProgram(), 99) "
                   "return size .. ' ' .. type .. ' [' .. name .. ']'"),
              "-1 4294967295 []");
    // The last argument is an offset into the buffer bound at the time of the call. GL keeps that
    // pairing after the unbind, which is why the pointer can still be read back as 8 below.
    EXPECT_EQ(eval("local vbo = gl._createBuffer() gl._bindBuffer(34962, vbo) "
                   "gl.bufferData(34962, 4, {}, 35044) "
                   "gl.vertexAttribPointer(3, 2, 5126, false, 0, 8) gl._bindBuffer(34962, 0) "
                   "return vbo ~= 0"),
              "true");
    void* pointer = nullptr;
    gl::GetVertexAttribPointerv(3, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), 8u);
}

// The offset and count of bufferSubData count floats: offset 2 writes at byte 8.
TEST_F(GLTableScriptTest, BufferSubDataWritesAtFourBytesPerOffset)
{
    // Mesa gives an ES 3 context, so the buffer can be mapped back for reading.
    using MapRange = void*(GL_APIENTRY*)(GLenum, GLintptr, GLsizeiptr, GLbitfield);
    using Unmap = GLboolean(GL_APIENTRY*)(GLenum);
    // Both functions are looked up at run time because they belong to ES 3 and not to the ES 2
    // interface.
    auto mapRange = reinterpret_cast<MapRange>(eglGetProcAddress("glMapBufferRange"));
    auto unmap = reinterpret_cast<Unmap>(eglGetProcAddress("glUnmapBuffer"));
    ASSERT_NE(mapRange, nullptr);
    // An empty table with a count of 4 makes a buffer of 4 floats, 16 bytes, filled with zeros.
    // The zeros on both sides of the 7 then show that only one float was written.
    run("vbo = gl._createBuffer() gl._bindBuffer(34962, vbo) gl.bufferData(34962, 4, {}, 35044) "
        "gl.bufferSubData(34962, 2, 1, {7})");
    const auto* bytes =
        static_cast<const unsigned char*>(mapRange(GL_ARRAY_BUFFER, 0, 16, 0x0001 /* read */));
    ASSERT_NE(bytes, nullptr);
    float values[4] = {};
    // The values are copied out first because the mapped pointer is no longer valid after the
    // unmap.
    std::memcpy(values, bytes, sizeof(values));
    unmap(GL_ARRAY_BUFFER);
    run("gl._bindBuffer(34962, 0) gl._deleteBuffer(vbo)");
    EXPECT_EQ(values[1], 0.0f);
    // Offset 2 times 4 bytes is byte 8, the third float. An offset taken as bytes would have put
    // the value across the first floats instead.
    EXPECT_EQ(values[2], 7.0f);
    EXPECT_EQ(values[3], 0.0f);
}

// Writes each uniform and reads it back through its location. The values have exact binary
// fractions, so a detour through integers would show at once, and no rounding disturbs the text
// compared.
TEST_F(GLTableScriptTest, UniformsKeepFractionsAndReadBackByLocation)
{
    // The program has to be in use before the uniforms are set, as glUniform calls act on the
    // current program.
    run("p = buildRedProgram() gl._useProgram(p) "
        "l2 = gl._getUniformLocation(p, 'u2') l3 = gl._getUniformLocation(p, 'u3') "
        "lm = gl._getUniformLocation(p, 'm') lf = gl._getUniformLocation(p, 'f')");
    EXPECT_EQ(eval("gl.uniform2fv(l2, 1, 2, {0.5, 0.25}) "
                   "return table.concat(gl._getUniform(p, l2), ' ')"),
              "0.5 0.25");
    EXPECT_EQ(eval("gl.uniform2f(l2, 0.5, 1.5) return table.concat(gl._getUniform(p, l2), ' ')"),
              "0.5 1.5");
    EXPECT_EQ(eval("gl.uniform3f(l3, 0.5, 1.5, 2.5) "
                   "return table.concat(gl._getUniform(p, l3), ' ')"),
              "0.5 1.5 2.5");
    // Whatever the active-uniform indices, the reading follows the uniform at the location.
    EXPECT_EQ(eval("return #gl._getUniform(p, lm)"), "16");
    // The length of the table follows the uniform's type: 16 numbers for the matrix, 1 for the
    // float.
    EXPECT_EQ(eval("return #gl._getUniform(p, lf)"), "1");
    // Reading an unknown location raises an error in the script; it does not return an empty
    // table.
    EXPECT_NE(errorOf("gl._getUniform(p, 999)").find("error in function 'glGetUniformfv'."),
              std::string::npos);
    run("gl._useProgram(0)");
}

// A handler that binds its own program, texture and arrays leaves the engine's next draw as it
// was before the handler.
TEST_F(GLTableScriptTest, TheEngineRebindsAfterAHandlersOwnBinds)
{
    // The layer is added at order 1, above the GLNode at 0, so it is drawn after the handler and
    // covers whatever the handler leaves.
    run("scene:addChild(kt.LayerColor:create({r = 0, g = 255, b = 0, a = 255}), 1)");
    stepFrames(1);
    // Without a green pixel before the handler exists, the same pixel afterwards would prove
    // nothing, hence the ASSERT.
    ASSERT_EQ(test::readPixelRGBA(32, 24), 0x00FF00FFu);

    // The handler leaves its program, its texture and the changed texture unit in place on
    // purpose, and the mask 0 turns every vertex array off. If the engine relied on its record of
    // earlier binds, the green layer would be drawn with these.
    run(R"(
        glnode:registerScriptDrawHandler(function()
            program = program or buildRedProgram()
            useRedProgram(program)
            gl.activeTexture(33985)
            gl._bindTexture(3553, gl._createTexture())
            gl.glEnableVertexAttribs(0)
        end)
    )");
    // Two frames are stepped because the second also begins with the state that the first one's
    // handler left.
    stepFrames(2);
    EXPECT_EQ(test::readPixelRGBA(32, 24), 0x00FF00FFu);
}

// A count far above what the rectangle holds must not size the returned table: the table holds
// the bytes GL read or wrote, and the surplus is reported once.
TEST_F(GLTableScriptTest, PixelTablesHoldWhatTheCallReadNotTheCountGiven)
{
    struct Case
    {
        const char* call;
        const char* length;
        bool reported;
    };
    // One RGBA pixel is 4 bytes whatever count is given. With the alignment set to 8, a row of 3
    // RGB pixels takes 9 bytes and is padded to 16, but the last row is not padded: 16 + 9 = 25.
    // In the last case the count of 4 matches the upload, so the two extra numbers in the table
    // are dropped without a log line.
    const Case cases[] = {
        {"gl.readPixels(0, 0, 1, 1, 6408, 5121, 1000000)", "4", true},
        {"gl.readPixels(0, 0, 1, 1, 6408, 5121, 4)", "4", false},
        // 3 RGB pixels by 2 rows with rows of 16 bytes: 25 bytes.
        {"gl.readPixels(0, 0, 3, 2, 6407, 5121, 1000000)", "25", true},
        {"gl._texSubImage2D(3553, 0, 0, 0, 1, 1, 6408, 5121, 1000000)", "4", true},
        {"gl._texSubImage2D(3553, 0, 0, 0, 2, 1, 6410, 5121, 4, {1, 2, 3, 4, 5, 6})", "4", false},
    };
    for (const Case& c : cases)
    {
        // A capture per case keeps the lines of one call from being counted for the next.
        test::LogCapture log;
        // The alignment goes back to 4 within the same script, before the length is returned, so
        // that no later case inherits the 8.
        EXPECT_EQ(eval(std::string("gl.pixelStorei(3333, 8) local t = ") + c.call
                       + " gl.pixelStorei(3333, 4) return #t"),
                  c.length)
            << c.call;
        const std::string text = log.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.reported ? 1 : 0)
            << c.call << ": " << text;
    }
}

// Calls whose counts would make GL read or write past the script's data, or into memory the
// script does not own.
TEST_F(GLTableScriptTest, CallsThatWouldOverrunTheirDataAreRefused)
{
    // `statements` is run as a script, `glFunction` names the GL call that must not happen, and
    // `logged` is the name that the refusal in the log begins with.
    struct Case
    {
        const char* statements;
        const char* glFunction;
        const char* logged;
    };
    // Each case falls short or out of bounds in its own way. Two vec4s need 8 floats where 4 are
    // given; a matrix needs 16 and gets 15; 2 by 2 RGBA pixels need 16 bytes against 15. Attribute
    // 7 is enabled without an array behind it, and an offset of 8 with no buffer bound would be
    // taken by GL as a memory address.
    const Case cases[] = {
        {"gl.drawElements(4, 6, 5123, 3, {0, 1, 2})", "glDrawElements", "gl.drawElements"},
        {"gl._bindBuffer(34963, 0) gl.drawElements(4, 3, 5123, 0)", "glDrawElements",
         "gl.drawElements"},
        {"gl.uniform4fv(0, 2, 4, {1, 2, 3, 4})", "glUniform4fv", "gl.uniform4fv"},
        {"gl.uniformMatrix4fv(0, false, 15, identity)", "glUniformMatrix4fv",
         "gl.uniformMatrix4fv"},
        {"gl.vertexAttrib3fv(0, 2, {1, 2})", "glVertexAttrib3fv", "gl.vertexAttrib3fv"},
        {"result = #gl.readPixels(0, 0, 2, 2, 6408, 5121, 15)", "glReadPixels", "gl.readPixels"},
        // 3 RGB pixels by 2 rows: 18 bytes unpadded, 25 with rows of 16.
        {"gl.pixelStorei(3333, 8) result = #gl.readPixels(0, 0, 3, 2, 6407, 5121, 20) "
         "gl.pixelStorei(3333, 4)",
         "glReadPixels", "gl.readPixels"},
        {"gl._texImage2D(3553, 0, 6408, 2, 2, 0, 6408, 5121, 15, {})", "glTexImage2D",
         "gl._texImage2D"},
        {"gl.compressedTexImage2D(3553, 0, 36196, 4, 4, 0, 64, 32, {})", "glCompressedTexImage2D",
         "gl.compressedTexImage2D"},
        {"gl.bufferData(34962, 2^31, {}, 35044)", "glBufferData", "gl.bufferData"},
        {"gl.enableVertexAttribArray(7) gl.drawArrays(4, 0, 3) gl.disableVertexAttribArray(7)",
         "glDrawArrays", "gl.drawArrays"},
        {"gl._bindBuffer(34962, 0) gl.vertexAttribPointer(0, 2, 5126, false, 0, 8)",
         "glVertexAttribPointer", "gl.vertexAttribPointer"},
        {"gl.uniform1fv(0, 1, -1, {1})", "glUniform1fv", "gl.uniform1fv"},
    };
    for (const Case& c : cases)
    {
        // A refused readPixels gives an empty table, whose length sets `result` to 0 again; the
        // other cases never assign it. One expectation at the end therefore serves all of them.
        run("result = 0");
        // Reset directly before the statements, so that only calls they cause are counted.
        GLCallCounter::reset();
        test::LogCapture log;
        // A refusal is not a script error: the script runs on, and the log is the only place where
        // it shows.
        EXPECT_EQ(errorOf(c.statements), "(no error)") << c.statements;
        EXPECT_EQ(GLCallCounter::get(c.glFunction), 0u) << c.statements;
        const std::string text = log.text();
        EXPECT_NE(text.find(std::string(c.logged) + " refused"), std::string::npos)
            << c.statements << ": " << text;
        // Exactly one line is expected, so neither the refusal nor a GL error may be reported a
        // second time.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.statements << ": " << text;
        EXPECT_EQ(eval("return result"), "0") << c.statements;
    }
}

} // namespace
} // namespace kite
