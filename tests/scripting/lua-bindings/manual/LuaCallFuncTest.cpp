/*
 * Checks that a LuaCallFunc hands its target node to a C++ function, and that one made by a script
 * can be cloned. The script function is found through ScriptHandlerMgr under the action and the
 * CALLFUNC type; without an entry there, clone returns null.
 */
#include "kite/scripting/lua-bindings/manual/LuaCallFunc.h"

#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

namespace kite {
namespace {

class LuaCallFuncTest : public test::ManualBindingTest
{
protected:
    // The engine object of a script's global.
    LuaCallFunc* global(const char* name)
    {
        lua_getglobal(L, name);
        auto* action = static_cast<LuaCallFunc*>(tolua_tousertype(L, -1, nullptr));
        // Clears the whole stack, so a caller must keep nothing of its own on it.
        lua_settop(L, 0);
        return action;
    }

    static int handlerOf(LuaCallFunc* action)
    {
        return ScriptHandlerMgr::getInstance()->getObjectHandler(action,
                                                                 ScriptHandlerType::CALLFUNC);
    }
};

TEST_F(LuaCallFuncTest, WithoutAScriptCallbackItIsACallFuncN)
{
    Node* node = Node::create();
    Node* seen = nullptr;
    LuaCallFunc* action = LuaCallFunc::create([&seen](Node* target) { seen = target; });
    action->startWithTarget(node);
    action->update(1);
    EXPECT_EQ(seen, node);
    // Nothing in the registry: there is no script function to copy.
    EXPECT_EQ(action->clone(), nullptr);
}

TEST_F(LuaCallFuncTest, ACloneCallsTheSameFunctionThroughItsOwnHandler)
{
    run("original = kt.CallFunc:create(function(target) note('called', tolua.type(target)) end)");
    LuaCallFunc* original = global("original");
    ASSERT_NE(original, nullptr);
    LuaCallFunc* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    // Zero stands for no handler. It is ruled out first, because a copy without a handler would
    // also differ from the original in the next check.
    EXPECT_NE(handlerOf(copy), 0);
    EXPECT_NE(handlerOf(copy), handlerOf(original));
    copy->startWithTarget(Node::create());
    copy->update(1);
    EXPECT_EQ(notes(), "called kt.Node");
}

} // namespace
} // namespace kite
