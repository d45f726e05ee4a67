/*
 * Adds tile map methods to Lua whose arguments or results need shaping by hand: a tile's GID
 * paired with its flip bits, a whole layer filled from a Lua table, and a GID's properties as a
 * Lua value. The bindings share one path: take the object from position 1, check the argument
 * count, convert what starts at position 2, call the engine and push the results. A wrong count
 * raises a Lua error, while a failed conversion ends the call with no results.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_tilemap_manual.h"

#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "kite/tilemaps/TMXLayer.h"
#include "kite/tilemaps/TMXLayerSupport.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "kite/tilemaps/experimental/TMXLayer.h"

#include <cstdint>
#include <cstdlib>

namespace kite::luabinding {
namespace {

// getTileGIDAt(coordinate) gives the GID and 0; getTileGIDAt(coordinate, any number) the GID and
// the tile's flip bits. Both layer kinds answer the same way.
template <class Layer>
int pushTileGIDAt(lua_State* L, const char* luaType, const char* signature)
{
    auto* layer = checkManualSelf<Layer>(L, luaType, "getTileGIDAt");
    const int argc = argumentCount(L);
    // The argument count leaves out the object at position 1, so the coordinate is at position 2
    // and the optional number at position 3.
    Vec2 tile;
    if (argc == 1)
    {
        if (!luaval_to_vec2(L, 2, &tile, signature))
            return 0;
        lua_pushnumber(L, lua_Number(layer->getTileGIDAt(tile, nullptr)));
        lua_pushnumber(L, 0);
        return 2;
    }
    if (argc == 2)
    {
        // Only the presence of this argument selects the two-value answer; its value is converted
        // to check its type and then ignored, so 0 and 7 behave alike.
        int selector = 0;
        if (!luaval_to_vec2(L, 2, &tile, signature) || !luaval_to_int32(L, 3, &selector, signature))
            return 0;
        // Starting from 0 means a tile for which the layer sets no bits reports 0, the same second
        // result as the one-argument form.
        TMXTileFlags flags = TMXTileFlags(0);
        const uint32_t gid = layer->getTileGIDAt(tile, &flags);
        lua_pushnumber(L, lua_Number(gid));
        // Going through uint32_t keeps the number non-negative even when the top bit is set:
        // 0x80000000 arrives in Lua as 2147483648.
        lua_pushnumber(L, lua_Number(uint32_t(flags)));
        return 2;
    }
    return raiseWrongCount(L, ModuleStyle{}, WrongCount::Instance, signature, argc, 1);
}

int lua_kite_TMXLayer_getTileGIDAt(lua_State* L)
{
    return pushTileGIDAt<TMXLayer>(L, "kt.TMXLayer", "kt.TMXLayer:getTileGIDAt");
}

int lua_kite_experimental_TMXLayer_getTileGIDAt(lua_State* L)
{
    return pushTileGIDAt<experimental::TMXLayer>(L, "ktexp.TMXLayer",
                                                 "ktexp.TMXLayer:getTileGIDAt");
}

// The layer takes the GIDs only when they fill it exactly: a shorter array would be read past its
// end, a longer one misplaced.
int lua_kite_TMXLayer_setTiles(lua_State* L)
{
    auto* layer = checkManualSelf<TMXLayer>(L, "kt.TMXLayer", "setTiles");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseWrongCount(L, ModuleStyle{}, WrongCount::Instance, "kt.TMXLayer:setTiles", argc,
                               1);
    if (!lua_istable(L, 2))
        return raiseInvalidArguments(L, ModuleStyle{}, "lua_kite_TMXLayer_setTiles");
    const size_t count = lua_objlen(L, 2);
    // An empty table is refused with its own message before the size comparison, so it never
    // reaches the allocation.
    if (count == 0)
    {
        lua_pushstring(L, "Table's len equal 0");
        return lua_error(L);
    }
    // The comparison is exact: if the layer has 80 cells, tables of 79 and 81 entries both raise
    // an error, and the layer keeps its tiles.
    const size_t cells = tmx::cellCount(layer->getLayerSize());
    if (count != cells)
    {
        lua_pushfstring(L, "kt.TMXLayer:setTiles: the table holds %d GIDs where the layer needs %d",
                        int(count), int(cells));
        return lua_error(L);
    }
    auto* tiles = static_cast<uint32_t*>(malloc(count * sizeof(uint32_t)));
    if (!tiles)
        return 0;
    for (size_t index = 0; index < count; ++index)
    {
        // Lua counts from 1 and the buffer from 0, so entry 1 goes to tiles[0]. The range test
        // must come before the cast, because converting a double outside the range of uint32_t is
        // undefined in C++. A fraction is cut off, so 5.7 becomes 5.
        const lua_Number gid = tolua_tofieldnumber(L, 2, int(index + 1), 0);
        // A value that is no GID (negative, too large, not a number) is an empty cell.
        tiles[index] = gid >= 0 && gid < 4294967296.0 ? uint32_t(gid) : 0;
    }
    layer->setTiles(tiles);
    // Returns the layer itself, so a script can chain another call onto setTiles.
    lua_pushvalue(L, 1);
    return 1;
}

int lua_kite_TMXTiledMap_getPropertiesForGID(lua_State* L)
{
    auto* map = checkManualSelf<TMXTiledMap>(L, "kt.TMXTiledMap", "getPropertiesForGID");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseWrongCount(L, ModuleStyle{}, WrongCount::Instance,
                               "kt.TMXTiledMap:getPropertiesForGID", argc, 1);
    int gid = 0;
    if (!luaval_to_int32(L, 2, &gid, "kt.TMXTiledMap:getPropertiesForGID"))
        return 0;
    value_to_luaval(L, map->getPropertiesForGID(gid));
    return 1;
}

const luaL_Reg kTMXTiledMapMethods[] = {
    {"getPropertiesForGID", lua_kite_TMXTiledMap_getPropertiesForGID},
    {nullptr, nullptr},
};

const luaL_Reg kTMXLayerMethods[] = {
    {"getTileGIDAt", lua_kite_TMXLayer_getTileGIDAt},
    {"setTiles", lua_kite_TMXLayer_setTiles},
    {nullptr, nullptr},
};

const luaL_Reg kFastTMXLayerMethods[] = {
    {"getTileGIDAt", lua_kite_experimental_TMXLayer_getTileGIDAt},
    {nullptr, nullptr},
};

} // namespace

void addTileMapManualMethods(lua_State* L)
{
    addMethods(L, "kt.TMXTiledMap", kTMXTiledMapMethods);
    addMethods(L, "kt.TMXLayer", kTMXLayerMethods);
}

void addFastTileMapManualMethods(lua_State* L)
{
    addMethods(L, "ktexp.TMXLayer", kFastTMXLayerMethods);
}

} // namespace kite::luabinding
