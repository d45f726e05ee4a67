/*
 * Checks script calls against what the engine holds at that moment before passing them on. Retains
 * and releases go through a per-object count in a Lua registry table, so a script's retains must
 * be counted here for its releases to be accepted. The parent, owner and view checks ask the
 * engine objects directly and keep no state.
 */
#include "kite/scripting/lua-bindings/manual/ScriptGuards.h"

#include "kite/platform/GLView.h"
#include "kite/events/Component.h"
#include "kite/frame/Director.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Ref.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite::luabinding {

namespace {

// Registry table of the retains scripts hold, by object id. Ids are never reused, so an entry
// cannot be inherited by a later object.
const char* const kScriptRetainsKey = "kite_script_retains";

lua_Integer scriptRetains(lua_State* L, const Ref* object)
{
    toluafix_push_registry_table(L, kScriptRetainsKey);
    lua_rawgeti(L, -1, static_cast<int>(object->getObjectId()));
    // An object without an entry reads as nil, which converts to 0.
    const lua_Integer count = lua_tointeger(L, -1);
    lua_pop(L, 2);
    return count;
}

// A count of 0 leaves the table.
void setScriptRetains(lua_State* L, const Ref* object, lua_Integer count)
{
    toluafix_push_registry_table(L, kScriptRetainsKey);
    if (count > 0)
        lua_pushinteger(L, count);
    else
        lua_pushnil(L);
    // lua_rawseti takes the value off the stack, leaving only the table to pop.
    lua_rawseti(L, -2, static_cast<int>(object->getObjectId()));
    lua_pop(L, 1);
}

} // namespace

void retainFromScript(lua_State* L, Ref* object)
{
    object->retain();
    countRetainFromScript(L, object);
}

void countRetainFromScript(lua_State* L, Ref* object)
{
    setScriptRetains(L, object, scriptRetains(L, object) + 1);
}

void releaseFromScript(lua_State* L, Ref* object)
{
    const lua_Integer retains = scriptRetains(L, object);
    if (retains == 0)
    {
        log("Ref:release: refused, the script holds no retain of this object");
        return;
    }
    // Lowered before the release, which may destroy the object whose id is the key. From a count
    // of 1 this writes 0, which drops the entry, and a further release is refused.
    setScriptRetains(L, object, retains - 1);
    object->release();
}

void setParentFromScript(Node* node, Node* parent)
{
    if (parent != nullptr && !parent->getChildren().contains(node))
    {
        log("Node:setParent: refused a parent that does not hold the node; addChild sets it");
        return;
    }
    node->setParent(parent);
}

void setOwnerFromScript(Component* component, Node* owner)
{
    // Compares the pointer and not just the name, since the owner may hold a different component
    // under the same name.
    if (owner != nullptr && owner->getComponent(component->getName()) != component)
    {
        log("Component:setOwner: refused an owner that does not hold the component; "
            "addComponent sets it");
        return;
    }
    component->setOwner(owner);
}

void endViewFromScript(GLView* view)
{
    Director* director = Director::getInstance();
    if (view != director->getOpenGLView())
    {
        log("GLView:end: refused, the view is not the Director's; its maker ends it");
        return;
    }
    director->end();
}

bool initDirectorFromScript()
{
    log("Director:init: refused, the Director is initialised when it is made");
    return false;
}

} // namespace kite::luabinding
