#include "kite/scripting/lua-bindings/manual/lua_kite_nanovg_manual.h"

#include "kite/scene/vector/NVGDrawNode.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"

#include <cmath>
#include <vector>

namespace kite {

namespace {

using extension::NVGDrawNode;

NVGDrawNode* checkNode(lua_State* L, const char* methodName)
{
    return luabinding::checkManualSelf<NVGDrawNode>(L, "kt.NVGDrawNode", methodName);
}

// A count given as a number, truncated toward zero; anything else counts 0.
double truncatedCount(lua_State* L)
{
    return lua_isnumber(L, 3) ? std::trunc(lua_tonumber(L, 3)) : 0;
}

// A count read as an unsigned integer; one that does not convert counts 0.
double unsignedCount(lua_State* L, const char* signature)
{
    unsigned int count = 0;
    return luaval_to_uint32(L, 3, &count, signature) ? count : 0;
}

// The points of the table at position 2. Empty when the count is not above 0, when the table
// holds fewer entries (the missing ones cannot be read, so nothing is drawn, and nothing is
// allocated for a count a script made up), or at the first entry that is not a point table.
std::vector<Vec2> pointsArgument(lua_State* L, double count)
{
    std::vector<Vec2> points;
    if (!(count > 0) || !lua_istable(L, 2) || count > static_cast<double>(lua_objlen(L, 2)))
        return points;
    const int total = static_cast<int>(count);
    points.reserve(static_cast<std::size_t>(total));
    for (int i = 1; i <= total; ++i)
    {
        lua_rawgeti(L, 2, i);
        Vec2 point;
        const bool converted = lua_istable(L, -1) && luaval_to_vec2(L, lua_gettop(L), &point);
        lua_pop(L, 1);
        if (!converted)
            return {};
        points.push_back(point);
    }
    return points;
}

int lua_kite_NVGDrawNode_drawPoints(lua_State* L)
{
    NVGDrawNode* node = checkNode(L, "drawPoints");
    if (lua_gettop(L) != 4)
        return 0;
    const std::vector<Vec2> points =
        pointsArgument(L, unsignedCount(L, "kt.NVGDrawNode:drawPoints"));
    Color4F color;
    if (!points.empty() && luaval_to_color4f(L, 4, &color))
        node->drawPoints(points.data(), static_cast<unsigned int>(points.size()), color);
    return 0;
}

int lua_kite_NVGDrawNode_drawPolygon(lua_State* L)
{
    NVGDrawNode* node = checkNode(L, "drawPolygon");
    if (lua_gettop(L) != 5)
        return 0;
    const std::vector<Vec2> points =
        pointsArgument(L, unsignedCount(L, "kt.NVGDrawNode:drawPolygon"));
    bool closed = false;
    Color4F color;
    if (!points.empty() && luaval_to_boolean(L, 4, &closed) && luaval_to_color4f(L, 5, &color))
        node->drawPolygon(points.data(), static_cast<unsigned int>(points.size()), closed, color);
    return 0;
}

int lua_kite_NVGDrawNode_drawSolidPolygon(lua_State* L)
{
    NVGDrawNode* node = checkNode(L, "drawSolidPolygon");
    if (lua_gettop(L) != 4)
        return 0;
    const std::vector<Vec2> points = pointsArgument(L, truncatedCount(L));
    Color4F color;
    if (!points.empty() && luaval_to_color4f(L, 4, &color))
        node->drawSolidPolygon(points.data(), static_cast<int>(points.size()), color);
    return 0;
}

int lua_kite_NVGDrawNode_setPoints(lua_State* L)
{
    NVGDrawNode* node = checkNode(L, "setPoints");
    if (lua_gettop(L) != 3)
        return 0;
    const std::vector<Vec2> points = pointsArgument(L, truncatedCount(L));
    if (!points.empty())
        node->setPoints(points.data(), static_cast<unsigned int>(points.size()));
    return 0;
}

} // namespace

int register_all_kite_extension_nanovg_manual(lua_State* L)
{
    static const luaL_Reg methods[] = {
        {"drawPoints", lua_kite_NVGDrawNode_drawPoints},
        {"drawPolygon", lua_kite_NVGDrawNode_drawPolygon},
        {"drawSolidPolygon", lua_kite_NVGDrawNode_drawSolidPolygon},
        {"setPoints", lua_kite_NVGDrawNode_setPoints},
        {nullptr, nullptr},
    };
    luabinding::addMethods(L, "kt.NVGDrawNode", methods);
    return 1;
}

} // namespace kite
