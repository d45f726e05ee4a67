/*
 * Drives the animation manager as its callers do: one small file is read as JSON and as binary,
 * and its animations are looked up, played and released by name. Lists are kept under the file's
 * base name, so a later read with the same base name replaces the earlier list. An animation that
 * leaves the manager while playing has to be stopped and unscheduled first.
 */
#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/frame/Director.h"
#include "kite/events/Scheduler.h"
#include "tests/editor-support/studio/UiAnimationFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace studio;
using kite::test::JsonTwin;

namespace {

// Two animations named "wave" (the first looping) and one named "fade", each moving widget 1.
const char* const kAnimation =
    "{\"actionlist\":["
    "{\"name\":\"wave\",\"loop\":true,\"unittime\":0.1,\"actionnodelist\":[{\"ActionTag\":1,"
    "\"actionframelist\":[{\"frameid\":0,\"positionx\":0,\"positiony\":0},"
    "{\"frameid\":10,\"positionx\":50,\"positiony\":0}]}]},"
    "{\"name\":\"wave\",\"loop\":false,\"unittime\":0.1},"
    "{\"name\":\"fade\",\"unittime\":0.1}]}";

using ActionManagerExTest = kite::test::UiAnimationFixture;

TEST_F(ActionManagerExTest, AnimationsAreFoundByFileBaseNameAndFirstMatchingName)
{
    // Both passes share one manager and one base name, so the binary pass starts on the empty list
    // that the JSON pass left behind.
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        readFile("ui/main.json", kAnimation, binary);
        ActionObject* wave = manager->getActionByName("main.json", "wave");
        ASSERT_NE(wave, nullptr);
        EXPECT_TRUE(wave->getLoop()) << "the first of two with one name";
        // Directories are dropped from the name in a lookup as well as from the name that was
        // read, so all three spellings give the same object.
        EXPECT_EQ(manager->getActionByName("other/main.json", "wave"), wave);
        EXPECT_EQ(manager->getActionByName("ui/main.json", "wave"), wave);
        EXPECT_NE(manager->getActionByName("main.json", "fade"), nullptr);
        EXPECT_EQ(manager->getActionByName("main.json", "Wave"), nullptr);
        // File names are compared whole: main.js is a prefix of main.json and still finds nothing.
        EXPECT_EQ(manager->getActionByName("main.js", "wave"), nullptr);
        EXPECT_EQ(manager->playActionByName("main.json", "none"), nullptr);
        EXPECT_EQ(manager->stopActionByName("other.json", "wave"), nullptr);

        // Reading the name again replaces the whole list; one without "actionlist" empties it.
        readFile("main.json", "{\"actionlist\":[{\"name\":\"fade\"}]}", binary);
        EXPECT_EQ(manager->getActionByName("main.json", "wave"), nullptr);
        EXPECT_NE(manager->getActionByName("main.json", "fade"), nullptr);
        readFile("deep/er/main.json", "{}", binary);
        EXPECT_EQ(manager->getActionByName("main.json", "fade"), nullptr);
    }
}

TEST_F(ActionManagerExTest, AReplacedOrReleasedAnimationStopsFirst)
{
    runScene();
    readFile("main.json", kAnimation, false);
    ActionObject* old = manager->playActionByName("main.json", "wave");
    ASSERT_NE(old, nullptr);
    // The extra reference keeps the old animation alive after the manager drops it, so its state
    // can still be read. The count of 1 expected below is this reference alone.
    old->retain();
    EXPECT_TRUE(scheduled(old));
    stepFrames(5);
    readFile("main.json", kAnimation, true);
    EXPECT_FALSE(old->isPlaying());
    EXPECT_FALSE(scheduled(old));
    EXPECT_EQ(old->getReferenceCount(), 1u) << "the manager let the old animation go";
    old->release();

    ActionObject* replacement = manager->playActionByName("main.json", "wave");
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(scheduled(replacement));
    stepFrames(5);
    replacement->retain();
    manager->releaseActions();
    EXPECT_FALSE(scheduled(replacement));
    EXPECT_FALSE(replacement->isPlaying());
    EXPECT_EQ(manager->getActionByName("main.json", "wave"), nullptr);
    EXPECT_EQ(manager->getActionByName("main.json", "fade"), nullptr);
    replacement->release();
    // Stopping must also take the running actions off the widget; one left behind would go on
    // moving it during these five frames.
    const kite::Vec2 stoppedAt = widgets[1]->getPosition();
    stepFrames(5);
    EXPECT_EQ(widgets[1]->getPosition(), stoppedAt);
}

TEST_F(ActionManagerExTest, DestroyingTheManagerLeavesANewEmptyOneForTheNextUse)
{
    // The second call finds no instance and must do nothing. After a destroy the fixture's pointer
    // is fetched again, because the old one no longer names the manager in use.
    ActionManagerEx::destroyInstance();
    ActionManagerEx::destroyInstance();
    manager = ActionManagerEx::getInstance();
    readFile("main.json", kAnimation, false);
    EXPECT_NE(manager->playActionByName("main.json", "wave"), nullptr);
    // The manager goes while wave is still playing, and the next instance must know nothing of it.
    ActionManagerEx::destroyInstance();
    manager = ActionManagerEx::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getActionByName("main.json", "wave"), nullptr);
}

TEST_F(ActionManagerExTest, MissingArgumentsAreRefusedWithALogLine)
{
    kite::test::LogCapture log;
    JsonTwin source(kAnimation);
    // Each of these six calls leaves out one argument. The root widget is the last parameter for
    // JSON but the second for binary, and leaving it out also keeps the file from being stored.
    manager->initFromJson(nullptr, source.document, root);
    manager->initFromBinary(nullptr, root, &source.loader, source.binaryRoot());
    manager->initFromBinary("main.json", root, nullptr, source.binaryRoot());
    manager->initFromBinary("main.json", root, &source.loader, nullptr);
    manager->initFromJson("main.json", source.document, nullptr);
    manager->initFromBinary("main.json", nullptr, &source.loader, source.binaryRoot());
    EXPECT_EQ(manager->getActionByName(nullptr, "wave"), nullptr);
    // The log line about a missing animation name is expected from getActionByName, which this
    // test does not call with a null animation name itself. It has to come from play or stop, so
    // those must go through the lookup.
    EXPECT_EQ(manager->playActionByName("main.json", nullptr), nullptr);
    EXPECT_EQ(manager->stopActionByName(nullptr, nullptr), nullptr);
    EXPECT_EQ(manager->playActionByName(nullptr, "wave", nullptr), nullptr);
    for (const char* missing :
         {"initFromJson: no file name", "initFromBinary: no file name", "initFromBinary: no loader",
          "initFromBinary: no animation node", "getActionByName: no file name",
          "getActionByName: no animation name"})
        EXPECT_TRUE(log.contains(missing)) << missing << "\n" << log.text();

    // Nothing was read under the name.
    EXPECT_EQ(manager->getActionByName("main.json", "wave"), nullptr);

    // The object and the node refuse missing arguments on their own, so reading them directly does
    // not depend on the manager's checks.
    ActionObject* object = make<ActionObject>();
    object->initFromBinary(nullptr, source.binaryRoot(), root);
    object->initFromBinary(&source.loader, nullptr, root);
    ActionNode* node = make<ActionNode>();
    node->initFromBinary(nullptr, source.binaryRoot(), root);
    node->initFromBinary(&source.loader, nullptr, root);
    node->initFromJson(source.document, nullptr);
    node->addFrame(nullptr);
    EXPECT_TRUE(log.contains("ActionObject::initFromBinary: no loader")) << log.text();
    EXPECT_TRUE(log.contains("ActionNode::initFromBinary: no node")) << log.text();
    EXPECT_TRUE(log.contains("ActionNode::initFromJson: no root")) << log.text();
    EXPECT_TRUE(log.contains("ActionNode::addFrame: no frame")) << log.text();
}

} // namespace
