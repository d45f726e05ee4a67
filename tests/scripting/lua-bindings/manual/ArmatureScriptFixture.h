#pragma once

#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/ArmatureFileLoader.h"
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "tests/editor-support/studio/armature/SkinSheet.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

namespace kite::test {

// The studio module on the player's Lua engine, with "hero.ExportJson" (SkinSheet::hero) and its
// sheet in the resource folder, a running scene in the 64 x 48 view and the script global
// `manager`, the armature data manager; a fresh manager around each test.
class ArmatureScriptTest : public ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        resetArmatures();
        register_studio_module(L);
        studio::test::SkinSheet::writePlist(pictures);
        pictures.writeText("hero.ExportJson",
                           ArmatureFileWriter::json(studio::test::SkinSheet::hero()));
        director->runWithScene(Scene::create());
        stepFrames(1);
        run("manager = kts.ArmatureDataManager:getInstance()");
    }

    void TearDown() override
    {
        ManualBindingTest::TearDown();
        resetArmatures();
    }

    static void resetArmatures()
    {
        studio::ArmatureDataManager::destroyInstance();
        studio::ArmatureFileLoader::install(nullptr);
    }

    PictureFolder pictures;
    studio::test::SkinSheet sheet{pictures};
};

} // namespace kite::test
