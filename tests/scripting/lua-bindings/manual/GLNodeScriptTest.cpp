/*
 * Checks that a script can draw from a kt.GLNode in the scene, and that the node and
 * kt.DrawPrimitives turn down wrong arguments with a named error. A handler registered on the node
 * runs while a frame is drawn, so its effects are read only after stepping frames, either through
 * the notes it leaves or from the pixels on the headless view.
 */
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include "kite/scene/DrawPrimitives.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

// A script's own drawing in a node's place in the frame.
class GLNodeScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // The view has to be attached before the scene runs, as the frames stepped later draw into
        // it.
        test::attachHeadlessView(director);
        run("scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene) "
            "glnode = kt.GLNode:create() glnode:setPosition(10, 20) scene:addChild(glnode)");
    }

    // The draw colour and point size are the process's: scripts here change them.
    void TearDown() override
    {
        DrawPrimitives::drawColor4F(1, 1, 1, 1);
        DrawPrimitives::setPointSize(1);
        ManualBindingTest::TearDown();
    }
};

// The node's position (10, 20) reappears as elements 13 and 14 of the transform: the 16 numbers
// are stored column by column, and the translation starts the fourth column in Lua's counting from
// 1.
TEST_F(GLNodeScriptTest, TheDrawHandlerRunsOncePerFrameWithTheTransformAndFlags)
{
    run("glnode:registerScriptDrawHandler(function(transform, flags) "
        "note('first', #transform, transform[13], transform[14], type(flags)) end)");
    stepFrames(2);
    // Two frames give two notes. Reading the notes also empties them, as the later expectations
    // hold only what was noted since.
    EXPECT_EQ(notes(), "first 16 10 20 number\nfirst 16 10 20 number");
    // A second handler replaces the first; none, after unregistering, is called.
    run("glnode:registerScriptDrawHandler(function() note('second') end)");
    stepFrames(1);
    EXPECT_EQ(notes(), "second");
    run("glnode:unregisterScriptDrawHandler()");
    stepFrames(1);
    EXPECT_EQ(notes(), "");
    // Unregistering the handler leaves the node itself usable and in its place.
    EXPECT_EQ(eval("return tolua.type(glnode) .. ' ' .. tostring(glnode:getPositionX())"),
              "kt.GLNode 10");
}

TEST_F(GLNodeScriptTest, WrongCallsRaiseTheFunctionsArgumentErrors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"kt.GLNode:create(1)", "error in function 'create'."},
        {"glnode:registerScriptDrawHandler(nil)", "error in function 'registerScriptDrawHandler'."},
        {"glnode:unregisterScriptDrawHandler(1)",
         "error in function 'unregisterScriptDrawHandler'."},
        {"glnode:setShaderProgram(kt.Node:create())", "error in function 'setShaderProgram'."},
    };
    for (const auto& [call, expected] : cases)
        EXPECT_NE(errorOf(call).find(expected), std::string::npos) << call << ": " << errorOf(call);
    // Passing nil is accepted even after a program has been set, unlike a node passed as the
    // program above.
    EXPECT_EQ(errorOf("glnode:setShaderProgram(kt.GLProgramCache:getInstance():getGLProgram("
                      "'ShaderPositionTextureColor')) glnode:setShaderProgram(nil)"),
              "(no error)");
}

TEST_F(GLNodeScriptTest, DrawPrimitivesDrawFromTheHandlerAndCheckTheirArguments)
{
    // At (0, 0) the rectangle's coordinates are those of the view, so the pixel read at (32, 24)
    // is the middle of the 64 by 48 rectangle.
    run("glnode:setPosition(0, 0) glnode:registerScriptDrawHandler(function() "
        "kt.DrawPrimitives.drawSolidRect({x = 0, y = 0}, {x = 64, y = 48}, {r = 1, g = 0, b = 0, a "
        "= 1}) "
        "end)");
    stepFrames(1);
    EXPECT_EQ(test::readPixelRGBA(32, 24), 0xFF0000FFu);

    const std::string none = "(no error)";
    // The count may not exceed the points given: 2 and 4294967295 are both refused for a table of
    // one. Empty tables with a fitting count pass, and so does a spline whose second point does
    // not convert. The name in an error is the one the binding reports, which for drawPoly is
    // 'ktDrawPoly'.
    const std::pair<const char*, std::string> cases[] = {
        {"kt.DrawPrimitives.drawPoints({}, 0)", none},
        {"kt.DrawPrimitives.drawPoints({{x = 1, y = 1}}, 2)", "error in function 'drawPoints'."},
        {"kt.DrawPrimitives.drawPoints({{x = 1, y = 1}}, 4294967295)",
         "error in function 'drawPoints'."},
        {"kt.DrawPrimitives.drawPoly({}, 'x', true)", "error in function 'ktDrawPoly'."},
        {"kt.DrawPrimitives.drawCircle({x = 1, y = 1}, 10, 0, 20, false)", none},
        {"kt.DrawPrimitives.drawCircle({x = 1, y = 1}, 10, 0, 20, false, 1, 1, 1)",
         "error in function 'drawCircle'."},
        {"kt.DrawPrimitives.drawCatmullRom({}, 4)", none},
        {"kt.DrawPrimitives.drawCardinalSpline({{x = 0, y = 0}, 'x'}, 1, 4)", none},
        {"kt.DrawPrimitives.drawColor4B(255.9, 0, 0, 255)", none},
        {"kt.DrawPrimitives.setPointSize()", "error in function 'setPointSize'."},
    };
    for (const auto& [call, expected] : cases)
    {
        // The call is run once and its error kept, so that the check and the failure message speak
        // of the same run.
        const std::string error = errorOf(call);
        if (expected == none)
            EXPECT_EQ(error, none) << call;
        else
            EXPECT_NE(error.find(expected), std::string::npos) << call << ": " << error;
    }
}

} // namespace
} // namespace kite
