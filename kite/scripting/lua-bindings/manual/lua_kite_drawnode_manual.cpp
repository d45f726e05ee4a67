#include "kite/scripting/lua-bindings/manual/lua_kite_drawnode_manual.h"

#include "kite/scene/PointArray.h"
#include "kite/scene/DrawNode.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaPointTables.h"

#include <cmath>
#include <string>
#include <vector>

namespace kite::luabinding {

namespace {

const ModuleStyle kStyle{};

// What a point-list method reads before its own arguments: the draw node, the first n points of
// the table at position 2, n being the number at position 3.
struct PointList
{
    DrawNode* node = nullptr;
    std::vector<Vec2> points;
};

// Checks the count and reads the list. A count that does not convert, or is below 1, raises the
// wrong count; a count beyond the table's length, or an element that is not a point, gives
// false and the method returns nothing. The count is checked against the table before anything
// is allocated, so no script number decides an allocation.
bool readPointList(lua_State* L, const char* method, int expected, WrongCount form, PointList* list)
{
    list->node = checkManualSelf<DrawNode>(L, "kt.DrawNode", method);
    const std::string signature = std::string("kt.DrawNode:") + method;
    const int argc = argumentCount(L);
    if (argc != expected)
        raiseWrongCount(L, kStyle, form, signature.c_str(), argc, expected);
    double count = 0;
    if (!luaval_to_number(L, 3, &count, signature.c_str()) || !(count >= 1))
        raiseWrongCount(L, kStyle, form, signature.c_str(), argc, expected);
    if (!lua_istable(L, 2) || count > static_cast<double>(lua_objlen(L, 2)))
        return false;
    const auto n = static_cast<size_t>(count);
    list->points.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        lua_rawgeti(L, 2, static_cast<int>(i + 1));
        const bool converted =
            lua_istable(L, -1) && luaval_to_vec2(L, lua_gettop(L), &list->points[i]);
        lua_pop(L, 1);
        if (!converted)
            return false;
    }
    return true;
}

unsigned int pointCount(const PointList& list)
{
    return static_cast<unsigned int>(list.points.size());
}

int lua_kite_DrawNode_drawPolygon(lua_State* L)
{
    PointList list;
    if (!readPointList(L, "drawPolygon", 5, WrongCount::Handler, &list))
        return 0;
    Color4F fill;
    Color4F border;
    if (!luaval_to_color4f(L, 4, &fill, "kt.DrawNode:drawPolygon")
        || !luaval_to_color4f(L, 6, &border, "kt.DrawNode:drawPolygon"))
        return 0;
    const auto width = static_cast<float>(tolua_tonumber(L, 5, 0));
    list.node->drawPolygon(list.points.data(), static_cast<int>(list.points.size()), fill, width,
                           border);
    return 0;
}

// The point-list methods that take the points and one colour.
template <void (DrawNode::*Draw)(const Vec2*, unsigned int, const Color4F&)>
int drawPointsInColour(lua_State* L, const char* method)
{
    PointList list;
    Color4F color;
    if (readPointList(L, method, 3, WrongCount::Instance, &list)
        && luaval_to_color4f(L, 4, &color, (std::string("kt.DrawNode:") + method).c_str()))
        (list.node->*Draw)(list.points.data(), pointCount(list), color);
    return 0;
}

int lua_kite_DrawNode_drawSolidPoly(lua_State* L)
{
    return drawPointsInColour<&DrawNode::drawSolidPoly>(L, "drawSolidPoly");
}

int lua_kite_DrawNode_drawPoints(lua_State* L)
{
    return drawPointsInColour<&DrawNode::drawPoints>(L, "drawPoints");
}

int lua_kite_DrawNode_drawPoly(lua_State* L)
{
    PointList list;
    bool closed = false;
    Color4F color;
    if (readPointList(L, "drawPoly", 4, WrongCount::Instance, &list)
        && luaval_to_boolean(L, 4, &closed, "kt.DrawNode:drawPoly")
        && luaval_to_color4f(L, 5, &color, "kt.DrawNode:drawPoly"))
        list.node->drawPoly(list.points.data(), pointCount(list), closed, color);
    return 0;
}

// The spline methods take the whole table. An empty table draws nothing: a spline needs a point.
DrawNode* checkSpline(lua_State* L, const char* method, int expected, PointArray** points)
{
    auto* node = checkManualSelf<DrawNode>(L, "kt.DrawNode", method);
    const int argc = argumentCount(L);
    if (argc != expected)
    {
        const std::string signature = std::string("kt.DrawNode:") + method;
        raiseWrongCount(L, kStyle, WrongCount::Instance, signature.c_str(), argc, expected);
    }
    // A table that does not convert and an empty one alike leave no points.
    pointArrayAt(L, 2, points);
    return node;
}

int lua_kite_DrawNode_drawCardinalSpline(lua_State* L)
{
    PointArray* points = nullptr;
    DrawNode* node = checkSpline(L, "drawCardinalSpline", 4, &points);
    double tension = 0;
    unsigned int segments = 0;
    Color4F color;
    if (points != nullptr && luaval_to_number(L, 3, &tension, "kt.DrawNode:drawCardinalSpline")
        && luaval_to_uint32(L, 4, &segments, "kt.DrawNode:drawCardinalSpline")
        && luaval_to_color4f(L, 5, &color, "kt.DrawNode:drawCardinalSpline"))
        node->drawCardinalSpline(points, static_cast<float>(tension), segments, color);
    return 0;
}

int lua_kite_DrawNode_drawCatmullRom(lua_State* L)
{
    PointArray* points = nullptr;
    DrawNode* node = checkSpline(L, "drawCatmullRom", 3, &points);
    unsigned int segments = 0;
    Color4F color;
    if (points != nullptr && luaval_to_uint32(L, 3, &segments, "kt.DrawNode:drawCatmullRom")
        && luaval_to_color4f(L, 4, &color, "kt.DrawNode:drawCatmullRom"))
        node->drawCatmullRom(points, segments, color);
    return 0;
}

const luaL_Reg kDrawNodeMethods[] = {
    {"drawPolygon", lua_kite_DrawNode_drawPolygon},
    {"drawSolidPoly", lua_kite_DrawNode_drawSolidPoly},
    {"drawPoly", lua_kite_DrawNode_drawPoly},
    {"drawCardinalSpline", lua_kite_DrawNode_drawCardinalSpline},
    {"drawCatmullRom", lua_kite_DrawNode_drawCatmullRom},
    {"drawPoints", lua_kite_DrawNode_drawPoints},
    {nullptr, nullptr},
};

} // namespace

void addDrawNodeManualMethods(lua_State* L)
{
    addMethods(L, "kt.DrawNode", kDrawNodeMethods);
}

} // namespace kite::luabinding
