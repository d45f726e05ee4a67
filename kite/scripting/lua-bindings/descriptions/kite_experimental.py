# Script classes of the module "ktexp": the fast tile map and its layer.
#
# One row per Lua method in registration order, as in kite_core.py. The tile-map records and tile
# sprites they take and give are the core module's classes.

module(
    name="kite_experimental",
    lua_module="ktexp",
    register_all="register_all_kite_experimental",
    headers=[
        "kite/scripting/lua-bindings/generated/register_all_kite_experimental.h",
        "kite/scene/Sprite.h",
        "kite/tilemaps/TMXLayerInfo.h",
        "kite/tilemaps/TMXMapInfo.h",
        "kite/tilemaps/TMXObjectGroup.h",
        "kite/tilemaps/TMXTilesetInfo.h",
    ],
    position_prefix=True,
    lua_types={
        "Sprite": "kt.Sprite",
        "TMXLayerInfo": "kt.TMXLayerInfo",
        "TMXMapInfo": "kt.TMXMapInfo",
        "TMXObjectGroup": "kt.TMXObjectGroup",
        "TMXTilesetInfo": "kt.TMXTilesetInfo",
    },
    order="TMXTiledMap TMXLayer".split(),
)

cls("TMXTiledMap", "kite/tilemaps/experimental/TMXTiledMap.h", base="kt.Node",
    cpp="experimental::TMXTiledMap", includes=["kite/tilemaps/experimental/TMXLayer.h"], methods=[
    method("setObjectGroups", "void(const Vector<TMXObjectGroup*>& groups)"),
    method("getProperty", "Value(const std::string& propertyName)"),
    method("setMapSize", "void(const Size& mapSize)"),
    method("getObjectGroup", "TMXObjectGroup*(const std::string& groupName)"),
    method("getObjectGroups", "Vector<TMXObjectGroup*>()"),
    method("getTileSize", "Size()"),
    method("getMapSize", "Size()"),
    method("getProperties", "ValueMap()"),
    method("getPropertiesForGID", "Value(int gid)"),
    method("setTileSize", "void(const Size& tileSize)"),
    method("setProperties", "void(const ValueMap& properties)"),
    method("getLayer", "experimental::TMXLayer*(const std::string& layerName)"),
    method("getMapOrientation", "int()"),
    method("setMapOrientation", "void(int orientation)"),
    static("create", "experimental::TMXTiledMap*(const std::string& tmxFile)"),
    static("createWithXML", "experimental::TMXTiledMap*(const std::string& tmxString, "
                            "const std::string& resourcePath)"),
])

# getTileGIDAt, whose flags come back through an out-argument, is hand-written.
cls("TMXLayer", "kite/tilemaps/experimental/TMXLayer.h", base="kt.Node",
    cpp="experimental::TMXLayer", methods=[
    new(),
    method("getPositionAt", "Vec2(const Vec2& tileCoordinate)"),
    method("setLayerOrientation", "void(int orientation)"),
    method("getLayerSize", "Size()"),
    method("setMapTileSize", "void(const Size& size)"),
    method("getLayerOrientation", "int()"),
    method("setProperties", "void(const ValueMap& properties)"),
    method("setLayerName", "void(const std::string& layerName)"),
    method("removeTileAt", "void(const Vec2& tileCoordinate)"),
    method("getProperties", "ValueMap()"),
    method("setupTiles", "void()"),
    method("setupTileSprite", "void(nonnull Sprite* sprite, const Vec2& tileCoordinate, unsigned int gid)"),
    method("setTileGID", [
        "void(unsigned int gid, const Vec2& tileCoordinate)",
        "void(unsigned int gid, const Vec2& tileCoordinate, TMXTileFlags flags)",
    ], count=2),
    method("getMapTileSize", "Size()"),
    method("getProperty", "Value(const std::string& propertyName)"),
    method("setLayerSize", "void(const Size& size)"),
    method("getLayerName", "std::string()"),
    method("setTileSet", "void(TMXTilesetInfo* tileset)"),
    method("getTileSet", "TMXTilesetInfo*()"),
    method("getTileAt", "Sprite*(const Vec2& tileCoordinate)"),
    static("create", "experimental::TMXLayer*(TMXTilesetInfo* tilesetInfo, nonnull TMXLayerInfo* layerInfo, "
                     "nonnull TMXMapInfo* mapInfo)"),
])
