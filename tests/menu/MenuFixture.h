#pragma once

#include "kite/menu/Menu.h"
#include "kite/menu/MenuItem.h"
#include "kite/scene/Scene.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/ViewTouches.h"

#include <string>

namespace kite::test {

// An item that notes, in a shared log, "<name>+" when selected, "<name>-" when unselected and
// "<name>!" when activated.
class RecordingItem : public MenuItem
{
public:
    static RecordingItem* create(const std::string& name, std::string* log)
    {
        auto* item = new RecordingItem(name, log);
        item->initWithCallback(Callback());
        item->setContentSize(Size(20, 10));
        item->autorelease();
        return item;
    }

    void selected() override
    {
        MenuItem::selected();
        note("+");
    }
    void unselected() override
    {
        MenuItem::unselected();
        note("-");
    }
    void activate() override
    {
        if (_enabled)
            note("!");
        MenuItem::activate();
    }

private:
    RecordingItem(std::string name, std::string* log)
        : _name(std::move(name))
        , _log(log)
    {
    }
    void note(const char* what) { *_log += (_log->empty() ? "" : " ") + _name + what; }

    std::string _name;
    std::string* _log;
};

// A running scene on the shared 64 x 48 view, with no Director, and touches injected through the
// view; a view point (x, y) is the GL point (x, 48 - y).
class MenuFixture : public SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        scene = Scene::create();
        runWithScene(scene);
        stepFrames(1);
    }

    // One touch with the platform id at (x, y), in view pixels.
    void touch(Phase phase, intptr_t id, float x = 10, float y = 10)
    {
        injectTouches(view(), phase, {id}, x, y);
    }

    // A menu in the running scene; its origin is the window centre, GL (32, 24).
    Menu* runningMenu()
    {
        Menu* menu = Menu::create();
        scene->addChild(menu);
        return menu;
    }

    // A 20 x 10 recording item at (x, y) in the menu.
    RecordingItem* addItem(Menu* menu, const std::string& name, float x, float y)
    {
        RecordingItem* item = RecordingItem::create(name, &log);
        item->setPosition(x, y);
        menu->addChild(item);
        return item;
    }

    // A press and release at the view point.
    void tap(float x, float y)
    {
        touch(Phase::Began, 1, x, y);
        touch(Phase::Ended, 1, x, y);
    }

    Scene* scene = nullptr;
    std::string log;
};

} // namespace kite::test
