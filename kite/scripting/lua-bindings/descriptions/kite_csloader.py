# Script class of the studio node loader, `kt.CSLoader` (module "kt").
#
# One row per Lua method in registration order. The loader is not reference counted: the
# singleton reaches scripts as plain user data that `destroyInstance` empties, and a loader made by
# `new` belongs to Lua, which frees it when it collects it. Nodes come back under their own class.
# The callback of `createNode`'s second form has no script form: it is counted, and the engine gets
# an empty one. The loader's JSON readers from text (`loadNodeWithFile`, `loadNodeWithContent`)
# join when the engine reads JSON node files.

module(
    name="kite_csloader",
    lua_module="kt",
    register_all="register_all_kite_csloader",
    headers=[
        "kite/scripting/lua-bindings/generated/register_all_kite_csloader.h",
        "kite/scene/Node.h",
        "kite/ui/Widget.h",
    ],
    position_prefix=True,
    lua_types={
        "Node": "kt.Node",
        "ui::Widget": "ktui.Widget",
    },
    order=["CSLoader"],
)

cls("CSLoader", "kite/editor-support/studio/CSLoader.h", base="", methods=[
    new(),
    method("setJsonPath", "void(const std::string& jsonPath)"),
    method("createNodeFromJson", "Node*(const std::string& filename)"),
    method("createNodeWithFlatBuffersFile", "Node*(const std::string& filename)"),
    method("set_used_file_cache", "void(bool used)"),
    method("loadNodeWithFile", "Node*(const std::string& fileName)"),
    # The widget is used unchecked by the engine: nil does not convert.
    method("bindCallback", "bool(const std::string& callbackName, const std::string& callbackType, "
                           "nonnull ui::Widget* sender, Node* handler)"),
    method("purge", "void()"),
    method("init", "void()"),
    method("loadNodeWithContent", "Node*(const std::string& content)"),
    method("isRecordJsonPath", "bool()"),
    method("getJsonPath", "std::string()"),
    method("setRecordJsonPath", "void(bool record)"),
    method("createNodeWithFlatBuffersForSimulator", "Node*(const std::string& filename)"),
    static("destroyInstance", "void()"),
    static("createNode", ["Node*(const std::string& filename)",
                          "Node*(const std::string& filename, const std::function<void(Ref*)>& callback)"],
           count=1),
    static("getInstance", "CSLoader*()"),
])
