#include "kite/scripting/lua-bindings/manual/lua_kite_draw_primitives_manual.h"

#include "kite/scene/PointArray.h"
#include "kite/scene/DrawPrimitives.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <memory>
#include <string>
#include <vector>

namespace kite::luabinding {

namespace {

// Checks a function's arguments one after the other, as tolua's checks do; the first that fails
// raises the function's argument error. The values are read after every check has passed.
class Arguments
{
public:
    Arguments(lua_State* L, const char* function)
        : _state(L)
        , _function(function)
    {
    }

    Arguments& table() { return check(tolua_istable(_state, _next, 0, &_err)); }
    Arguments& number() { return check(tolua_isnumber(_state, _next, 0, &_err)); }
    Arguments& optionalNumber() { return check(tolua_isnumber(_state, _next, 1, &_err)); }
    Arguments& boolean() { return check(tolua_isboolean(_state, _next, 0, &_err)); }
    // Nothing may follow the last argument.
    void end()
    {
        if (!tolua_isnoobj(_state, _next, &_err))
            raise();
    }

    // Raises the function's argument error, with the failed check's record when there is one.
    void raise()
    {
        const std::string text = "#ferror in function '" + std::string(_function) + "'.";
        raiseToluaError(_state, text.c_str(), &_err);
    }

private:
    Arguments& check(bool passed)
    {
        if (!passed)
            raise();
        ++_next;
        return *this;
    }

    lua_State* _state;
    const char* _function;
    tolua_Error _err{};
    int _next = 1;
};

Vec2 pointAt(lua_State* L, int index)
{
    Vec2 point;
    luaval_to_vec2(L, index, &point);
    return point;
}

Color4F colourAt(lua_State* L, int index)
{
    Color4F colour;
    luaval_to_color4f(L, index, &colour);
    return colour;
}

unsigned int countAt(lua_State* L, int index)
{
    return static_cast<unsigned int>(static_cast<long long>(lua_tonumber(L, index)));
}

float floatAt(lua_State* L, int index, float absent = 0)
{
    return lua_isnoneornil(L, index) ? absent : static_cast<float>(lua_tonumber(L, index));
}

// The first n points of the list at position 1. Read one by one, so a count far beyond the list
// fails at its first missing element without reserving room for the count.
bool readPointList(lua_State* L, unsigned int count, std::vector<Vec2>* points)
{
    for (unsigned int i = 1; i <= count; ++i)
    {
        lua_pushnumber(L, i);
        lua_gettable(L, 1);
        const bool isTable = lua_istable(L, -1);
        if (isTable)
            points->push_back(pointAt(L, -1));
        lua_pop(L, 1);
        if (!isTable)
            return false;
    }
    return true;
}

// drawPoints, drawPoly and drawSolidPoly: the checked list and its count, then the drawing.
template <class Draw>
int drawPointList(lua_State* L, Arguments& arguments, Draw draw)
{
    const unsigned int count = countAt(L, 2);
    if (count == 0)
        return 0;
    std::vector<Vec2> points;
    if (!readPointList(L, count, &points))
        arguments.raise();
    draw(points);
    return 0;
}

// The whole list at position 1 as a spline's control points; null when an element is not a point
// or the list is empty, and then nothing is drawn.
PointArray* splineAt(lua_State* L)
{
    Vec2* points = nullptr;
    int count = 0;
    if (!luaval_to_array_of_vec2(L, 1, &points, &count) || count == 0)
        return nullptr;
    std::unique_ptr<Vec2[]> owned(points);
    PointArray* array = PointArray::create(static_cast<std::size_t>(count));
    for (int i = 0; array != nullptr && i < count; ++i)
        array->addControlPoint(owned[i]);
    return array;
}

int drawPoint(lua_State* L)
{
    Arguments(L, "drawPoint").table().end();
    DrawPrimitives::drawPoint(pointAt(L, 1));
    return 0;
}

int drawPoints(lua_State* L)
{
    Arguments arguments(L, "drawPoints");
    arguments.table().number().end();
    return drawPointList(L, arguments, [](const std::vector<Vec2>& points) {
        DrawPrimitives::drawPoints(points.data(), static_cast<unsigned int>(points.size()));
    });
}

int drawLine(lua_State* L)
{
    Arguments(L, "drawLine").table().table().end();
    DrawPrimitives::drawLine(pointAt(L, 1), pointAt(L, 2));
    return 0;
}

int drawRect(lua_State* L)
{
    Arguments(L, "drawRect").table().table().end();
    DrawPrimitives::drawRect(pointAt(L, 1), pointAt(L, 2));
    return 0;
}

int drawSolidRect(lua_State* L)
{
    Arguments(L, "drawSolidRect").table().table().table().end();
    DrawPrimitives::drawSolidRect(pointAt(L, 1), pointAt(L, 2), colourAt(L, 3));
    return 0;
}

int drawPoly(lua_State* L)
{
    Arguments arguments(L, "ktDrawPoly");
    arguments.table().number().boolean().end();
    const bool closed = lua_toboolean(L, 3);
    return drawPointList(L, arguments, [closed](const std::vector<Vec2>& points) {
        DrawPrimitives::drawPoly(points.data(), static_cast<unsigned int>(points.size()), closed);
    });
}

int drawSolidPoly(lua_State* L)
{
    Arguments arguments(L, "drawSolidPoly");
    arguments.table().number().table().end();
    const Color4F colour = colourAt(L, 3);
    return drawPointList(L, arguments, [&colour](const std::vector<Vec2>& points) {
        DrawPrimitives::drawSolidPoly(points.data(), static_cast<unsigned int>(points.size()),
                                      colour);
    });
}

int drawCircle(lua_State* L)
{
    Arguments(L, "drawCircle")
        .table()
        .number()
        .number()
        .number()
        .boolean()
        .optionalNumber()
        .optionalNumber()
        .end();
    DrawPrimitives::drawCircle(pointAt(L, 1), floatAt(L, 2), floatAt(L, 3), countAt(L, 4),
                               lua_toboolean(L, 5), floatAt(L, 6, 1), floatAt(L, 7, 1));
    return 0;
}

int drawSolidCircle(lua_State* L)
{
    Arguments(L, "drawSolidCircle")
        .table()
        .number()
        .number()
        .number()
        .optionalNumber()
        .optionalNumber()
        .end();
    DrawPrimitives::drawSolidCircle(pointAt(L, 1), floatAt(L, 2), floatAt(L, 3), countAt(L, 4),
                                    floatAt(L, 5, 1), floatAt(L, 6, 1));
    return 0;
}

int drawQuadBezier(lua_State* L)
{
    Arguments(L, "drawQuadBezier").table().table().table().number().end();
    DrawPrimitives::drawQuadBezier(pointAt(L, 1), pointAt(L, 2), pointAt(L, 3), countAt(L, 4));
    return 0;
}

int drawCubicBezier(lua_State* L)
{
    Arguments(L, "drawCubicBezier").table().table().table().table().number().end();
    DrawPrimitives::drawCubicBezier(pointAt(L, 1), pointAt(L, 2), pointAt(L, 3), pointAt(L, 4),
                                    countAt(L, 5));
    return 0;
}

int drawCatmullRom(lua_State* L)
{
    Arguments(L, "drawCatmullRom").table().number().end();
    if (PointArray* spline = splineAt(L))
        DrawPrimitives::drawCatmullRom(spline, countAt(L, 2));
    return 0;
}

int drawCardinalSpline(lua_State* L)
{
    Arguments(L, "drawCardinalSpline").table().number().number().end();
    if (PointArray* spline = splineAt(L))
        DrawPrimitives::drawCardinalSpline(spline, floatAt(L, 2), countAt(L, 3));
    return 0;
}

int drawColor4B(lua_State* L)
{
    Arguments(L, "drawColor4B").number().number().number().number().end();
    auto byteAt = [L](int index) { return static_cast<unsigned char>(countAt(L, index)); };
    DrawPrimitives::drawColor4B(byteAt(1), byteAt(2), byteAt(3), byteAt(4));
    return 0;
}

int drawColor4F(lua_State* L)
{
    Arguments(L, "drawColor4F").number().number().number().number().end();
    DrawPrimitives::drawColor4F(floatAt(L, 1), floatAt(L, 2), floatAt(L, 3), floatAt(L, 4));
    return 0;
}

int setPointSize(lua_State* L)
{
    Arguments(L, "setPointSize").number().end();
    DrawPrimitives::setPointSize(floatAt(L, 1));
    return 0;
}

} // namespace

void registerDrawPrimitivesTable(lua_State* L)
{
    tolua_module(L, "DrawPrimitives", 0);
    tolua_beginmodule(L, "DrawPrimitives");
    tolua_function(L, "drawPoint", drawPoint);
    tolua_function(L, "drawPoints", drawPoints);
    tolua_function(L, "drawLine", drawLine);
    tolua_function(L, "drawRect", drawRect);
    tolua_function(L, "drawSolidRect", drawSolidRect);
    tolua_function(L, "drawPoly", drawPoly);
    tolua_function(L, "drawSolidPoly", drawSolidPoly);
    tolua_function(L, "drawCircle", drawCircle);
    tolua_function(L, "drawSolidCircle", drawSolidCircle);
    tolua_function(L, "drawQuadBezier", drawQuadBezier);
    tolua_function(L, "drawCubicBezier", drawCubicBezier);
    tolua_function(L, "drawCatmullRom", drawCatmullRom);
    tolua_function(L, "drawCardinalSpline", drawCardinalSpline);
    tolua_function(L, "drawColor4B", drawColor4B);
    tolua_function(L, "drawColor4F", drawColor4F);
    tolua_function(L, "setPointSize", setPointSize);
    tolua_endmodule(L);
}

} // namespace kite::luabinding
