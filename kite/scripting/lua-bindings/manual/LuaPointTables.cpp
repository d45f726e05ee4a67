/*
 * Reads a Lua table of points into a temporary array and copies them one by one into a point
 * array.
 */
#include "kite/scripting/lua-bindings/manual/LuaPointTables.h"

#include "kite/scene/PointArray.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"

#include <memory>

namespace kite::luabinding {

bool pointArrayAt(lua_State* L, int lo, PointArray** array)
{
    Vec2* read = nullptr;
    int count = 0;
    *array = nullptr;
    if (!luaval_to_array_of_vec2(L, lo, &read, &count))
        return false;
    if (count == 0)
        return true;
    // Takes over the temporary array, which is freed on return.
    const std::unique_ptr<Vec2[]> points(read);
    *array = PointArray::create(0);
    for (int i = 0; i < count; ++i)
        (*array)->addControlPoint(points[i]);
    return true;
}

} // namespace kite::luabinding
