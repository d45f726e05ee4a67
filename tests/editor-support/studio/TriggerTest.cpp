/*
 * Checks that scene triggers react to events with the right conditions and actions, whether loaded
 * from JSON or from the binary twin of the same JSON. Test conditions and actions are registered
 * under names that the trigger texts use, and they append letters to one shared string, so a test
 * loads a scene, clears the string, dispatches an event and compares the letters. Other tests work
 * on a single trigger object to check its id and lifetime, and the last one converts binary
 * triggers back to JSON. Triggers listen on the director's dispatcher, so they have to be cleared
 * before the next case.
 */
#include "kite/editor-support/studio/BaseTriggerAction.h"
#include "kite/editor-support/studio/BaseTriggerCondition.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/TriggerMng.h"
#include "kite/editor-support/studio/TriggerObj.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/ObjectFactory.h"
#include "tests/editor-support/studio/JsonTwin.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// What the test conditions and actions were asked, in order: "y"/"n" for a condition answering
// yes or no, "A" for an action run.
std::string s_calls;

// Makes the object for a registered name. The autorelease pool holds the sole reference, so
// whoever wants to keep the object must retain it.
template <class Object>
kite::Ref* makeAutoreleased()
{
    auto* object = new Object();
    object->autorelease();
    return object;
}

// Answers yes and leaves "y", so the record shows both that it was asked and when.
class YesCondition : public studio::BaseTriggerCondition
{
public:
    bool evaluate() override
    {
        s_calls += "y";
        return true;
    }
};

// Answers no and leaves "n", which lets a test tell a refusal from a condition that was not asked.
class NoCondition : public studio::BaseTriggerCondition
{
public:
    bool evaluate() override
    {
        s_calls += "n";
        return false;
    }
};

// One "A" for each run, so the count of letters is the count of runs.
class CountingAction : public studio::BaseTriggerAction
{
public:
    void execute() override { s_calls += "A"; }
};

// Constructed before main, so the factory knows the three names by the time a test loads them. The
// strings must match the "classname" values in the trigger texts.
const kite::ObjectFactory::TypeInfo s_yes("TriggerTestYes", makeAutoreleased<YesCondition>);
const kite::ObjectFactory::TypeInfo s_no("TriggerTestNo", makeAutoreleased<NoCondition>);
const kite::ObjectFactory::TypeInfo s_action("TriggerTestAction", makeAutoreleased<CountingAction>);

// A binary scene root whose child 13 is the trigger list: the list is read by position.
std::string sceneWithTriggers(const std::string& triggers)
{
    std::string json = "{";
    // The pads fill positions 0 to 12, which puts "Triggers" at 13. Changing the count would move
    // the list away from where the binary form looks.
    for (int i = 0; i < 13; ++i)
        json += "\"pad" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return json + "\"Triggers\":" + triggers + "}";
}

class StudioTriggerTest : public kite::test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // Without a view the Director's dispatcher starts switched off.
        director->getEventDispatcher()->setEnabled(true);
        // The string is shared by all tests in the process, so letters from an earlier one must
        // go.
        s_calls.clear();
    }
    void TearDown() override
    {
        // The triggers' listeners sit on the director's dispatcher, so the manager goes while the
        // base fixture still keeps the director.
        studio::TriggerMng::destroyInstance();
        DirectorFixture::TearDown();
    }

    // Events are named by the decimal text of their id, so id 4 is dispatched as "4".
    void dispatch(const char* eventName)
    {
        director->getEventDispatcher()->dispatchCustomEvent(eventName);
    }

    // Loads the scene's triggers the JSON way or, on binary, from the scene's binary twin.
    void load(const kite::test::JsonTwin& scene, bool binary)
    {
        studio::TriggerMng* manager = studio::TriggerMng::getInstance();
        if (!binary)
            return manager->loadTriggers(scene.document);
        const studio::stExpCsbNode* root = scene.binaryRoot();
        // The scene is const here but the manager takes a non-const loader, hence the cast.
        manager->loadTriggers(const_cast<studio::CsbLoader*>(&scene.loader),
                              root->getChildArray(&scene.loader), root->getChildNum());
    }
};

TEST_F(StudioTriggerTest, ConditionsGateActionsInBothForms)
{
    // One trigger object, the event sent to it and the letters expected afterwards.
    struct Case
    {
        const char* trigger;
        const char* dispatched;
        const char* calls;
    };
    // In the "nyAA" case the first condition says no, the second yes, the third is not asked, and
    // then both actions run. A record of "n" alone means that no condition agreed and the actions
    // were held back.
    const Case cases[] = {
        // No conditions: every listed event runs the actions.
        {R"({"id":1,"events":[{"id":4}],"actions":[{"classname":"TriggerTestAction"}]})", "4", "A"},
        // The first condition that answers yes ends the asking; the actions run once.
        {R"({"id":1,"events":[{"id":4}],"conditions":[{"classname":"TriggerTestNo"},
            {"classname":"TriggerTestYes"},{"classname":"TriggerTestYes"}],
            "actions":[{"classname":"TriggerTestAction"},{"classname":"TriggerTestAction"}]})",
         "4", "nyAA"},
        {R"({"id":1,"events":[{"id":4}],"conditions":[{"classname":"TriggerTestNo"}],
            "actions":[{"classname":"TriggerTestAction"}]})",
         "4", "n"},
        // Unknown classes and classes of the other kind are skipped; the rest is read.
        {R"({"id":1,"events":[{"id":4}],"conditions":[{"classname":"TriggerTestAction"},
            {"classname":"NoSuchClass"},{"nothing":1}],
            "actions":[{"classname":"TriggerTestYes"},{"classname":"TriggerTestAction"}]})",
         "4", "A"},
        // Negative ids make no listener; id 0 listens to "0"; an id listed twice runs twice.
        {R"({"id":1,"events":[{"id":-1}],"actions":[{"classname":"TriggerTestAction"}]})", "-1",
         ""},
        {R"({"id":1,"events":[{"id":0}],"actions":[{"classname":"TriggerTestAction"}]})", "0", "A"},
        {R"({"id":1,"events":[{"id":6},{"id":6}],"actions":[{"classname":"TriggerTestAction"}]})",
         "6", "AA"},
        // An event the trigger does not list.
        {R"({"id":1,"events":[{"id":6}],"actions":[{"classname":"TriggerTestAction"}]})", "7", ""},
    };
    for (bool binary : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(binary ? "binary " : "json ") + c.trigger);
            kite::test::JsonTwin scene(sceneWithTriggers(std::string("[") + c.trigger + "]"));
            load(scene, binary);
            // Cleared after loading, so the letters compared below come from the dispatch alone.
            s_calls.clear();
            dispatch(c.dispatched);
            EXPECT_EQ(s_calls, c.calls);

            // Cleared, the trigger hears nothing.
            studio::TriggerMng::getInstance()->clearAll();
            s_calls.clear();
            // The same event goes out again. This also keeps the cases apart, since several of
            // them share event 4 and a leftover trigger would add letters to the next one.
            dispatch(c.dispatched);
            EXPECT_EQ(s_calls, "");
        }
    }
}

TEST_F(StudioTriggerTest, MissingIdDiffersByForm)
{
    kite::test::JsonTwin trigger(R"({"events":[{"id":2}]})");
    studio::TriggerObj* fromJson = studio::TriggerObj::create();
    fromJson->serialize(trigger.document);
    // The trigger has no id: JSON falls back to 0, while the binary form gives UINT_MAX, the value
    // -1 takes as an unsigned number.
    EXPECT_EQ(fromJson->getTriggerId(), 0u);
    // This trigger was not loaded through the manager, so destroying the manager in TearDown would
    // not clear it.
    fromJson->clearAll();

    studio::TriggerObj* fromBinary = studio::TriggerObj::create();
    // Here the binary root is itself the trigger, not a scene that holds a list.
    fromBinary->serialize(&trigger.loader, trigger.binaryRoot());
    EXPECT_EQ(fromBinary->getTriggerId(), UINT_MAX);
    fromBinary->clearAll();
}

TEST_F(StudioTriggerTest, RepeatedIdKeepsFirstAndClearAllSilencesBoth)
{
    kite::test::JsonTwin scene(sceneWithTriggers(R"([
        {"id":3,"events":[{"id":8}],"actions":[{"classname":"TriggerTestAction"}]},
        {"id":3,"events":[{"id":8}],"conditions":[{"classname":"TriggerTestYes"}],
         "actions":[{"classname":"TriggerTestAction"}]}])"));
    // One scene serves both passes, because clearAll at the end of a pass empties the manager
    // before the next load.
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        load(scene, binary);
        studio::TriggerObj* first = studio::TriggerMng::getInstance()->getTrigger(3);
        ASSERT_NE(first, nullptr);
        s_calls.clear();
        dispatch("8");
        // Both react; only the second asks a condition.
        EXPECT_EQ(s_calls.size(), 3u);
        // The first trigger adds "A" and the second "y" and "A", three letters in total. Which
        // trigger hears the event first is left open, so the order is not compared.
        EXPECT_NE(s_calls.find('y'), std::string::npos);

        studio::TriggerMng::getInstance()->clearAll();
        // The id is forgotten as well as silenced, and that includes the trigger which getTrigger
        // did not return.
        EXPECT_EQ(studio::TriggerMng::getInstance()->getTrigger(3), nullptr);
        s_calls.clear();
        dispatch("8");
        EXPECT_EQ(s_calls, "");
    }
}

TEST_F(StudioTriggerTest, TriggerReleasedWithoutClearAllLeavesNoListener)
{
    kite::test::JsonTwin json(R"({"id":1,"events":[{"id":9}],
                                  "actions":[{"classname":"TriggerTestAction"}]})");
    studio::TriggerObj* trigger = studio::TriggerObj::create();
    // Count the references: create leaves 1 in the pool, retain makes 2, clearing the pool brings
    // it back to 1, and the release below destroys the trigger. Without this retain, clearing the
    // pool would already free it.
    trigger->retain();
    trigger->serialize(json.document);
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    trigger->release();
    // Under AddressSanitizer a callback left behind would read freed memory here.
    dispatch("9");
    EXPECT_EQ(s_calls, "");
}

TEST_F(StudioTriggerTest, BinaryTriggersBecomeTheJsonTheScriptsRead)
{
    // The extra members "skipped" and "other" must vanish. In the second trigger the event has no
    // id, so it is dropped and an empty list remains, and the trigger itself gets no id either.
    kite::test::JsonTwin list(R"({"Triggers":[
        {"id":9,"events":[{"id":3},{"id":5}],"skipped":1,
         "actions":[{"classname":"Act","other":2,"dataitems":[
            {"key":"n","value":4},{"key":"f","value":0.1},{"key":"s","value":"7"},
            {"x":1,"y":2.5}]}],
         "conditions":[{"classname":"Cond"}]},
        {"events":[{"name":3}]}]})");
    // Looked up by name, since this root has no pads in front of the list.
    const studio::stExpCsbNode* triggers =
        studio::CsbNodeReader::findChild(&list.loader, list.binaryRoot(), "Triggers");
    ASSERT_NE(triggers, nullptr);

    rapidjson::Document document;
    studio::TriggerMng::binaryTriggersToJson(document, const_cast<studio::CsbLoader*>(&list.loader),
                                             *triggers);
    // Comparing the compact text checks member order and number format too, and it can show a
    // repeated "value" name, which a lookup by name would hide.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    // 0.1 passes through single precision; a string stays text; every non-"key" child is "value".
    EXPECT_STREQ(buffer.GetString(),
                 R"([{"id":9,"events":[{"id":3},{"id":5}],"actions":[{"classname":"Act",)"
                 R"("dataitems":[{"key":"n","value":4},{"key":"f","value":0.10000000149011612},)"
                 R"({"key":"s","value":"7"},{"value":1,"value":2.5}]}],)"
                 R"("conditions":[{"classname":"Cond"}]},{"events":[]}])");
}

} // namespace
