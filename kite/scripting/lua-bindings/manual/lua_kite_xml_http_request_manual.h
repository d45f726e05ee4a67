#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The script class "kt.XMLHttpRequest" (base "kt.Ref"), in the module "kt".
int register_xml_http_request(lua_State* L);

} // namespace kite
