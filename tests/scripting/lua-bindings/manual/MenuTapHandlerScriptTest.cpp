#include "kite/menu/Menu.h"
#include "kite/menu/MenuItem.h"
#include "kite/scene/Scene.h"
#include "tests/scripting/lua-bindings/manual/LuaTestClasses.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite {
namespace {

using test::Phase;

// A running menu on the shared 64 x 48 view, with the Lua engine installed; a view point (x, y) is
// the GL point (x, 48 - y).
class MenuTapHandlerScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        // Exact view-to-world conversion, free of the 3D projection's rounding.
        director->setProjection(Director::ProjectionMode::TWO_D);
        scene = Scene::create();
        director->runWithScene(scene);
        stepFrames(1);
    }

    // A menu in the running scene; its origin is the window centre, GL (32, 24).
    Menu* runningMenu()
    {
        Menu* menu = Menu::create();
        scene->addChild(menu);
        return menu;
    }

    // A press and release at the view point.
    void tap(float x, float y)
    {
        touch(Phase::Began, 1, x, y);
        touch(Phase::Ended, 1, x, y);
    }

    Scene* scene = nullptr;
};

TEST_F(MenuTapHandlerScriptTest, ActivationCallsTheCallbackAndTheScriptTapHandlerOnce)
{
    test::registerNodeClasses(L);
    Menu* menu = runningMenu();
    std::vector<Ref*> seen;
    MenuItem* item = MenuItem::create([&seen](Ref* sender) { seen.push_back(sender); });
    item->setContentSize(Size(20, 10));
    item->setPosition(-16, 0);
    item->setTag(7);
    menu->addChild(item);
    engine->getLuaStack()->pushObject(item, "kt.MenuItem");
    lua_setglobal(L, "item");
    run("ScriptHandlerMgr:getInstance():registerScriptHandler(item, function(tag, sender) "
        "note(tag, tolua.type(sender), sender == item) end, 1)");

    tap(16, 24);
    EXPECT_EQ(seen, std::vector<Ref*>{item});
    EXPECT_EQ(notes(), "7 kt.MenuItem true");

    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(notes(), "");
}

} // namespace
} // namespace kite
