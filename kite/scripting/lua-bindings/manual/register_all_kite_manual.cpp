/*
 * Runs the hand-written binding steps one after another on a single Lua state. The steps share
 * nothing here but that state, and what they change is the class tables it already holds. Making a
 * class scriptable by hand therefore takes an add function of its own plus a call in this list.
 */
#include "kite/scripting/lua-bindings/manual/register_all_kite_manual.h"

#include "kite/scripting/lua-bindings/manual/lua_kite_action_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_blend_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_callback_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_console_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_drawnode_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_fileutils_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_glprogram_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_label_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_layer_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_listener_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_menu_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_node_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_tilemap_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_texture_cache_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_userdefault_manual.h"

namespace kite {

// Class by class in a fixed order, after the generated classes: a hand-written method replaces a
// generated one of the same name. A class whose script class is not registered simply gets none.
// The classes still to come slot in between as the engine gains them.
int register_all_kite_manual(lua_State* L)
{
    // Checked once for the whole list, so no step below is reached with a null state.
    if (L == nullptr)
        return 0;
    // Methods are stored by name, so if two steps set the same name on the same class, the later
    // one stays. Keep that in mind when moving a line or adding one.
    luabinding::addNodeManualMethods(L);
    luabinding::addSceneManualMethods(L);
    luabinding::addLayerManualMethods(L);
    luabinding::addMenuManualMethods(L);
    luabinding::addSchedulerManualMethods(L);
    luabinding::addSequenceManualMethods(L);
    luabinding::addCallFuncManualMethods(L);
    luabinding::addActionCreatorManualMethods(L);
    luabinding::addDrawNodeManualMethods(L);
    luabinding::addLayerMultiplexManualMethods(L);
    luabinding::addEventListenerManualMethods(L);
    luabinding::addActionCameraManualMethods(L);
    luabinding::addGridActionManualMethods(L);
    luabinding::addLabelManualMethods(L);
    luabinding::addGLProgramStateManualMethods(L);
    luabinding::addOrbitCameraManualMethods(L);
    luabinding::addApplicationManualMethods(L);
    luabinding::addTextureCacheManualMethods(L);
    luabinding::addGLViewManualMethods(L);
    luabinding::addCameraManualMethods(L);
    luabinding::addBlendManualMethods(L);
    luabinding::addFileUtilsManualMethods(L);
    luabinding::addUserDefaultManualMethods(L);
    luabinding::addGLProgramManualMethods(L);
    luabinding::addTexture2DManualMethods(L);
    luabinding::addSpriteBatchNodeManualMethods(L);
    luabinding::addConsoleManualMethods(L);
    // The fast tile map methods are not part of this step: register_all_kite_experimental_manual
    // adds them through addFastTileMapManualMethods.
    luabinding::addTileMapManualMethods(L);
    // No step's outcome is looked at, so a class that was skipped leaves no trace in the result.
    return 0;
}

} // namespace kite
