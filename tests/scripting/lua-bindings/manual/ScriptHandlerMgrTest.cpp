/*
 * Checks how handler ids are kept per object and type, when the manager releases them, and that
 * scripts reach the same store through the global ScriptHandlerMgr. Handlers are made from named
 * global Lua functions, registered under an object's address, and then probed with isLive. Node
 * events travel the other way, from sendNodeEvent through the engine to the script's function.
 */
#include "tests/scripting/lua-bindings/manual/LuaStackFixture.h"
#include "tests/scripting/lua-bindings/manual/LuaTestClasses.h"

#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace {

using kite::ScriptHandlerMgr;
using kite::ScriptHandlerType;

int sendNodeEvent(kite::Node* node, int action)
{
    // The event points at these locals, so it must be handled before the call returns. Code 0
    // reaches the script as 'enter' and 1 as 'exit'.
    int32_t code = action;
    kite::NodeEventData data{node, &code};
    kite::ScriptEngineEvent event{kite::ScriptEventKind::NODE, &data};
    return kite::LuaEngine::getInstance()->sendEvent(&event);
}

// Handler ids are real Lua functions, so that a released id is seen to be gone.
class ScriptHandlerMgrTest : public kite::test::LuaStackTest
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        run("function one() return 1 end function two() return 2 end function three() return 3 "
            "end");
        manager = ScriptHandlerMgr::getInstance();
    }

    // Pushing fails for a released id. When it works it leaves the function on the Lua stack, so
    // the stack is cleaned before the answer is returned.
    bool isLive(int handlerId)
    {
        const bool live = stack->pushFunctionByHandler(handlerId);
        stack->clean();
        return live;
    }

    ScriptHandlerMgr* manager = nullptr;
    // Just an address to register under; its value is never read.
    int object = 0;
};

TEST_F(ScriptHandlerMgrTest, RegisteringATypeAgainReplacesAndReleasesTheEarlierHandler)
{
    const int first = handlerFor("one");
    const int second = handlerFor("two");
    manager->registerScriptHandler(&object, first, ScriptHandlerType::NODE);
    manager->registerScriptHandler(&object, second, ScriptHandlerType::NODE);
    EXPECT_EQ(manager->getObjectHandler(&object, ScriptHandlerType::NODE), second);
    EXPECT_FALSE(isLive(first));
    EXPECT_TRUE(isLive(second));

    // A null object is no key: the lookup gives 0, the same answer as for a type without a
    // handler.
    manager->registerScriptHandler(nullptr, handlerFor("three"), ScriptHandlerType::NODE);
    EXPECT_EQ(manager->getObjectHandler(nullptr, ScriptHandlerType::NODE), 0);
    EXPECT_EQ(manager->getObjectHandler(&object, ScriptHandlerType::MENU_CLICKED), 0);
}

TEST_F(ScriptHandlerMgrTest, CustomTypesFollowTheLastHandlerOfTheObject)
{
    // A separate address, so that no pair registered for object shifts the numbering.
    int fresh = 0;
    EXPECT_EQ(manager->addCustomHandler(&fresh, handlerFor("one")),
              ScriptHandlerType::EVENT_CUSTOM_BEGAN);
    EXPECT_EQ(static_cast<int>(manager->addCustomHandler(&fresh, handlerFor("two"))), 10001);

    // One past the type of the last pair, even when that is not a custom type.
    manager->registerScriptHandler(&object, handlerFor("one"), ScriptHandlerType::NODE);
    // NODE is 0, so the next type is 1.
    EXPECT_EQ(static_cast<int>(manager->addCustomHandler(&object, handlerFor("two"))), 1);

    // An object whose only handler was unregistered keeps an empty list: it starts again at 10000.
    int emptied = 0;
    const int only = handlerFor("three");
    manager->registerScriptHandler(&emptied, only, ScriptHandlerType::TOUCHES);
    manager->unregisterScriptHandler(&emptied, ScriptHandlerType::TOUCHES);
    EXPECT_FALSE(isLive(only));
    EXPECT_EQ(manager->addCustomHandler(&emptied, handlerFor("one")),
              ScriptHandlerType::EVENT_CUSTOM_BEGAN);
}

TEST_F(ScriptHandlerMgrTest, RemovingAnObjectReleasesAllItsHandlers)
{
    const int ids[] = {handlerFor("one"), handlerFor("two"), handlerFor("three")};
    manager->registerScriptHandler(&object, ids[0], ScriptHandlerType::NODE);
    manager->registerScriptHandler(&object, ids[1], ScriptHandlerType::TOUCHES);
    // The third goes in as a custom type, so the removal is seen to cover both ways of
    // registering.
    manager->addCustomHandler(&object, ids[2]);
    manager->removeObjectAllHandlers(&object);
    for (int id : ids)
        EXPECT_FALSE(isLive(id)) << id;
    EXPECT_EQ(manager->getObjectHandler(&object, ScriptHandlerType::TOUCHES), 0);
    EXPECT_EQ(manager->addCustomHandler(&object, handlerFor("one")),
              ScriptHandlerType::EVENT_CUSTOM_BEGAN);
}

TEST_F(ScriptHandlerMgrTest, AnEngineObjectPushedToLuaTakesItsHandlersWithItWhenItDies)
{
    // The node's death has to find the engine through this manager, so it is set before the node
    // is made.
    kite::ScriptEngineManager::getInstance()->setScriptEngine(engine);
    kite::test::registerNodeClasses(L);
    kite::Node* node = kite::Node::create();
    // The pool holds one reference from create and this adds a second. Clearing the pool drops the
    // first and the release below the last, so the node dies at a known point.
    node->retain();
    stack->pushObject(node, "kt.Node");
    stack->clean();
    const int id = handlerFor("one");
    manager->registerScriptHandler(node, id, ScriptHandlerType::NODE);
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    node->release();
    EXPECT_FALSE(isLive(id));
    // The manager owns the engine from here; the fixture must not delete it again.
    kite::ScriptEngineManager::destroyInstance();
    engine = nullptr;
}

TEST_F(ScriptHandlerMgrTest, ScriptsRegisterHandlersThroughTheGlobalClass)
{
    kite::test::registerNodeClasses(L);
    // Not retained: the pool's reference keeps the node until the clear at the end of the test.
    kite::Node* node = kite::Node::create();
    stack->pushObject(node, "kt.Node");
    lua_setglobal(L, "node");
    run("heard = {} manager = ScriptHandlerMgr:getInstance()"
        " manager:registerScriptHandler(node, function(what) heard[#heard + 1] = what end, 0)");
    EXPECT_NE(manager->getObjectHandler(node, ScriptHandlerType::NODE), 0);
    sendNodeEvent(node, 0);
    sendNodeEvent(node, 1);
    run("heard = table.concat(heard, ',')");
    EXPECT_EQ(globalString("heard"), "enter,exit");

    run("manager:unregisterScriptHandler(node, 0)");
    EXPECT_EQ(manager->getObjectHandler(node, ScriptHandlerType::NODE), 0);

    // tolua++ reads "#f" as "add what was wrong with the arguments".
    const struct
    {
        // Each call has one thing wrong: a number for the object, a string for the function, an
        // argument too many, and a plain table in the manager's place.
        const char* call;
        const char* error;
    } mistakes[] = {
        {"manager:registerScriptHandler(1, function() end, 0)",
         "error in function 'registerScriptHandler'."},
        {"manager:registerScriptHandler(node, 'f', 0)",
         "error in function 'registerScriptHandler'."},
        {"manager:unregisterScriptHandler(node, 0, 1)",
         "error in function 'unregisterScriptHandler'."},
        {"ScriptHandlerMgr.removeObjectAllHandlers({}, node)",
         "error in function 'removeObjectAllHandlers'."},
    };
    for (const auto& mistake : mistakes)
    {
        // The pcall keeps the error inside the script and leaves its text in the global message
        // for the test to read.
        run(std::string("ok, message = pcall(function() ") + mistake.call + " end)");
        EXPECT_NE(globalString("message").find(mistake.error), std::string::npos)
            << globalString("message");
    }
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace
