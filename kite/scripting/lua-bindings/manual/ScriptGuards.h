#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {
class Component;
class GLView;
class Node;
class Ref;
} // namespace kite

// Engine operations that are sound when the engine calls them in order, but that a script can
// call at any time and so break what the engine relies on. The bindings call these in place of
// the bare operations: each refuses the call that would break the engine with one log line.
namespace kite::luabinding {

// A script releases only what it retained: the script's own retains are counted per object, and
// a release beyond them would take a reference that a parent, a cache or the autorelease pool
// still counts on.
void retainFromScript(lua_State* L, Ref* object);
void releaseFromScript(lua_State* L, Ref* object);
// A new object handed to the script with its one reference (not autoreleased): that reference
// counts as the script's retain, which the script gives back with release.
void countRetainFromScript(lua_State* L, Ref* object);
template <typename T>
T* adoptFromScript(lua_State* L, T* object)
{
    if (object)
        countRetainFromScript(L, object);
    return object;
}

// A parent is set by adding the node to it; a parent that does not hold the node would be left
// pointed at after it is freed. Nil (no parent) passes.
void setParentFromScript(Node* node, Node* parent);

// The same for a component's owner, which adding the component to a node sets.
void setOwnerFromScript(Component* component, Node* owner);

// The Director's view ends with the Director, at the end of its frame, rather than under it;
// another view belongs to whoever made it and is left alone.
void endViewFromScript(GLView* view);

// The Director initialises once, when it is made; a second init would replace the services that
// every node already holds.
bool initDirectorFromScript();

} // namespace kite::luabinding
