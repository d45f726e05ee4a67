/*
 * Sends native events to the Lua engine and checks which script function runs, with which
 * arguments, and what comes back. The fixture defines the Lua function "record"; listen()
 * registers it for an object and handler type, send() or handleEvent() fires the event, and
 * calls() reads the log and empties it. Each expectation on calls() therefore covers just the
 * events since the previous look. Event payloads travel as untyped pointers to locals, so each one
 * has to match its event kind and outlive the call.
 */
#include "tests/scripting/lua-bindings/manual/LuaStackFixture.h"
#include "tests/scripting/lua-bindings/manual/LuaTestClasses.h"
#include "tests/support/HeadlessGL.h"

#include "kite/events/Acceleration.h"
#include "kite/frame/Director.h"
#include "kite/events/Touch.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace {

using kite::ScriptEngineEvent;
using kite::ScriptEventKind;
using kite::ScriptHandlerType;

// A node class with no script class of its own, so pushes settle on the type each event declares.
class UnboundNode : public kite::Node
{
public:
    static UnboundNode* create()
    {
        auto* node = new UnboundNode();
        // The pool owns the only reference, so a caller that keeps the node past the next pool
        // clear must retain it.
        node->autorelease();
        return node;
    }
};

// Every handler appends what it received, as text, to the global "calls"; its result is the
// global "answer".
class LuaEngineTest : public kite::test::LuaStackTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the class registration and run() below need its Lua
        // state.
        LuaStackTest::SetUp();
        kite::test::registerNodeClasses(L);
        // describe() records a userdata by its tolua type name, so tests compare the class an
        // object was pushed as and not its address. record() counts with select('#', ...), which
        // includes nil arguments: a call with nil and 5 is logged as "nil 5", and a call without
        // arguments as an empty string.
        run(R"(
            calls = {}
            answer = 0
            local function describe(value)
                if type(value) == 'table' then return '{' .. table.concat(value, ' ') .. '}' end
                if type(value) == 'userdata' then return tolua.type(value) end
                return tostring(value)
            end
            function record(...)
                local parts = {}
                for i = 1, select('#', ...) do parts[#parts + 1] = describe(select(i, ...)) end
                calls[#calls + 1] = table.concat(parts, ' ')
                return answer
            end
        )");
        node = UnboundNode::create();
        // This reference keeps the node alive when a test clears the autorelease pool; TearDown
        // gives it back.
        node->retain();
    }
    void TearDown() override
    {
        node->release();
        if (kite::Director::exists())
        {
            // Only a director that already exists is ended, and one pass of mainLoop() follows
            // end() before the base fixture takes the engine down.
            kite::Director::getInstance()->end();
            kite::Director::getInstance()->mainLoop();
        }
        LuaStackTest::TearDown();
    }

    // A fresh handler id for the function "record", registered on the object under the type.
    void listen(void* object, ScriptHandlerType type)
    {
        kite::ScriptHandlerMgr::getInstance()->registerScriptHandler(object, handlerFor("record"),
                                                                     type);
    }

    int send(ScriptEventKind kind, void* data)
    {
        // The event lives on this stack frame, so it is valid only while sendEvent() runs. The
        // result is what the handler returned, or 0 in the cases below where none is called.
        ScriptEngineEvent event{kind, data};
        return engine->sendEvent(&event);
    }

    // The calls recorded since the last look, one per line.
    std::string calls()
    {
        // The doubled backslash leaves "\n" for Lua to read as a newline. Reading and resetting
        // share one chunk, so no call is reported twice. An empty text means either no call or a
        // single call without arguments.
        run("callsText = table.concat(calls, '\\n') calls = {}");
        return globalString("callsText");
    }

    kite::Node* node = nullptr;
};

TEST_F(LuaEngineTest, NodeEventsCallTheNodeHandlerWithTheActionName)
{
    listen(node, ScriptHandlerType::NODE);
    const char* const names[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart",
                                 "cleanup"};
    // The loop runs one past the five names: action 5 has none and must call nothing, and the
    // conditional below keeps it from reading beyond the array.
    for (int32_t action = 0; action <= 5; ++action)
    {
        kite::NodeEventData data{node, &action};
        send(ScriptEventKind::NODE, &data);
        EXPECT_EQ(calls(), action < 5 ? names[action] : "") << action;
    }
    int32_t enter = 0;
    // An event without a node, a null event and a RESTART event each answer 0 and leave the log
    // empty, although the node's handler is still registered.
    kite::NodeEventData orphan{nullptr, &enter};
    EXPECT_EQ(send(ScriptEventKind::NODE, &orphan), 0);
    EXPECT_EQ(engine->sendEvent(nullptr), 0);
    EXPECT_EQ(send(ScriptEventKind::RESTART, node), 0);
    EXPECT_EQ(calls(), "");
}

TEST_F(LuaEngineTest, EventsOfTheOlderKindsPushWhatScriptsExpect)
{
    // A value other than the default 0 shows that the handler's own result comes back through
    // sendEvent().
    run("answer = 7");
    // The tag is the first argument the menu handler receives, ahead of the node itself.
    node->setTag(42);
    listen(node, ScriptHandlerType::MENU_CLICKED);
    kite::BasicScriptData item{node, nullptr};
    EXPECT_EQ(send(ScriptEventKind::MENU_CLICKED, &item), 7);
    EXPECT_EQ(calls(), "42 kt.MenuItem");

    listen(node, ScriptHandlerType::CALLFUNC);
    kite::BasicScriptData withTarget{node, kite::Node::create()};
    // Without a target the handler still runs, but with no arguments. The log then holds "kt.Node"
    // and an empty entry, which join to "kt.Node" plus a newline.
    kite::BasicScriptData withoutTarget{node, nullptr};
    send(ScriptEventKind::CALL_FUNC, &withTarget);
    send(ScriptEventKind::CALL_FUNC, &withoutTarget);
    EXPECT_EQ(calls(), "kt.Node\n");

    // A schedule event carries its handler id itself, so no listen() is needed. 0.5 is exact in
    // binary and so prints without rounding digits.
    kite::ScheduleEventData tick{handlerFor("record"), 0.5f, nullptr};
    send(ScriptEventKind::SCHEDULE, &tick);
    EXPECT_EQ(calls(), "0.5");

    listen(node, ScriptHandlerType::KEYPAD);
    // Three keys are sent but only two calls are expected, which arrive as names and not as key
    // numbers.
    for (int32_t key : {7, 18, 19})
    {
        kite::KeypadScriptData keypad{key, node};
        send(ScriptEventKind::KEYPAD, &keypad);
    }
    EXPECT_EQ(calls(), "backClicked\nmenuClicked"); // other keys call nothing

    listen(node, ScriptHandlerType::ACCELEROMETER);
    // The four values differ, so the text "0.5 -1 2 3" also proves the order x, y, z, timestamp.
    kite::Acceleration acceleration;
    acceleration.x = 0.5;
    acceleration.y = -1;
    acceleration.z = 2;
    acceleration.timestamp = 3;
    kite::BasicScriptData accelerometer{node, &acceleration};
    send(ScriptEventKind::ACCELEROMETER, &accelerometer);
    EXPECT_EQ(calls(), "0.5 -1 2 3");

    kite::Node* source = UnboundNode::create();
    kite::CommonScriptData common(handlerFor("record"), "clicked", source, "");
    send(ScriptEventKind::COMMON, &common);
    // With a null source the handler receives the event name alone, even though a class name is
    // given.
    kite::CommonScriptData named(handlerFor("record"), "changed", nullptr, "kt.Node");
    send(ScriptEventKind::COMMON, &named);
    EXPECT_EQ(calls(),
              "clicked kt.Ref\nchanged"); // an empty class name pushes the source as kt.Ref
    // Drops the pool's references, such as the one to source, while the engine still exists. The
    // fixture's node survives through its own retain.
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST_F(LuaEngineTest, TouchesArriveConvertedToGLWithTheirIds)
{
    // Converting to GL coordinates needs the view; the shared one is handed back afterwards.
    kite::GLViewImpl* view = kite::test::headlessGLView();
    // The assertion comes before the touches are allocated, so a failure here leaves nothing to
    // release.
    ASSERT_TRUE(view->isOpenGLReady() && view->getEAGLView()->makeCurrent());
    kite::Director* director = kite::Director::getInstance();
    director->setOpenGLView(view);
    // Made with new, each touch belongs to the test until the release() calls at the end.
    kite::Touch* first = new kite::Touch();
    kite::Touch* second = new kite::Touch();
    first->setTouchInfo(1, 10, 20);
    second->setTouchInfo(2, 30, 40);
    // The expected points come from the director's own conversion, so the test does not depend on
    // the size of the view.
    const kite::Vec2 a = director->convertToGL(first->getLocationInView());
    const kite::Vec2 b = director->convertToGL(second->getLocationInView());
    // This one registration serves both the TOUCH and the TOUCHES events sent below.
    listen(node, ScriptHandlerType::TOUCHES);

    // Code 0 arrives as "began" and code 1 as "moved", while code 4 has no name and calls nothing.
    // A single touch passes x and y as separate arguments; several arrive in one table as x, y, id
    // for each touch.
    kite::TouchScriptData began{0, node, first, nullptr};
    kite::TouchScriptData unknown{4, node, first, nullptr};
    send(ScriptEventKind::TOUCH, &began);
    send(ScriptEventKind::TOUCH, &unknown);
    kite::TouchesScriptData moved{1, node, {first, second}, nullptr};
    // An empty list of touches calls nothing, so the log ends after "moved".
    kite::TouchesScriptData none{3, node, {}, nullptr};
    send(ScriptEventKind::TOUCHES, &moved);
    send(ScriptEventKind::TOUCHES, &none);

    auto number = [](float value) {
        char text[32];
        // Lua 5.1 turns numbers into text with this same format, and its numbers are doubles, so
        // both sides round alike.
        std::snprintf(text, sizeof(text), "%.14g", static_cast<double>(value));
        return std::string(text);
    };
    EXPECT_EQ(calls(), "began " + number(a.x) + " " + number(a.y) + "\nmoved {" + number(a.x) + " "
                           + number(a.y) + " 1 " + number(b.x) + " " + number(b.y) + " 2}");
    first->release();
    second->release();
    // The shared view has to leave the director before TearDown ends it.
    director->detachOpenGLView();
}

TEST_F(LuaEngineTest, AControlEventCallsTheHandlerOfEachSetBit)
{
    listen(node, ScriptHandlerType::CONTROL_TOUCH_DOWN);
    listen(node, ScriptHandlerType::CONTROL_VALUE_CHANGED);
    run("answer = 3");
    // 0x101 | 0x2 is 0x103, or 259, with bits 0, 1 and 8 set. Two of them have handlers, and each
    // handler gets the whole mask, not just its own bit.
    int32_t mask = 0x101 | 0x2; // bit 1 has no handler
    kite::BasicScriptData control{node, &mask};
    // Two handlers each return 3 and the result is 3, so the answers are not added up.
    EXPECT_EQ(send(ScriptEventKind::CONTROL, &control), 3);
    EXPECT_EQ(calls(), "kt.Ref 259\nkt.Ref 259");
}

TEST_F(LuaEngineTest, HandlerEventsFindTheHandlerOfTheirType)
{
    run("answer = 9");
    listen(node, ScriptHandlerType::ARMATURE_EVENT);
    float progress = 0.25f;
    kite::LuaArmatureWrapperEventData loading;
    // The event type tells the engine how to read eventData, here as a pointer to a float.
    loading.eventType = kite::LuaArmatureWrapperEventData::ASYNC_LOADING_EVENT;
    loading.eventData = &progress;
    kite::BasicScriptData armature{node, &loading};
    EXPECT_EQ(engine->handleEvent(ScriptHandlerType::ARMATURE_EVENT, &armature), 0); // always 0
    EXPECT_EQ(calls(), "0.25");

    // For these two types a registered handler is not called: the result is 0 although answer is
    // 9, and the log stays empty.
    for (int type : {30, 34})
    {
        listen(node, static_cast<ScriptHandlerType>(type));
        int32_t value = 1;
        kite::BasicScriptData data{node, &value};
        EXPECT_EQ(engine->handleEvent(static_cast<ScriptHandlerType>(type), &data), 0) << type;
    }
    EXPECT_EQ(calls(), "");

    listen(node, ScriptHandlerType::ASSETSMANAGER_PROGRESS);
    listen(node, ScriptHandlerType::ASSETSMANAGER_SUCCESS);
    int32_t percent = 40;
    kite::BasicScriptData assets{node, &percent};
    EXPECT_EQ(engine->handleEvent(ScriptHandlerType::ASSETSMANAGER_PROGRESS, &assets), 9);
    // SUCCESS is given the same payload as PROGRESS but calls its handler without arguments, hence
    // the empty entry after "40".
    engine->handleEvent(ScriptHandlerType::ASSETSMANAGER_SUCCESS, &assets);
    EXPECT_EQ(calls(), "40\n");

    listen(node, ScriptHandlerType::TABLECELL_AT_INDEX);
    long index = 5;
    kite::BasicScriptData table{node, &index};
    int resultsSeen = 0;
    // This form takes the number of expected results and a callback that is given the Lua state
    // and that number. It returns 1 here, not the script's answer of 9.
    EXPECT_EQ(engine->handleEvent(ScriptHandlerType::TABLECELL_AT_INDEX, &table, 1,
                                  [&](lua_State*, int results) { resultsSeen = results; }),
              1);
    EXPECT_EQ(resultsSeen, 1);
    EXPECT_EQ(calls(), "nil 5"); // kt.TableView is not registered here
}

TEST_F(LuaEngineTest, ParseConfigGoesToTheScriptsOwnFunction)
{
    // The global __onParseConfig does not exist yet, so the call must fail and still leave the
    // stack at its old height.
    const int top = lua_gettop(L);
    EXPECT_FALSE(engine->parseConfig(kite::ScriptEngineProtocol::ConfigType::STUDIO, "{}"));
    EXPECT_EQ(lua_gettop(L), top);

    // The function receives the kind as a number and the text unchanged, and its result of 1 is
    // reported as true.
    run("function __onParseConfig(kind, text) return record(kind, text) end answer = 1");
    EXPECT_TRUE(engine->parseConfig(kite::ScriptEngineProtocol::ConfigType::STUDIO, "{}"));
    EXPECT_EQ(calls(), "1 {}");
}

TEST_F(LuaEngineTest, IsASingletonUntilItIsDestroyed)
{
    EXPECT_EQ(kite::LuaEngine::getInstance(), engine);
    EXPECT_EQ(engine->getScriptType(), kite::ScriptType::LUA);
    // An id that was never handed out cannot be reallocated and answers -1.
    EXPECT_EQ(engine->reallocateScriptHandler(12345), -1);
    // The number a chunk returns becomes the int result, and the check below shows it is also
    // taken off the Lua stack.
    EXPECT_EQ(engine->executeString("return 6 * 7"), 42);
    EXPECT_EQ(lua_gettop(L), 0);
}

} // namespace
