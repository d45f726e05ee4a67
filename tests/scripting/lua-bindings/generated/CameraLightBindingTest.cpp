/*
 * Runs Lua chunks against the camera and light bindings and compares the answers as returned
 * strings, as raised error texts or as pixels read back from the headless view. The fixture
 * attaches the view, and runScene then makes the Lua global `scene`, so a chunk that names `scene`
 * needs runScene first. Names assigned without `local` stay in the Lua state, which is how later
 * chunks of a test reach cameras, lights and results made by earlier ones.
 */
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/HeadlessGL.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kite {
namespace {

using test::kOpaqueRed;

// Red is the top byte and alpha the lowest, the order readPixelRGBA is compared in: 0x0000FFFF is
// blue FF with alpha FF.
constexpr std::uint32_t kOpaqueBlue = 0x0000FFFFu;

// Cameras and lights made by scripts run by the real Lua engine, over the 64 x 48 headless view
// (one point per pixel).
class CameraLightBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        // The director comes from the base fixture, so its set-up has to run before a view can be
        // attached to it.
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
    }

    // Leaves `scene` as a Lua global and steps one frame, so that the caller starts with the scene
    // already running.
    void runScene()
    {
        run("scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene)");
        stepFrames(1);
    }
};

TEST_F(CameraLightBindingTest, ASecondCameraDrawsOnlyTheNodesOfItsMask)
{
    test::PictureFolder pictures;
    pictures.writeSolidPng("red.png", 8, 8, kOpaqueRed);
    pictures.writeSolidPng("blue.png", 8, 8, kOpaqueBlue);
    runScene();
    // Both sprites stand on the same point, (32, 24), and differ in their masks: red carries flag
    // 2 of the added camera, blue keeps the default mask.
    run(R"(
        local camera = kt.Camera:createOrthographic(64, 48, -1024, 1024)
        camera:setCameraFlag(2)
        camera:setDepth(1)
        camera:setPosition(16, 0)
        scene:addChild(camera)
        local red = kt.Sprite:create('red.png')
        red:setPosition(32, 24)
        red:setCameraMask(2)
        scene:addChild(red)
        local blue = kt.Sprite:create('blue.png')
        blue:setPosition(32, 24)
        scene:addChild(blue)
    )");
    stepFrames(2);

    // The camera stands at x = 16, so red at x = 32 appears at 32 - 16 = 16. Blue was added after
    // red and would land here too if this camera drew it, so the red pixel also shows that the
    // mask keeps blue out.
    EXPECT_EQ(test::readPixelRGBA(16, 24), kOpaqueRed) << "the second camera looks 16 points right";
    EXPECT_EQ(test::readPixelRGBA(32, 24), kOpaqueBlue);
    // The loop covers x 28 to 35 and y 20 to 27, the 8 x 8 square around (32, 24). ASSERT_NE
    // leaves the test at the first red pixel, so a failure reports one coordinate instead of up to
    // 64.
    for (int y = 20; y < 28; ++y)
        for (int x = 28; x < 36; ++x)
            ASSERT_NE(test::readPixelRGBA(x, y), kOpaqueRed) << x << ", " << y;
}

TEST_F(CameraLightBindingTest, CameraMethodsAnswerScripts)
{
    // Has to come before runScene, since the nil answer depends on no scene running.
    EXPECT_EQ(eval("return tostring(kt.Camera:getDefaultCamera())"), "nil") << "no scene runs yet";
    runScene();
    EXPECT_EQ(eval("return kt.Camera:getDefaultCamera() == scene:getDefaultCamera()"), "true");
    // This scene is never run, yet it already has a camera with flag 1. rawequal shows that asking
    // twice gives the same Lua object, not merely an equal one.
    EXPECT_EQ(eval("local s = kt.Scene:create() local c = s:getDefaultCamera() "
                   "return tolua.type(c) .. ' ' .. c:getCameraFlag() .. ' ' .. "
                   "tostring(rawequal(c, s:getDefaultCamera()))"),
              "kt.Camera 1 true");

    // Only a target looks with y up; a given up vector is used.
    run(R"(
        local function turned(...)
            local camera = kt.Camera:create()
            camera:setPosition3D({x = 10, y = 20, z = 30})
            camera:lookAt(...)
            local r = camera:getRotation3D()
            return string.format('%.4f %.4f %.4f', r.x, r.y, r.z)
        end
        target = {x = 0, y = 0, z = 0}
        withDefaultUp = turned(target)
        withYUp = turned(target, {x = 0, y = 1, z = 0})
        withXUp = turned(target, {x = 1, y = 0, z = 0})
    )");
    // The rotations were formatted to four decimals, so strings are compared and smaller float
    // differences do not count.
    EXPECT_EQ(eval("return withDefaultUp == withYUp"), "true");
    EXPECT_EQ(eval("return withDefaultUp ~= withXUp"), "true");

    // The flag keeps its low 16 bits: 65537 is 65536 + 1, so 1 comes back.
    EXPECT_EQ(eval("local c = kt.Camera:create() c:setCameraFlag(65537) return c:getCameraFlag()"),
              "1");
    EXPECT_EQ(eval("local p = kt.Camera:createPerspective(60, 1.5, 1, 1000) "
                   "local o = kt.Camera:createOrthographic(64, 48, -1, 1) "
                   "return p:getDepth() .. ' ' .. tostring(p:getType() ~= o:getType())"),
              "-1 true");
    // A matrix reaches Lua as a flat array; ipairs stops at the first gap, so 16 means every cell
    // of the 4 x 4 matrix is a number.
    EXPECT_EQ(eval("local m = kt.Camera:create():getProjectionMatrix() local n = 0 "
                   "for _, v in ipairs(m) do if type(v) == 'number' then n = n + 1 end end "
                   "return n"),
              "16");
    // The window point of a world point, y downward.
    EXPECT_EQ(eval("local p = scene:getDefaultCamera():project({x = 16, y = 12, z = 0}) "
                   "return tostring(math.abs(p.x - 16) < 0.05 and math.abs(p.y - 36) < 0.05)"),
              "true");
    EXPECT_EQ(eval("local p = scene:getDefaultCamera():unproject({x = 0, y = 0, z = 0}) "
                   "return type(p.x) .. ' ' .. type(p.y) .. ' ' .. type(p.z)"),
              "number number number");
    // A nil box is accepted and answers false, while a number in its place raises, as
    // WrongCallsRaiseTheirTexts checks.
    EXPECT_EQ(eval("return tostring(kt.Camera:create():isVisibleInFrustum(nil))"), "false");

    // Outside a scene's render no camera is visiting.
    run("visiting = 'unset' local scheduler = kt.Director:getInstance():getScheduler() "
        "entry = scheduler:scheduleScriptFunc(function() "
        "visiting = tostring(kt.Camera:getVisitingCamera()) "
        "scheduler:unscheduleScriptEntry(entry) end, 0, false)");
    // The callback has interval 0 and unschedules itself through the global `entry`. Had it not
    // run within these frames, 'unset' would still be there instead of "nil".
    stepFrames(3);
    EXPECT_EQ(eval("return visiting"), "nil");
}

TEST_F(CameraLightBindingTest, LightsAnswerScripts)
{
    runScene();
    run(R"(
        direction = kt.DirectionLight:create({x = 0, y = -1, z = 0}, {r = 255, g = 255, b = 255})
        point = kt.PointLight:create({x = 1, y = 2, z = 3}, {r = 255, g = 0, b = 0}, 40)
        spot = kt.SpotLight:create({x = 0, y = 0, z = -1}, {x = 0, y = 0, z = 0},
                                   {r = 0, g = 255, b = 0}, 0.5, 1, 90)
        ambient = kt.AmbientLight:create({r = 10, g = 20, b = 30})
    )");
    EXPECT_EQ(eval("local types = {} for _, light in ipairs({direction, point, spot, ambient}) do "
                   "types[#types + 1] = light:getLightType() end return table.concat(types, ' ')"),
              "0 1 2 3");
    // Adding the absolute values of x and z checks both for zero at once and keeps a negative zero
    // from printing as "-0.00000".
    EXPECT_EQ(eval("local d = direction:getDirection() "
                   "return string.format('%.5f %.5f', math.abs(d.x) + math.abs(d.z), d.y)"),
              "0.00000 -1.00000");
    // The inner angle was given as 0.5 radians, and cos(0.5) = 0.87758 rounds to 0.8776.
    EXPECT_EQ(eval("return string.format('%.4f %g', spot:getCosInnerAngle(), point:getRange())"),
              "0.8776 40");
    EXPECT_EQ(eval("local c = ambient:getColor() return c.r .. ' ' .. c.g .. ' ' .. c.b"),
              "10 20 30");
    EXPECT_EQ(eval("point:setIntensity(0.5) point:setLightFlag(6) point:setEnabled(false) "
                   "return point:getIntensity() .. ' ' .. point:getLightFlag() .. ' ' .. "
                   "tostring(point:isEnabled())"),
              "0.5 6 false");
    // The abstract light has no constructor of its own; like every class table it answers with
    // its base's functions.
    EXPECT_EQ(eval("return tostring(rawget(kt.BaseLight, 'new')) .. ' ' .. "
                   "tostring(rawget(kt.BaseLight, 'create')) .. ' ' .. "
                   "tostring(kt.BaseLight.create == kt.Node.create)"),
              "nil nil true");

    // The child is fetched through a scene call that knows nothing of lights, yet Lua still sees
    // the derived class.
    EXPECT_EQ(eval("scene:addChild(direction, 0, 7) return tolua.type(scene:getChildByTag(7))"),
              "kt.DirectionLight");
}

TEST_F(CameraLightBindingTest, WrongCallsRaiseTheirTexts)
{
    // Global, because the failing calls below use it from chunks of their own. A wrong count gives
    // the count text, in which the object before the colon is not counted; an acceptable count
    // with a wrong type, as in lookAt('up'), gives "invalid arguments" with the binding function's
    // name.
    run("camera = kt.Camera:create()");
    // The generated bindings name the calling line first; the hand-written unproject does not.
    expectErrorsWithPosition({
        {"camera:lookAt()",
         "kt.Camera:lookAt has wrong number of arguments: 0, was expecting 1 \n"},
        {"camera:lookAt('up')", "invalid arguments in function 'lua_kite_Camera_lookAt'"},
        {"kt.SpotLight:create({}, {}, {}, 1, 2)",
         "kt.SpotLight:create has wrong number of arguments: 5, was expecting 6\n "},
        {"camera:isVisibleInFrustum(5)",
         "invalid arguments in function 'lua_kite_Camera_isVisibleInFrustum'"},
        {"kt.DirectionLight:create({x = 0, y = 0, z = -1})",
         "kt.DirectionLight:create has wrong number of arguments: 1, was expecting 2\n "},
    });
    expectErrors({
        {"camera:unproject('a')", "invalid arguments in function 'lua_kite_Camera_unproject'"},
    });
}

} // namespace
} // namespace kite
