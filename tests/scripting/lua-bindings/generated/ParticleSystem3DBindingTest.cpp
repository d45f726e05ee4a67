/*
 * Runs the 3D particle bindings against a real effect: scripts build a system from glow.pu, start
 * and step it, and read back its state, counts, errors and pixels. SetUp writes the effect's
 * files, registers the extension module and starts a scene. A system made from glow.pu holds its
 * technique as first child, so several tests ask both fx and fx:getChildren()[1]. The particle
 * ceilings are shared by all systems, so the test that changes them puts the defaults back.
 */
#include "kite/particle3d/Particle3DBudget.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <string>

namespace kite {
namespace {

// The scripted particle systems from Lua through the real engine, on a running scene over the
// shared view. The resource folder holds fx/scripts/glow.pu: one technique of three still red
// billboards of size 20, drawn with the material "Glow" of fx/materials (additive, red texture).
class ParticleSystem3DBindingTest : public test::ManualBindingTest
{
protected:
    // The files depend on each other by name: glow.pu asks for the material Glow, and that
    // material for glow.png. The module is registered before the tests' scripts use its classes.
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        pictures.writeText("fx/textures/readme.txt", "");
        pictures.writeSolidPng("fx/textures/glow.png", 8, 8, test::kOpaqueRed);
        pictures.writeText("fx/materials/glow.material",
                           "material Glow\n{\ntechnique\n{\npass\n{\nscene_blend add\n"
                           "texture_unit\n{\ntexture glow.png\n}\n}\n}\n}\n");
        pictures.writeText(
            "fx/scripts/glow.pu",
            "system glow\n{\ntechnique t\n{\nvisual_particle_quota 3\nmaterial Glow\n"
            "emitter Point\n{\nemission_rate 300\nvelocity 0\ntime_to_live 100\n"
            "all_particle_dimensions 20\n}\nrenderer Billboard\n{\n}\n}\n}\n");
        register_extension_module(L);
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
        )");
        stepFrames(1);
    }

    test::PictureFolder pictures;
};

TEST_F(ParticleSystem3DBindingTest, ClassesHoldTheirNamesAndTypes)
{
    // Each number counts the functions in the class's own table; keys that start with "__" or "."
    // are left out, so a method added to or dropped from a binding changes it. The spellings
    // calulateRotationOffset and removerAllObserver are the names scripts call.
    expectResults({
        {"local counts = {} "
         "for _, name in ipairs({'ParticleSystem3D', 'PUParticleSystem3D'}) do "
         "  local n = 0 "
         "  for key, value in pairs(kt[name]) do "
         "    if type(value) == 'function' and not key:find('^__') and not key:find('^%.') then n "
         "= n + 1 end "
         "  end "
         "  counts[#counts + 1] = n "
         "end "
         "return table.concat(counts, ' ')",
         "20 46"},
        {"return type(kt.ParticleSystem3D.getParticlePool) .. ' ' .. "
         "type(kt.PUParticleSystem3D.calulateRotationOffset) "
         ".. ' ' .. type(kt.PUParticleSystem3D.removerAllObserver)",
         "function function function"},
        {"return tolua.type(kt.PUParticleSystem3D:create())", "kt.PUParticleSystem3D"},
        {"return tostring(kt.PUParticleSystem3D:create('fx/scripts/missing.pu'))", "nil"},
        {"return kt.PUParticleSystem3D:create():getChildrenCount()", "0"},
    });
    // The key is the mangled typeid name, in which 18 is the length of PUParticleSystem3D. It
    // leads from a native object's type to its Lua class.
    EXPECT_EQ(luaTypeByTypeidName["N4kite18PUParticleSystem3DE"], "kt.PUParticleSystem3D");
}

// A game sets the ceilings its effects are held to, before it makes them.
TEST_F(ParticleSystem3DBindingTest, TheParticleCeilingsAreSettings)
{
    // In 0.1 s, 300 particles a second would give 30 and the quota of glow.pu would allow 3, but
    // the ceilings of 2 win. The octave setting is held at 65535, the largest 16-bit unsigned
    // value, when 100000 is asked for.
    expectResults({
        {"local P = kt.PUParticleSystem3D return P:getMaxParticlesPerSystem() .. ' ' .. "
         "P:getMaxParticlesPerScene() .. ' ' .. P:getMaxNoiseOctaves()",
         "16384 20480 4"},
        {"local P = kt.PUParticleSystem3D P:setMaxParticlesPerSystem(2) "
         "P:setMaxParticlesPerScene(2) "
         "P:setMaxNoiseOctaves(100000) "
         "local fx = kt.PUParticleSystem3D:create('fx/scripts/glow.pu') scene:addChild(fx) "
         "fx:startParticleSystem() fx:getChildren()[1]:update(0.1) "
         "return fx:getAliveParticleCount() .. ' ' .. P:getMaxNoiseOctaves()",
         "2 65535"},
    });
    // These settings are static and outlive the test. Left at 2, they would cut the three
    // particles that other tests in the same process count on.
    Particle3DBudget::setMaxParticlesPerSystem(Particle3DBudget::DEFAULT_PARTICLES_PER_SYSTEM);
    Particle3DBudget::setMaxParticlesPerScene(Particle3DBudget::DEFAULT_PARTICLES_PER_SCENE);
    Particle3DBudget::setMaxNoiseOctaves(Particle3DBudget::DEFAULT_NOISE_OCTAVES);
}

TEST_F(ParticleSystem3DBindingTest, ScriptsRunAndAskTheirSystems)
{
    run("fx = kt.PUParticleSystem3D:create('fx/scripts/glow.pu') scene:addChild(fx)");
    // The order of the rows matters, as fx carries its state along: 0 before the start, 1 running,
    // 2 paused. Pausing a system that was not started leaves it at 0. setEmitter(nil) and
    // removeAffector(7) still return fx, so calls can chain. The material belongs to the
    // technique, so fx itself has an empty name.
    expectResults({
        {"return fx:getState()", "0"},
        {"fx:pauseParticleSystem() return fx:getState()", "0"},
        {"fx:startParticleSystem() return fx:getState()", "1"},
        {"fx:pauseParticleSystem() return fx:getState()", "2"},
        {"fx:resumeParticleSystem() return fx:getState()", "1"},
        {"fx:setBlendFunc({src = 1, dst = 771}) local b = fx:getBlendFunc() return b.src .. ' ' .. "
         "b.dst",
         "1 771"},
        {"return tostring(fx:getParentParticleSystem())", "nil"},
        {"return fx:getChildren()[1]:getParentParticleSystem() == fx", "true"},
        {"local copy = fx:clone() return tolua.type(copy) .. ' ' .. copy:getChildrenCount()",
         "kt.PUParticleSystem3D 0"},
        {"return fx:setEmitter(nil) == fx and fx:removeAffector(7) == fx", "true"},
        {"return fx:getMaterialName()", ""},
        {"return fx:getChildren()[1]:getMaterialName()", "Glow"},
    });
    stepFrames(2);
    // The particles sit in the technique's pool, which is why the pool of fx is empty although its
    // alive count is 3. The width of 20 is all_particle_dimensions from glow.pu.
    expectResults({
        // The system counts what its technique holds; the technique counts only its own.
        {"return fx:getChildren()[1]:getAliveParticleCount() .. ' ' .. fx:getAliveParticleCount()",
         "3 3"},
        {"local list = fx:getChildren()[1]:getParticlePool():getActiveDataList() "
         "return #list .. ' ' .. list[1].width .. ' ' .. list[1].color.a .. ' ' .. "
         "type(list[1].position.z)",
         "3 20 1 number"},
        {"return #fx:getParticlePool():getActiveDataList()", "0"},
    });
}

TEST_F(ParticleSystem3DBindingTest, BadCallsRaiseTheirMessages)
{
    // A message names the class a method is bound on, not the object's class: setEmitter called on
    // a PU system reports ParticleSystem3D. getActiveDataList reports itself as
    // getActiveParticleList.
    run("fx = kt.PUParticleSystem3D:create('fx/scripts/glow.pu') sprite = kt.Sprite:create()");
    expectErrorsAfterPosition({
        {"fx:setEmitter(sprite)",
         "invalid arguments in function 'lua_kite_extension_ParticleSystem3D_setEmitter'"},
        {"kt.PUParticleSystem3D:create('a.pu', 'b.material', 'c')",
         "kt.PUParticleSystem3D:create has wrong number of arguments: 3, was expecting 2"},
        {"fx:makeParticleLocal(nil)",
         "invalid arguments in function 'lua_kite_extension_PUParticleSystem3D_makeParticleLocal'"},
        {"fx:makeParticleLocal(1, 2)", "kt.PUParticleSystem3D:makeParticleLocal has wrong number "
                                       "of arguments: 2, was expecting 1 \n"},
        {"fx:getParticlePool(1)", "kt.ParticleSystem3D:getParticlePool has wrong number of "
                                  "arguments: 1, was expecting 0 \n"},
        {"fx:getParticlePool():getActiveDataList(1)",
         "kt.ParticlePool:getActiveParticleList has wrong number of arguments: 1, was expecting 0 "
         "\n"},
    });
}

TEST_F(ParticleSystem3DBindingTest, APoolKeepsItsSystemAfterTheScriptDropsIt)
{
    // fx is not added to the scene, so no parent keeps it; after the collection, pool is the only
    // handle the script still has.
    run("fx = kt.PUParticleSystem3D:create('fx/scripts/glow.pu') fx:startParticleSystem() "
        "pool = fx:getChildren()[1]:getParticlePool() fx = nil collectgarbage()");
    // Clearing the autorelease pool gives up the reference that create() left there. Without this
    // step the system would still be held from C++, and the next line would say nothing about the
    // pool handle.
    PoolManager::getInstance()->getCurrentPool()->clear();
    // The system was started but not stepped, so a live pool answers 0 without an error.
    EXPECT_EQ(eval("return #pool:getActiveDataList()"), "0");
    run("pool = nil collectgarbage()");
}

TEST_F(ParticleSystem3DBindingTest, AStartedEffectDrawsAtTheCentre)
{
    run(R"(
        local size = kt.Director:getInstance():getWinSize()
        fx = kt.PUParticleSystem3D:create('fx/scripts/glow.pu')
        fx:setPosition(size.width / 2, size.height / 2)
        scene:addChild(fx)
        fx:startParticleSystem()
    )");
    stepFrames(3);
    EXPECT_EQ(eval("return fx:getChildren()[1]:getAliveParticleCount() .. ' ' .. "
                   "fx:getAliveParticleCount()"),
              "3 3");
    // Shifting by 24 bits keeps only the top byte of a pixel: 0xFF where the effect was drawn, 0
    // where the clear colour remains. The red itself is not compared here.
    const Size size = director->getWinSize();
    const std::uint32_t centre = test::readPixelRGBA(int(size.width / 2), int(size.height / 2));
    EXPECT_EQ(centre >> 24, 0xFFu) << std::hex << centre;
    EXPECT_EQ(test::readPixelRGBA(1, 1) >> 24, 0u) << "the corner keeps the clear colour";
}

} // namespace
} // namespace kite
