/*
 * Checks the Lua bindings of tile maps against a small map file written for each test: how records
 * and properties become tables, how tile GIDs carry their flip flags, which texts wrong calls
 * raise, and what a layer does with foreign children and new tiles. SetUp loads the map in C++ and
 * gives the same object to Lua, so a test can change it from a script and check it from either
 * side. The classes under `kt` and their `ktexp` counterparts are both covered, the latter on maps
 * that the scripts load themselves from `mapFile`.
 */
#include "kite/render/TextureAtlas.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/tilemaps/TMXLayer.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"
#include "tests/tilemaps/TileMapFixtures.h"

#include <fstream>
#include <string>
#include <vector>

namespace kite {
namespace {

using test::layerXml;
using test::mapXml;

// A map file on disk with a flipped tile, tile properties, an object and a map property, loaded
// by scripts as `mapFile`; the classic map of it is the global `map`.
class TileMapBindingTest : public test::BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        test::attachHeadlessView(director);
        folder = test::tileMapFolder("bindings");
        // Five tiles of 8 by 8 pixels with firstgid 1 make the GIDs 1 to 5. The tile id in the
        // file counts from 0 within the tileset, so id 4 with its `kind` property is GID 4 + 1 =
        // 5.
        test::writeSolidTileset(
            folder + "tiles.png", 8, 8,
            {test::kRed, test::kGreen, test::kBlue, test::kYellow, test::kWhite});
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the map is created from it. The sixteen GIDs run row by row: the cell x = 1, y = 0 holds
        // the flipped 2, the second row has two empty cells, and the last row is all 3.
        std::ofstream(folder + "map.tmx") << mapXml(
            "orthogonal", 4, 4, 8, 8,
            "<properties><property name=\"title\" value=\"meadow\"/></properties>"
            "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\">"
            "<image source=\"tiles.png\"/><tile id=\"4\"><properties>"
            "<property name=\"kind\" value=\"flower\"/></properties></tile></tileset>"
                + layerXml("ground", 4, 4,
                           {1, 2 | TMXTileHorizontalFlag, 3, 4, 1, 0, 0, 1, 2, 2, 2, 2, 3, 3, 3, 3})
                + "<objectgroup name=\"things\"><object name=\"door\" x=\"8\" y=\"16\"/>"
                  "</objectgroup>");
        run("mapFile = '" + folder + "map.tmx'");
        map = TMXTiledMap::create(folder + "map.tmx");
        ASSERT_NE(map, nullptr);
        // This pushes the map onto the Lua stack and lua_setglobal takes it off again, so the
        // stack is left as it was.
        object_to_luaval(L, "kt.TMXTiledMap", map);
        lua_setglobal(L, "map");
        run("layer = map:getLayer('ground')");
    }

    TMXLayer* layer() const { return map->getLayer("ground"); }

    std::string folder;
    TMXTiledMap* map = nullptr;
};

TEST_F(TileMapBindingTest, RecordsAndMapsReadAsTables)
{
    // Missing things differ in form: an unknown property or group is nil, but an unknown object is
    // an empty table, which is why `next` is used on it. Tile properties are keyed by the GID as a
    // string, so '5' finds the flower and the number 5 finds nothing. The list setters drop
    // entries of the wrong type and close the gap: {a, 5, b} reads back as two layers, and the
    // sprite among the object groups disappears.
    expectResults({
        {"return map:getProperty('title')", "meadow"},
        {"return map:getProperty('missing')", "nil"},
        {"return layer:getProperty('missing')", "nil"},
        {"return next(map:getObjectGroup('things'):getObject('gate'))", "nil"},
        {"return map:getObjectGroup('things'):getObject('door').y", "16"},
        {"return map:getObjectGroup('things'):getProperty('missing')", "nil"},
        {"return map:getObjectGroup('nowhere')", "nil"},
        {"return kt.TMXMapInfo:create(mapFile):getTileProperties()['5'].kind", "flower"},
        {"return kt.TMXMapInfo:create(mapFile):getTileProperties()[5]", "nil"},
        {"return map:getPropertiesForGID(5).kind", "flower"},
        {"return map:getPropertiesForGID(4)", "nil"},
        {"return map:getLayer(nil)", "nil"},
        {"return kt.TMXMapInfo:new().release", "nil"},
        {"return kt.TMXMapInfo:new().retain", "nil"},
        {"return kt.TMXMapInfo:new().getReferenceCount", "nil"},
        {"local info = kt.TMXMapInfo:create(mapFile) local a, b = kt.TMXLayerInfo:new(), "
         "kt.TMXLayerInfo:new() info:setLayers({a, 5, b}) local layers = info:getLayers() "
         "return #layers == 2 and layers[1] == a and layers[2] == b",
         "true"},
        {"local r = kt.TMXTilesetInfo:new():getRectForGID(5) return r.x .. ',' .. r.width", "0,0"},
        {"return kt.TMXTiledMap:create('missing.tmx')", "nil"},
        {"return ktexp.TMXTiledMap:create('missing.tmx')", "nil"},
        {"return ktexp.TMXTiledMap:create(mapFile):getLayer('ground'):getLayerName()", "ground"},
        {"local fast = ktexp.TMXTiledMap:create(mapFile) "
         "fast:setObjectGroups({kt.Sprite:create(), kt.TMXObjectGroup:new()}) "
         "local groups = fast:getObjectGroups() return #groups .. tolua.type(groups[1])",
         "1kt.TMXObjectGroup"},
    });
    // The `kt` and `ktexp` classes share these class names, and the lookup by name gives the
    // `ktexp` type.
    EXPECT_EQ(luaTypeByClassName["TMXLayer"], "ktexp.TMXLayer");
    EXPECT_EQ(luaTypeByClassName["TMXTiledMap"], "ktexp.TMXTiledMap");
}

TEST_F(TileMapBindingTest, TileGidsCarryTheirFlags)
{
    // 2147483648 is 2^31, the horizontal flip flag. Flags are reported when a second argument is
    // given, whether 0 or 1; without it the second result is 0. The cases run in order on one
    // layer: setting 3 without flags clears the flip, and setting 4 with 2^31 puts it back. The
    // last case still finds the flipped 2, because it loads its own map from the file.
    expectResults({
        {"local gid, flags = layer:getTileGIDAt({x = 1, y = 0}, 0) return gid .. ',' .. flags",
         "2,2147483648"},
        {"local gid, flags = layer:getTileGIDAt({x = 1, y = 0}) return gid .. ',' .. flags", "2,0"},
        {"layer:setTileGID(3, {x = 1, y = 0}) local g, f = layer:getTileGIDAt({x = 1, y = 0}, 0) "
         "return g .. ',' .. f",
         "3,0"},
        {"layer:setTileGID(4, {x = 1, y = 0}, 2^31) local g, f = layer:getTileGIDAt({x = 1, y = "
         "0}, "
         "0) return g .. ',' .. f",
         "4,2147483648"},
        {"local fast = ktexp.TMXTiledMap:create(mapFile):getLayer('ground') "
         "local g, f = fast:getTileGIDAt({x = 1, y = 0}, 1) local h, e = "
         "fast:getTileGIDAt({x = 1, y = 0}) return g .. ',' .. f .. ' ' .. h .. ',' .. e",
         "2,2147483648 2,0"},
    });
}

TEST_F(TileMapBindingTest, WrongCallsRaiseTheirTexts)
{
    // The layer is 4 by 4 and needs 16 GIDs, so the table of 15 is one short. Messages count the
    // arguments after the object itself.
    expectErrors({
        {"layer:setTiles({})", "Table's len equal 0"},
        {"layer:setTiles({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3})",
         "kt.TMXLayer:setTiles: the table holds 15 GIDs where the layer needs 16"},
        {"map:getPropertiesForGID()",
         "kt.TMXTiledMap:getPropertiesForGID has wrong number of arguments: 0, was expecting 1 \n"},
    });
    // The generated bindings of these classes name the calling line first; the calls above do not.
    expectErrorsWithPosition({
        {"layer:setTileGID(1, {x = 0, y = 0}, 0, 1, 2)",
         "kt.TMXLayer:setTileGID has wrong number of arguments: 5, was expecting 2 \n"},
        {"layer:setTileGID('one', {x = 0, y = 0})",
         "kt.TMXLayer:setTileGID has wrong number of arguments: 2, was expecting 2 \n"},
        {"kt.TMXLayer:create(nil, nil, kt.TMXMapInfo:new())",
         "invalid arguments in function 'lua_kite_TMXLayer_create' (argument 2 is nil)"},
    });
    // The fast map's module names the calling line, as the studio and UI modules do.
    expectErrorsWithPosition({
        {"ktexp.TMXLayer:new():setTileGID(5)",
         "ktexp.TMXLayer:setTileGID has wrong number of arguments: 1, was expecting 2 \n"},
        {"ktexp.TMXLayer:new(1)",
         "ktexp.TMXLayer:TMXLayer has wrong number of arguments: 1, was expecting 0 \n"},
        {"ktexp.TMXLayer:new():setupTileSprite(nil, {x = 0, y = 0}, 1)",
         "invalid arguments in function 'lua_kite_experimental_TMXLayer_setupTileSprite' (argument "
         "1 is nil)"},
    });
    // The corner is the sixteenth cell, the one the table of 15 had no GID for; it still holds the
    // 3 from the file.
    EXPECT_EQ(layer()->getTileGIDAt(Vec2(3, 3)), 3u);
}

// A game's own script file sees its file and line in front of these classes' errors, and none in
// front of a node's, whose class words its errors without.
TEST_F(TileMapBindingTest, ErrorsNameTheScriptLineThatCalled)
{
    const std::string script = "local function raised(call) local _, e = pcall(call) return e end\n"
                               "return raised(function()\n"
                               "    layer:setTileGID(1, {x = 0, y = 0}, 0, 1, 2)\n"
                               "end), raised(function()\n"
                               "    kt.ParallaxNode:create(1)\n"
                               "end), raised(function()\n"
                               "    kt.Node:create():setTag()\n"
                               "end)\n";
    // The leading @ tells Lua that the chunk name is a file name, so positions read "main.lua:3:"
    // instead of quoting the source.
    ASSERT_EQ(luaL_loadbuffer(L, script.data(), script.size(), "@main.lua"), 0);
    // The three results are read at stack indexes 1 to 3, which holds only if the stack was empty
    // before the chunk was loaded.
    ASSERT_EQ(lua_pcall(L, 0, 3, 0), 0) << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, 1),
                 "main.lua:3: kt.TMXLayer:setTileGID has wrong number of arguments: 5, was "
                 "expecting 2 \n");
    EXPECT_STREQ(lua_tostring(L, 2),
                 "main.lua:5: kt.ParallaxNode:create has wrong number of arguments: 1, was "
                 "expecting 0\n ");
    EXPECT_STREQ(lua_tostring(L, 3),
                 "kt.Node:setTag has wrong number of arguments: 0, was expecting 1 \n");
    // Drops the three results so that whatever uses the state next starts from an empty stack.
    lua_settop(L, 0);
}

TEST_F(TileMapBindingTest, LayersTakeNoForeignChildrenAndNewTilesWhole)
{
    // Taken before the calls, so that a foreign sprite adding a quad to the layer's atlas would
    // show. The calls cover addChild with a name, with a number as tag, and with the child alone.
    const ssize_t quads = layer()->getTextureAtlas()->getTotalQuads();
    run("layer:addChild(kt.Sprite:create(), 0, 's') layer:addChild(kt.Sprite:create(), 0, 1) "
        "layer:addChild(kt.Sprite:create())");
    EXPECT_EQ(layer()->getChildrenCount(), 0);
    EXPECT_EQ(layer()->getTextureAtlas()->getTotalQuads(), quads);

    // Asking for the tile at 0, 0 first means the new tiles also replace one that a script has
    // already fetched as an object. Each of the four rows is 5, 5, 0, 0, which leaves 4 * 2 = 8
    // quads, since a GID of 0 draws nothing. Cell x = 1, y = 3 is entry 3 * 4 + 1 = 13 counted
    // from 0, a 5.
    run("layer:getTileAt({x = 0, y = 0}) "
        "layer:setTiles({5, 5, 0, 0, 5, 5, 0, 0, 5, 5, 0, 0, 5, 5, 0, 0})");
    EXPECT_EQ(layer()->getChildrenCount(), 0);
    EXPECT_EQ(layer()->getTextureAtlas()->getTotalQuads(), 8);
    EXPECT_EQ(eval("return layer:getTileGIDAt({x = 1, y = 3})"), "5");

    // A layer made step by step is the layer create makes.
    expectResults({
        {"local info = kt.TMXMapInfo:create(mapFile) local record = info:getLayers()[1] "
         "local tileset = info:getTilesets()[1] "
         "local a = kt.TMXLayer:new() a:initWithTilesetInfo(tileset, record, info) "
         "local b = kt.TMXLayer:create(tileset, record, info) "
         "local same = a:getDescription() == b:getDescription() "
         "for _, t in ipairs({{x = 0, y = 0}, {x = 1, y = 0}, {x = 3, y = 3}}) do "
         "  same = same and a:getTileGIDAt(t) == b:getTileGIDAt(t) "
         "    and a:getPositionAt(t).y == b:getPositionAt(t).y end "
         "return same and a:getLayerSize().width == b:getLayerSize().width",
         "true"},
    });
}

} // namespace
} // namespace kite
