/*
 * Drives particle systems, their presets and particle batches from Lua and checks what scripts get
 * back, which errors they see and what lands in the frame buffer. SetUp attaches a headless view,
 * starts a scene and defines a Lua helper for a motionless dot. The tests then write resource
 * files if they need them, run snippets, step frames where a picture is wanted, and compare
 * strings or pixels. An object used across several scripts is retained or hangs from the running
 * scene, so it outlives the script that made it.
 */
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/particles/ParticleBatchNode.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/render/TextureAtlas.h"
#include "tests/particles/ParticleTestSupport.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

// Scripts driving particle systems in the running scene of the 64 x 48 view.
class ParticleBindingTest : public test::BindingTest
{
protected:
    // white.png is written before any script asks for it by name. Its pixels are plain white, so
    // the red of a dot comes from the particle's own colour. redDot is a global Lua function, and
    // it returns the system so that the call can stand where the system is needed.
    void SetUp() override
    {
        BindingTest::SetUp();
        test::attachHeadlessView(director);
        folder.writeSolidPng("white.png", 8, 8, 0xFFFFFFFFu);
        run("scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene)");
        // A red dot of 10 points that stays where it is born.
        run(R"(
            function redDot(ps, x, y)
                ps:setEmissionRate(1000) ps:setDuration(-1) ps:setLife(10)
                ps:setStartSize(10) ps:setEndSize(-1)
                ps:setStartColor({r = 1, g = 0, b = 0, a = 1})
                ps:setEndColor({r = 1, g = 0, b = 0, a = 1})
                ps:setPosition(x, y)
                return ps
            end
        )");
    }

    // Reads a Lua global as a native pointer. The cast is unchecked, so T has to match the class
    // the global holds. lua_settop(L, 0) empties the whole stack, so a caller cannot keep values
    // there across this call. The pointer is borrowed and adds no reference.
    template <class T>
    T* native(const char* global)
    {
        lua_getglobal(L, global);
        auto* object = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_settop(L, 0);
        return object;
    }

    test::PictureFolder folder;
};

TEST_F(ParticleBindingTest, SystemsAreConfiguredFromScripts)
{
    // The file is named 42 so that the number 42 given to create() below finds it as a path; 43
    // has no such file and gives nil.
    folder.writeText("42", test::plistText(test::plainEffect(7)));
    folder.writeText("fx.plist", test::plistText(test::with(test::plainEffect(12),
                                                            {{"angle", test::real(45)},
                                                             {"speed", test::real(30)},
                                                             {"gravityy", test::real(-9)}})));
    run("ps = kt.ParticleSystemQuad:create() ps:retain()");
    // The rows share one ps, so later ones see what earlier ones set. getGravity() returns a new
    // table each time: writing g.x = 5 changes only that table, and the next read is still 0.
    // Totals of -1 and 1e9 are both turned down and leave the 150 that the system started with.
    expectResults({
        {"return ps:getGravity() ~= ps:getGravity()", "true"},
        {"local g = ps:getGravity() g.x = 5 return ps:getGravity().x", "0"},
        {"ps:setStartColor({r = 1, g = 0.5, b = 0.25}) return ps:getStartColor().a", "0"},
        {"return ps:getStartColor().g", "0.5"},
        {"return tolua.type(ps)", "kt.ParticleSystemQuad"},
        {"return ps:getTotalParticles() .. ' ' .. ps:getParticleCount()", "150 0"},
        {"return kt.ParticleSystemQuad:create(42):getTotalParticles()", "7"},
        {"return kt.ParticleSystemQuad:create(43)", "nil"},
        {"return kt.ParticleSystemQuad:create('missing.plist')", "nil"},
        {"return kt.ParticleSystem:create('fx.plist'):getTotalParticles()", "12"},
        {"return tolua.type(kt.ParticleSystem:createWithTotalParticles(3))", "kt.ParticleSystem"},
        // A table of the plist's keys makes the same system as the plist.
        {R"(local t = {maxParticles = 12, emitterType = 0, particleLifespan = 10,
                 startParticleSize = 10, finishParticleSize = -1, startColorRed = 1,
                 startColorAlpha = 1, finishColorRed = 1, finishColorAlpha = 1,
                 blendFuncSource = 1, blendFuncDestination = 771,
                 angle = 45, speed = 30, gravityy = -9}
            local a, b = kt.ParticleSystemQuad:create(t), kt.ParticleSystemQuad:create('fx.plist')
            for _, getter in ipairs({'getTotalParticles', 'getAngle', 'getSpeed', 'getLife',
                                     'getStartSize', 'getEndSize', 'getEmissionRate'}) do
                if a[getter](a) ~= b[getter](b) then return getter end
            end
            return a:getGravity().y == b:getGravity().y and a:getStartColor().r == 1)",
         "true"},
        {"ps:setBlendFunc({src = 1, dst = 1}) return ps:getBlendFunc().dst", "1"},
        {"return select('#', ps:setBlendFunc(770, 1))", "0"},
        {"local f = ps:getBlendFunc() return f.src .. ' ' .. f.dst", "770 1"},
        {"ps:setTotalParticles(-1) ps:setTotalParticles(1e9) return ps:getTotalParticles()", "150"},
        {"ps:setBatchNode(nil) return ps:getBatchNode()", "nil"},
    });
    run("ps:release()");
}

TEST_F(ParticleBindingTest, BadCallsRaiseTheirErrors)
{
    // The uneven endings of the messages ("1 \n", "0\n " or none) are part of the expected text,
    // so keep them as they are.
    run("ps = kt.ParticleSystemQuad:create() ps:retain() "
        "batch = kt.ParticleBatchNode:create('white.png') batch:retain()");
    // Each error names the calling line first.
    expectErrorsWithPosition({
        {"ps:setStartColor(1)",
         "invalid arguments in function 'lua_kite_ParticleSystem_setStartColor'"},
        {"ps:setDuration()",
         "kt.ParticleSystem:setDuration has wrong number of arguments: 0, was expecting 1 \n"},
        {"kt.ParticleSystemQuad:create('a', 'b')",
         "kt.ParticleSystemQuad:create has wrong number of arguments: 2, was expecting 1"},
        {"kt.ParticleBatchNode:create('white.png', 'x')",
         "invalid arguments in function 'lua_kite_ParticleBatchNode_create'"},
        {"kt.ParticleFire:create(10)",
         "kt.ParticleFire:create has wrong number of arguments: 1, was expecting 0\n "},
        {"ps:setTexture(nil)",
         "invalid arguments in function 'lua_kite_ParticleSystem_setTexture' (argument 1 is nil)"},
        {"ps:setDisplayFrame(nil)",
         "invalid arguments in function 'lua_kite_ParticleSystemQuad_setDisplayFrame' (argument 1 "
         "is nil)"},
        {"ps:setTextureWithRect(nil, {x = 0, y = 0, width = 1, height = 1})",
         "invalid arguments in function 'lua_kite_ParticleSystemQuad_setTextureWithRect' (argument "
         "1 is nil)"},
        {"batch:insertChild(nil, 0)",
         "invalid arguments in function 'lua_kite_ParticleBatchNode_insertChild' (argument 1 is "
         "nil)"},
        {"batch:setTexture(nil)", "invalid arguments in function "
                                  "'lua_kite_ParticleBatchNode_setTexture' (argument 1 is nil)"},
        {"kt.ParticleBatchNode:createWithTexture(nil)",
         "invalid arguments in function 'lua_kite_ParticleBatchNode_createWithTexture' (argument 1 "
         "is nil)"},
    });
    expectResults({
        {"return kt.ParticleBatchNode:create('missing.png')", "nil"},
        {"return batch:getTextureAtlas()", "nil"},
        {"return select('#', batch:setBlendFunc(770, 1))", "0"},
        {"local f = batch:getBlendFunc() return f.src .. ' ' .. f.dst", "770 1"},
    });
    // The script is given nil for the atlas, yet the native batch has one. Its capacity of 500 is
    // what create() gives when only a file name is passed.
    EXPECT_EQ(native<ParticleBatchNode>("batch")->getTextureAtlas()->getCapacity(), 500);
    run("ps:release() batch:release()");
}

TEST_F(ParticleBindingTest, PresetsReachScriptsAsTheirOwnClasses)
{
    // Each preset has to come back as its own Lua class, not as a base class, so the expected type
    // is the very name it was created through. A count of 9 replaces the preset's own.
    for (const char* preset : {"Fire", "Fireworks", "Sun", "Galaxy", "Flower", "Meteor", "Spiral",
                               "Explosion", "Smoke", "Snow", "Rain"})
    {
        const std::string type = std::string("kt.Particle") + preset;
        EXPECT_EQ(eval("return tolua.type(" + type + ":create())"), type);
        EXPECT_EQ(eval("return " + type + ":createWithTotalParticles(9):getTotalParticles()"), "9");
    }
    // Fetched back by its tag, a child still shows its own class instead of kt.Node.
    expectResults({
        {"local n = kt.Node:create() n:addChild(kt.ParticleFire:create(), 0, 5) "
         "local f = n:getChildByTag(5) "
         "return tolua.type(f) .. ' ' .. f:getTotalParticles() .. ' ' .. tostring(f:isActive()) "
         ".. ' ' .. tolua.type(f:getTexture())",
         "kt.ParticleFire 250 true kt.Texture2D"},
    });
}

TEST_F(ParticleBindingTest, BadBatchCallsLeaveThePictureRight)
{
    test::LogCapture log;
    // Two systems of one particle each share a batch and are given its texture before they are
    // added. With size 10, the dots around x = 16 and x = 48 do not overlap. outsider stays out of
    // the batch and is retained, since nothing else holds it.
    run(R"(
        batch = kt.ParticleBatchNode:create('white.png', 2)
        a = redDot(kt.ParticleSystemQuad:createWithTotalParticles(1), 16, 24)
        b = redDot(kt.ParticleSystemQuad:createWithTotalParticles(1), 48, 24)
        a:setTexture(batch:getTexture()) b:setTexture(batch:getTexture())
        batch:addChild(a) batch:addChild(b)
        scene:addChild(batch)
        outsider = kt.ParticleSystemQuad:createWithTotalParticles(1) outsider:retain()
    )");
    // At 1000 particles a second, three steps are enough to fill systems of one particle, and the
    // dots then stay put, so whole frames can be compared. The ASSERT shows that a dot was drawn
    // at all: two empty frames would be equal as well.
    stepFrames(3);
    const auto before = test::readFrameRGBA(64, 48);
    ASSERT_TRUE(test::isNearRGB(test::readPixelRGBA(16, 24), 255, 0, 0, 2));
    // Apart from the z-order change and the sort, these calls do not fit the batch: a sprite as
    // child, a child inserted twice, a system that is not a child, indexes out of range, a nil
    // atlas. The sprite goes in through kt.Node.addChild to reach the batch by its base class's
    // method.
    run(R"(
        kt.Node.addChild(batch, kt.Sprite:create('white.png'))
        batch:insertChild(a, 999)
        batch:insertChild(outsider, 0)
        batch:removeChildAtIndex(5, true)
        batch:disableParticle(100000)
        batch:disableParticle(-1)
        outsider:setBatchNode(batch)
        batch:setTextureAtlas(nil)
        b:setTotalParticles(5)
        a:setLocalZOrder(5) batch:sortAllChildren()
        a:setAtlasIndex(-50)
    )");
    stepFrames(3);
    EXPECT_EQ(test::readFrameRGBA(64, 48), before);
    // Still 2: neither the sprite nor outsider got in, and neither a nor b was lost.
    EXPECT_EQ(eval("return batch:getChildrenCount()"), "2");
    EXPECT_TRUE(log.contains("atlas index -50 is not this system's region"));

    // Taken out by its own setter, b draws alone, where it was.
    run("b:retain() b:setBatchNode(nil) scene:addChild(b) b:release() outsider:release()");
    // The retain() above carries b over the moment when neither the batch nor the scene holds it;
    // release() follows once the scene does. Comparing with the first frame means b must look the
    // same outside the batch as inside.
    stepFrames(3);
    EXPECT_EQ(test::readFrameRGBA(64, 48), before);
}

} // namespace
} // namespace kite
