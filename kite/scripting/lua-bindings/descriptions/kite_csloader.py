# Script class of the studio node loader, `kt.CSLoader` (module "kt").
#
# The loader joins this module once its engine class exists; until then the module registers no
# class, and its register-all already runs in its place at start-up.

module(
    name="kite_csloader",
    lua_module="kt",
    register_all="register_all_kite_csloader",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_csloader.h"],
    position_prefix=True,
    cpp_namespace="kite",
    order=["CSLoader"],
)
