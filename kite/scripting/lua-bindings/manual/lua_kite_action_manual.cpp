#include "kite/scripting/lua-bindings/manual/lua_kite_action_manual.h"

#include "kite/actions/ActionCamera.h"
#include "kite/actions/BezierBy.h"
#include "kite/actions/BezierTo.h"
#include "kite/actions/CardinalSplineBy.h"
#include "kite/actions/CatmullRomBy.h"
#include "kite/actions/CatmullRomTo.h"
#include "kite/actions/GridAction.h"
#include "kite/actions/OrbitCamera.h"
#include "kite/scene/PointArray.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/Spawn.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaPointTables.h"

#include <memory>

namespace kite::luabinding {

namespace {

const ModuleStyle kStyle{};

int raiseCreatorCount(lua_State* L, const char* signature, int argc, int expected)
{
    return raiseWrongCount(L, kStyle, WrongCount::Handler, signature, argc, expected);
}

int raiseMethodCount(lua_State* L, const char* signature, int argc, int expected)
{
    return raiseWrongCount(L, kStyle, WrongCount::Instance, signature, argc, expected);
}

// ---- action lists ---------------------------------------------------------------------------

// Appends the finite-time action at the position. Anything else is skipped: the engine would run
// an object of another class as an action and corrupt memory.
void appendActionAt(lua_State* L, int index, Vector<FiniteTimeAction*>* actions)
{
    if (lua_isnil(L, index) || !luaval_is_usertype(L, index, "kt.FiniteTimeAction", 0))
        return;
    if (auto* action = static_cast<FiniteTimeAction*>(tolua_tousertype(L, index, nullptr)))
        actions->pushBack(action);
}

// The actions of the arguments, or of the array table when that is the only argument.
Vector<FiniteTimeAction*> actionList(lua_State* L, int argc)
{
    Vector<FiniteTimeAction*> actions;
    if (argc == 1 && lua_istable(L, 2))
    {
        const size_t length = lua_objlen(L, 2);
        for (size_t i = 1; i <= length; ++i)
        {
            lua_rawgeti(L, 2, static_cast<int>(i));
            appendActionAt(L, lua_gettop(L), &actions);
            lua_pop(L, 1);
        }
        return actions;
    }
    for (int index = 2; index <= argc + 1; ++index)
        appendActionAt(L, index, &actions);
    return actions;
}

template <class List>
int createFromActionList(lua_State* L, const char* signature, const char* luaType)
{
    const int argc = argumentCount(L);
    if (argc < 1)
        return raiseCreatorCount(L, signature, argc, 1);
    object_to_luaval(L, luaType, List::create(actionList(L, argc)));
    return 1;
}

int lua_kite_Sequence_create(lua_State* L)
{
    return createFromActionList<Sequence>(L, "kt.Sequence:create", "kt.Sequence");
}

int lua_kite_Spawn_create(lua_State* L)
{
    return createFromActionList<Spawn>(L, "kt.Spawn:create", "kt.Spawn");
}

// ---- point tables -------------------------------------------------------------------------------

struct DeleteArray
{
    void operator()(Vec2* points) const { delete[] points; }
};

// The points of the array table at the position; false when it does not convert.
bool readPoints(lua_State* L, int lo, std::unique_ptr<Vec2[], DeleteArray>* points, int* count)
{
    Vec2* array = nullptr;
    *count = 0;
    if (!luaval_to_array_of_vec2(L, lo, &array, count))
        return false;
    points->reset(array);
    return true;
}

// A spline creator: duration, point table and, for the cardinal spline, its tension. A table
// without points, or a refusal by the engine, raises the wrong count.
template <class Spline, bool WithTension>
int createSpline(lua_State* L, const char* signature, const char* luaType)
{
    constexpr int expected = WithTension ? 3 : 2;
    const int argc = argumentCount(L);
    if (argc != expected)
        return raiseCreatorCount(L, signature, argc, expected);
    double duration = 0;
    PointArray* array = nullptr;
    if (!luaval_to_number(L, 2, &duration, signature) || !pointArrayAt(L, 3, &array))
        return 0;
    double tension = 0;
    if (WithTension && !luaval_to_number(L, 4, &tension, signature))
        return 0;
    if (array != nullptr)
    {
        Spline* spline = nullptr;
        if constexpr (WithTension)
            spline =
                Spline::create(static_cast<float>(duration), array, static_cast<float>(tension));
        else
            spline = Spline::create(static_cast<float>(duration), array);
        if (spline != nullptr)
        {
            object_to_luaval(L, luaType, spline);
            return 1;
        }
    }
    return raiseCreatorCount(L, signature, argc, expected);
}

int lua_kite_CardinalSplineBy_create(lua_State* L)
{
    return createSpline<CardinalSplineBy, true>(L, "kt.CardinalSplineBy:create",
                                                "kt.CardinalSplineBy");
}

int lua_kite_CatmullRomBy_create(lua_State* L)
{
    return createSpline<CatmullRomBy, false>(L, "kt.CatmullRomBy:create", "kt.CatmullRomBy");
}

int lua_kite_CatmullRomTo_create(lua_State* L)
{
    return createSpline<CatmullRomTo, false>(L, "kt.CatmullRomTo:create", "kt.CatmullRomTo");
}

// A Bezier creator: duration and a table of the two control points and the end point (further
// points are ignored); fewer than three points give no result.
template <class Bezier>
int createBezier(lua_State* L, const char* signature, const char* luaType)
{
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseCreatorCount(L, signature, argc, 2);
    double duration = 0;
    std::unique_ptr<Vec2[], DeleteArray> points;
    int count = 0;
    if (!luaval_to_number(L, 2, &duration, signature) || !readPoints(L, 3, &points, &count)
        || count < 3)
        return 0;
    const BezierConfig config{points[2], points[0], points[1]};
    Bezier* action = Bezier::create(static_cast<float>(duration), config);
    if (action == nullptr)
        return raiseCreatorCount(L, signature, argc, 2);
    object_to_luaval(L, luaType, action);
    return 1;
}

int lua_kite_BezierBy_create(lua_State* L)
{
    return createBezier<BezierBy>(L, "kt.BezierBy:create", "kt.BezierBy");
}

int lua_kite_BezierTo_create(lua_State* L)
{
    return createBezier<BezierTo>(L, "kt.BezierTo:create", "kt.BezierTo");
}

// ---- cameras --------------------------------------------------------------------------------

// The reverse of a camera or grid action plays a copy of it backwards, which is no longer of that
// kind: it is pushed under the kind's type only when it is one, else as the interval action it is,
// so that scripts cannot call the kind's methods on another class.
template <class Kind>
int pushReverse(lua_State* L, const char* luaType, const char* signature)
{
    auto* action = checkManualSelf<Kind>(L, luaType, "reverse");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseMethodCount(L, signature, argc, 0);
    ActionInterval* reversed = action->reverse();
    if (auto* reversedOfKind = dynamic_cast<Kind*>(reversed))
        object_to_luaval(L, luaType, reversedOfKind);
    else
        object_to_luaval(L, "kt.ActionInterval", reversed);
    return 1;
}

int lua_kite_ActionCamera_reverse(lua_State* L)
{
    return pushReverse<ActionCamera>(L, "kt.ActionCamera", "kt.ActionCamera:reverse");
}

int lua_kite_GridAction_reverse(lua_State* L)
{
    return pushReverse<GridAction>(L, "kt.GridAction", "kt.GridAction:reverse");
}

// The arguments only seed the three results, which the camera overwrites with its own.
int lua_kite_OrbitCamera_sphericalRadius(lua_State* L)
{
    auto* camera = checkManualSelf<OrbitCamera>(L, "kt.OrbitCamera", "sphericalRadius");
    const int argc = argumentCount(L);
    if (argc != 3)
        return raiseMethodCount(L, "kt.OrbitCamera:sphericalRadius", argc, 3);
    auto radius = static_cast<float>(tolua_tonumber(L, 2, 0));
    auto zenith = static_cast<float>(tolua_tonumber(L, 3, 0));
    auto azimuth = static_cast<float>(tolua_tonumber(L, 4, 0));
    camera->sphericalRadius(radius, zenith, azimuth);
    lua_pushnumber(L, radius);
    lua_pushnumber(L, zenith);
    lua_pushnumber(L, azimuth);
    return 3;
}

const luaL_Reg kSequenceMethods[] = {{"create", lua_kite_Sequence_create}, {nullptr, nullptr}};
const luaL_Reg kSpawnMethods[] = {{"create", lua_kite_Spawn_create}, {nullptr, nullptr}};
const luaL_Reg kCardinalSplineByMethods[] = {{"create", lua_kite_CardinalSplineBy_create},
                                             {nullptr, nullptr}};
const luaL_Reg kCatmullRomByMethods[] = {{"create", lua_kite_CatmullRomBy_create},
                                         {nullptr, nullptr}};
const luaL_Reg kCatmullRomToMethods[] = {{"create", lua_kite_CatmullRomTo_create},
                                         {nullptr, nullptr}};
const luaL_Reg kBezierByMethods[] = {{"create", lua_kite_BezierBy_create}, {nullptr, nullptr}};
const luaL_Reg kBezierToMethods[] = {{"create", lua_kite_BezierTo_create}, {nullptr, nullptr}};
const luaL_Reg kActionCameraMethods[] = {{"reverse", lua_kite_ActionCamera_reverse},
                                         {nullptr, nullptr}};
const luaL_Reg kGridActionMethods[] = {{"reverse", lua_kite_GridAction_reverse},
                                       {nullptr, nullptr}};
const luaL_Reg kOrbitCameraMethods[] = {{"sphericalRadius", lua_kite_OrbitCamera_sphericalRadius},
                                        {nullptr, nullptr}};

} // namespace

void addSequenceManualMethods(lua_State* L)
{
    addMethods(L, "kt.Sequence", kSequenceMethods);
}

void addActionCreatorManualMethods(lua_State* L)
{
    addMethods(L, "kt.Spawn", kSpawnMethods);
    addMethods(L, "kt.CardinalSplineBy", kCardinalSplineByMethods);
    addMethods(L, "kt.CatmullRomBy", kCatmullRomByMethods);
    addMethods(L, "kt.CatmullRomTo", kCatmullRomToMethods);
    addMethods(L, "kt.BezierBy", kBezierByMethods);
    addMethods(L, "kt.BezierTo", kBezierToMethods);
}

void addActionCameraManualMethods(lua_State* L)
{
    addMethods(L, "kt.ActionCamera", kActionCameraMethods);
}

void addGridActionManualMethods(lua_State* L)
{
    addMethods(L, "kt.GridAction", kGridActionMethods);
}

void addOrbitCameraManualMethods(lua_State* L)
{
    addMethods(L, "kt.OrbitCamera", kOrbitCameraMethods);
}

} // namespace kite::luabinding
