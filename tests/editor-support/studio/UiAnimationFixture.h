#pragma once

#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/frame/Director.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/Scene.h"
#include "kite/ui/Layout.h"
#include "kite/runtime/Vector.h"
#include "kite/ui/Widget.h"
#include "tests/editor-support/studio/JsonTwin.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kite::test {

// A Director, a fresh animation manager, and a panel whose children are widgets with action tags 1, 2 and 3, the third one
// level down; the panel itself has action tag 10.
class UiAnimationFixture : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        studio::ActionManagerEx::destroyInstance();
        manager = studio::ActionManagerEx::getInstance();
        ASSERT_NE(manager, nullptr);
        root = ui::Layout::create();
        root->setActionTag(10);
        root->retain();
        for (int tag = 1; tag <= 3; ++tag)
        {
            widgets[tag] = ui::Widget::create();
            widgets[tag]->setActionTag(tag);
        }
        root->addChild(widgets[1]);
        root->addChild(widgets[2]);
        widgets[2]->addChild(widgets[3]);
    }
    void TearDown() override
    {
        studio::ActionManagerEx::destroyInstance();
        held.clear();
        if (root)
            root->release();
        DirectorFixture::TearDown();
    }

    // Puts the panel into a running scene, so that actions run as frames are stepped.
    void runScene()
    {
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        scene->addChild(root);
        stepFrames(1);
    }

    // Reads a UI file's animation part into the manager, onto the panel.
    void readFile(const char* fileName, const std::string& json, bool binary)
    {
        JsonTwin source(json);
        if (binary)
            manager->initFromBinary(fileName, root, &source.loader, source.binaryRoot());
        else
            manager->initFromJson(fileName, source.document, root);
    }

    // Whether the object's per-frame check is scheduled.
    bool scheduled(studio::ActionObject* object)
    {
        const auto check =
            static_cast<SchedulerSelector>(&studio::ActionObject::simulationActionUpdate);
        return director->getScheduler()->isScheduled(check, object);
    }

    // A new object the test holds until it ends; the frames' pool drains would free it otherwise.
    template <class T>
    T* make()
    {
        auto* object = new T();
        held.pushBack(object);
        object->release();
        return object;
    }

    studio::ActionManagerEx* manager = nullptr;
    Vector<Ref*> held;
    ui::Layout* root = nullptr;
    ui::Widget* widgets[4] = {};
};

} // namespace kite::test
