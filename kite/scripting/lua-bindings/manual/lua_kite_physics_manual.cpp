#include "kite/scripting/lua-bindings/manual/register_all_kite_physics_manual.h"

#include "kite/physics/EventListenerPhysicsContact.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsContact.h"
#include "kite/physics/PhysicsContactPostSolve.h"
#include "kite/physics/PhysicsContactPreSolve.h"
#include "kite/physics/PhysicsJoint.h"
#include "kite/physics/PhysicsShapeBox.h"
#include "kite/physics/PhysicsShapeEdgeBox.h"
#include "kite/physics/PhysicsShapeEdgeChain.h"
#include "kite/physics/PhysicsShapeEdgePolygon.h"
#include "kite/physics/PhysicsShapePolygon.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaMainStateFunction.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

// The physics methods the generator cannot write: point lists of any length in and out, a body's
// joints, the world's queries, whose Lua function is called once per shape found, the scene of a
// world, and the contact listener's Lua handlers.
namespace kite {

namespace {

using luabinding::argumentCount;
using luabinding::checkManualSelf;
using luabinding::ModuleStyle;
using luabinding::raiseWrongCount;
using luabinding::WrongCount;

// Errors name the calling script line, as every physics binding's do.
const ModuleStyle kStyle{true};

// ---- point lists ------------------------------------------------------------------------------

// The points of a list argument. Empty for a list that gave none: an empty table, a value that is
// not a table, or an element that is not a point table; `converted` tells the last two apart.
struct PointList
{
    std::unique_ptr<Vec2[]> points;
    int count = 0;
    bool converted = false;
};

// Reads the list at the position; a list that yields no points is logged under the binding's name
// whether or not the call then goes on.
PointList pointListAt(lua_State* L, int lo, const char* bindingName)
{
    PointList list;
    Vec2* points = nullptr;
    list.converted = luaval_to_array_of_vec2(L, lo, &points, &list.count, bindingName);
    list.points.reset(points);
    if (list.points == nullptr)
    {
        list.count = 0;
        logInvalidNativeObject(__FILE__, __LINE__, bindingName);
    }
    return list;
}

// The argument counts a static point-list method accepts, and the text of its wrong-count error.
bool countAccepted(lua_State* L, const char* method, int argc, int least, int most)
{
    if (argc >= least && argc <= most)
        return true;
    raiseWrongCount(L, kStyle, WrongCount::Static, method, argc, least);
    return false;
}

// The optional arguments of the creators, after the point list: a material, then a border or an
// offset. What a script leaves out keeps the default it was given.
bool optionalMaterial(lua_State* L, int argc, PhysicsMaterial* material, const char* bindingName)
{
    return argc < 2 || luaval_to_physics_material(L, 3, material, bindingName);
}

bool optionalBorder(lua_State* L, int argc, float* border, const char* bindingName)
{
    double value = 0;
    if (argc < 3)
        return true;
    if (!luaval_to_number(L, 4, &value, bindingName))
        return false;
    *border = static_cast<float>(value);
    return true;
}

bool optionalPoint(lua_State* L, int argc, int position, Vec2* point, const char* bindingName)
{
    return argc < position - 1 || luaval_to_vec2(L, position, point, bindingName);
}

template <class T>
int pushCreated(lua_State* L, T* object, const char* luaType)
{
    object_to_luaval(L, luaType, object);
    return 1;
}

// Creators of a points, [material, [offset]] shape.
template <class Create>
int createWithOffset(lua_State* L, const char* method, const char* bindingName, const char* luaType,
                     const PhysicsMaterial& defaultMaterial, Create create)
{
    const int argc = argumentCount(L);
    if (!countAccepted(L, method, argc, 1, 3))
        return 0;
    const PointList list = pointListAt(L, 2, bindingName);
    PhysicsMaterial material = defaultMaterial;
    Vec2 offset;
    if (!list.converted || !optionalMaterial(L, argc, &material, bindingName)
        || !optionalPoint(L, argc, 4, &offset, bindingName))
        return 0;
    return pushCreated(L, create(list.points.get(), list.count, material, offset), luaType);
}

// Creators of a points, [material, [border]] outline.
template <class Create>
int createWithBorder(lua_State* L, const char* method, const char* bindingName, const char* luaType,
                     const PhysicsMaterial& defaultMaterial, Create create)
{
    const int argc = argumentCount(L);
    if (!countAccepted(L, method, argc, 1, 3))
        return 0;
    const PointList list = pointListAt(L, 2, bindingName);
    PhysicsMaterial material = defaultMaterial;
    float border = 1.0f;
    if (!list.converted || !optionalMaterial(L, argc, &material, bindingName)
        || !optionalBorder(L, argc, &border, bindingName))
        return 0;
    return pushCreated(L, create(list.points.get(), list.count, material, border), luaType);
}

// ---- kt.PhysicsBody ---------------------------------------------------------------------------

int lua_kite_physics_PhysicsBody_createPolygon(lua_State* L)
{
    return createWithOffset(L, "createPolygon", "lua_kite_physics_PhysicsBody_createPolygon",
                            "kt.PhysicsBody", PHYSICS_BODY_DEFAULT_MATERIAL,
                            PhysicsBody::createPolygon);
}

int lua_kite_physics_PhysicsBody_createEdgeChain(lua_State* L)
{
    return createWithBorder(L, "createEdgeChain", "lua_kite_physics_PhysicsBody_createEdgeChain",
                            "kt.PhysicsBody", PHYSICS_BODY_DEFAULT_MATERIAL,
                            PhysicsBody::createEdgeChain);
}

int lua_kite_physics_PhysicsBody_createEdgePolygon(lua_State* L)
{
    return createWithBorder(L, "createEdgePolygon",
                            "lua_kite_physics_PhysicsBody_createEdgePolygon", "kt.PhysicsBody",
                            PHYSICS_BODY_DEFAULT_MATERIAL, PhysicsBody::createEdgePolygon);
}

int lua_kite_physics_PhysicsBody_getJoints(lua_State* L)
{
    auto* body = checkManualSelf<PhysicsBody>(L, "kt.PhysicsBody", "getJoints");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseWrongCount(L, kStyle, WrongCount::Instance, "getJoints", argc, 0);
    lua_newtable(L);
    int index = 1;
    for (PhysicsJoint* joint : body->getJoints())
    {
        if (joint == nullptr)
            continue;
        object_to_luaval(L, "kt.PhysicsJoint", joint);
        lua_rawseti(L, -2, index++);
    }
    return 1;
}

// ---- kt.PhysicsShape and its kinds ------------------------------------------------------------

int lua_kite_physics_PhysicsShape_recenterPoints(lua_State* L)
{
    const char* binding = "lua_kite_physics_PhysicsShape_recenterPoints";
    const int argc = argumentCount(L);
    if (!countAccepted(L, "recenterPoints", argc, 1, 2))
        return 0;
    const PointList list = pointListAt(L, 2, binding);
    Vec2 center;
    if (!list.converted || !optionalPoint(L, argc, 3, &center, binding))
        return 0;
    PhysicsShape::recenterPoints(list.points.get(), list.count, center);
    vec2_array_to_luaval(L, list.points.get(), list.count);
    return 1;
}

int lua_kite_physics_PhysicsShape_getPolyonCenter(lua_State* L)
{
    const int argc = argumentCount(L);
    if (!countAccepted(L, "getPolyonCenter", argc, 1, 1))
        return 0;
    const PointList list = pointListAt(L, 2, "lua_kite_physics_PhysicsShape_getPolyonCenter");
    if (!list.converted)
        return 0;
    vec2_to_luaval(L, PhysicsShape::getPolyonCenter(list.points.get(), list.count));
    return 1;
}

// The points of a shape: `count` zero points handed to the shape to fill.
template <class Shape>
int pushShapePoints(lua_State* L, const char* luaType, int (*count)(const Shape&))
{
    auto* shape = checkManualSelf<Shape>(L, luaType, "getPoints");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseWrongCount(L, kStyle, WrongCount::Instance, "getPoints", argc, 0);
    std::vector<Vec2> points(static_cast<size_t>(count(*shape)));
    shape->getPoints(points.data());
    vec2_array_to_luaval(L, points.data(), static_cast<int>(points.size()));
    return 1;
}

template <class Shape>
int pointsCount(const Shape& shape)
{
    return shape.getPointsCount();
}

// A box always has its four corners.
int boxCorners(const PhysicsShapePolygon&)
{
    return 4;
}

int lua_kite_physics_PhysicsShapeBox_getPoints(lua_State* L)
{
    return pushShapePoints<PhysicsShapePolygon>(L, "kt.PhysicsShapeBox", boxCorners);
}

int lua_kite_physics_PhysicsShapeEdgeBox_getPoints(lua_State* L)
{
    return pushShapePoints<PhysicsShapeEdgePolygon>(L, "kt.PhysicsShapeEdgeBox", pointsCount);
}

int lua_kite_physics_PhysicsShapePolygon_getPoints(lua_State* L)
{
    return pushShapePoints<PhysicsShapePolygon>(L, "kt.PhysicsShapePolygon", pointsCount);
}

int lua_kite_physics_PhysicsShapeEdgePolygon_getPoints(lua_State* L)
{
    return pushShapePoints<PhysicsShapeEdgePolygon>(L, "kt.PhysicsShapeEdgePolygon", pointsCount);
}

int lua_kite_physics_PhysicsShapeEdgeChain_getPoints(lua_State* L)
{
    return pushShapePoints<PhysicsShapeEdgeChain>(L, "kt.PhysicsShapeEdgeChain", pointsCount);
}

int lua_kite_physics_PhysicsShapePolygon_create(lua_State* L)
{
    return createWithOffset(L, "create", "lua_kite_physics_PhysicsShapePolygon_create",
                            "kt.PhysicsShapePolygon", PHYSICS_SHAPE_DEFAULT_MATERIAL,
                            PhysicsShapePolygon::create);
}

int lua_kite_physics_PhysicsShapePolygon_calculateArea(lua_State* L)
{
    const int argc = argumentCount(L);
    if (!countAccepted(L, "calculateArea", argc, 1, 1))
        return 0;
    const PointList list = pointListAt(L, 2, "lua_kite_physics_PhysicsShapePolygon_calculateArea");
    if (!list.converted)
        return 0;
    lua_pushnumber(L, PhysicsShapePolygon::calculateArea(list.points.get(), list.count));
    return 1;
}

int lua_kite_physics_PhysicsShapePolygon_calculateMoment(lua_State* L)
{
    const char* binding = "lua_kite_physics_PhysicsShapePolygon_calculateMoment";
    const int argc = argumentCount(L);
    if (!countAccepted(L, "calculateMoment", argc, 2, 2))
        return 0;
    double mass = 0;
    const bool massConverted = luaval_to_number(L, 2, &mass, binding);
    const PointList list = pointListAt(L, 3, binding);
    if (!massConverted || !list.converted)
        return 0;
    lua_pushnumber(L, PhysicsShapePolygon::calculateMoment(static_cast<float>(mass),
                                                           list.points.get(), list.count));
    return 1;
}

int lua_kite_physics_PhysicsShapeEdgePolygon_create(lua_State* L)
{
    return createWithBorder(L, "create", "lua_kite_physics_PhysicsShapeEdgePolygon_create",
                            "kt.PhysicsShapeEdgePolygon", PHYSICS_SHAPE_DEFAULT_MATERIAL,
                            PhysicsShapeEdgePolygon::create);
}

int lua_kite_physics_PhysicsShapeEdgeChain_create(lua_State* L)
{
    return createWithBorder(L, "create", "lua_kite_physics_PhysicsShapeEdgeChain_create",
                            "kt.PhysicsShapeEdgeChain", PHYSICS_SHAPE_DEFAULT_MATERIAL,
                            PhysicsShapeEdgeChain::create);
}

// ---- kt.PhysicsWorld --------------------------------------------------------------------------

PhysicsWorld* checkWorld(lua_State* L, const char* method, int expected)
{
    auto* world = checkManualSelf<PhysicsWorld>(L, "kt.PhysicsWorld", method);
    const int argc = argumentCount(L);
    if (argc != expected)
        raiseWrongCount(L, kStyle, WrongCount::Instance, method, argc, expected);
    return world;
}

void pushWorld(lua_State* L, PhysicsWorld* world)
{
    object_to_luaval(L, "kt.PhysicsWorld", world);
}

// Calls a query's function with the world and the value `pushSecond` pushes. True, going on with
// the query, only for a true or non-zero result: no result, an error or a released id stop it.
template <class PushSecond>
bool callQueryFunction(const luabinding::LuaMainStateFunction& function, PhysicsWorld& world,
                       PushSecond pushSecond)
{
    return function.call([&](lua_State* main) {
        pushWorld(main, &world);
        pushSecond(main);
        return 2;
    });
}

int lua_kite_physics_PhysicsWorld_getScene(lua_State* L)
{
    PhysicsWorld* world = checkWorld(L, "getScene", 0);
    object_to_luaval(L, "kt.Scene", world->getScene());
    return 1;
}

// queryPoint and queryRect: the handler, then where to look, which `read` converts.
template <class Area>
int queryShapes(lua_State* L, const char* method, const char* signature,
                bool (*read)(lua_State*, int, Area*, const char*),
                void (PhysicsWorld::*query)(const PhysicsWorld::QueryCallback&, const Area&, void*))
{
    PhysicsWorld* world = checkWorld(L, method, 2);
    // The function lives for the length of the query, however it ends.
    const luabinding::LuaMainStateFunction handler(L, 2);
    Area area;
    if (!read(L, 3, &area, signature))
        return 0;
    (world->*query)(
        [&handler](PhysicsWorld& queried, PhysicsShape& shape, void*) {
            return callQueryFunction(handler, queried, [&shape](lua_State* S) {
                object_to_luaval(S, "kt.PhysicsShape", &shape);
            });
        },
        area, nullptr);
    // The handler's calls emptied the stack: the world is pushed again.
    pushWorld(L, world);
    return 1;
}

int lua_kite_physics_PhysicsWorld_queryPoint(lua_State* L)
{
    return queryShapes<Vec2>(L, "queryPoint", "kt.PhysicsWorld:queryPoint", luaval_to_vec2,
                             &PhysicsWorld::queryPoint);
}

int lua_kite_physics_PhysicsWorld_queryRect(lua_State* L)
{
    return queryShapes<Rect>(L, "queryRect", "kt.PhysicsWorld:queryRect", luaval_to_rect,
                             &PhysicsWorld::queryRect);
}

int lua_kite_physics_PhysicsWorld_rayCast(lua_State* L)
{
    PhysicsWorld* world = checkWorld(L, "rayCast", 3);
    const luabinding::LuaMainStateFunction handler(L, 2);
    Vec2 start;
    Vec2 end;
    const bool startConverted = luaval_to_vec2(L, 3, &start, "kt.PhysicsWorld:rayCast");
    if (!luaval_to_vec2(L, 4, &end, "kt.PhysicsWorld:rayCast") || !startConverted)
        return 0;
    world->rayCast(
        [&handler](PhysicsWorld& queried, const PhysicsRayCastInfo& info, void*) {
            return callQueryFunction(handler, queried, [&info](lua_State* S) {
                physics_raycastinfo_to_luaval(S, info);
            });
        },
        start, end, nullptr);
    pushWorld(L, world);
    return 1;
}

// ---- kt.EventListenerPhysicsContact ----

using HandlerType = ScriptHandlerType;

// Calls the listener's handler of the type with the contact and, for the solve steps, the view of
// it. A handler's id is looked up at every call, so a handler replaced or released through the
// registry is never called again; without one the listener answers as if it had no callback.
// The view lives only for the call: its script handle is emptied when the handler returns.
class ContactHandler
{
public:
    ContactHandler(EventListenerPhysicsContact* listener, HandlerType type)
        : _listener(listener)
        , _type(type)
    {
    }

    template <class View>
    bool operator()(PhysicsContact& contact, View* view, const char* viewType) const
    {
        const int id = ScriptHandlerMgr::getInstance()->getObjectHandler(_listener, _type);
        if (id == 0)
            return true;
        LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
        stack->pushObject(&contact, "kt.PhysicsContact");
        int arguments = 1;
        if (view != nullptr)
        {
            object_to_luaval(stack->getLuaState(), viewType, view);
            ++arguments;
        }
        const bool result = stack->executeFunctionByHandler(id, arguments) != 0;
        if (view != nullptr)
            stack->removePlainObject(view, typeid(View).name());
        return result;
    }

private:
    EventListenerPhysicsContact* _listener;
    HandlerType _type;
};

// Sets, or with `on` false clears, the listener's callback of the handler type.
void setContactCallback(EventListenerPhysicsContact* listener, HandlerType type, bool on)
{
    const ContactHandler handler(listener, type);
    switch (type)
    {
    case HandlerType::EVENT_PHYSICS_CONTACT_BEGIN:
        listener->onContactBegin = nullptr;
        if (on)
            listener->onContactBegin = [handler](PhysicsContact& contact) {
                return handler(contact, static_cast<PhysicsContactPreSolve*>(nullptr), nullptr);
            };
        break;
    case HandlerType::EVENT_PHYSICS_CONTACT_PRESOLVE:
        listener->onContactPreSolve = nullptr;
        if (on)
            listener->onContactPreSolve = [handler](PhysicsContact& contact,
                                                    PhysicsContactPreSolve& solve) {
                return handler(contact, &solve, "kt.PhysicsContactPreSolve");
            };
        break;
    case HandlerType::EVENT_PHYSICS_CONTACT_POSTSOLVE:
        listener->onContactPostSolve = nullptr;
        if (on)
            listener->onContactPostSolve = [handler](PhysicsContact& contact,
                                                     const PhysicsContactPostSolve& solve) {
                handler(contact, const_cast<PhysicsContactPostSolve*>(&solve),
                        "kt.PhysicsContactPostSolve");
            };
        break;
    case HandlerType::EVENT_PHYSICS_CONTACT_SEPARATE:
        listener->onContactSeparate = nullptr;
        if (on)
            listener->onContactSeparate = [handler](PhysicsContact& contact) {
                handler(contact, static_cast<PhysicsContactPreSolve*>(nullptr), nullptr);
            };
        break;
    default:
        break;
    }
}

int lua_kite_physics_EventListenerPhysicsContact_registerScriptHandler(lua_State* L)
{
    auto* listener = checkManualSelf<EventListenerPhysicsContact>(
        L, "kt.EventListenerPhysicsContact", "registerScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseWrongCount(L, kStyle, WrongCount::Handler, "'registerScriptHandler'", argc, 2);
    const double number = std::trunc(tolua_tonumber(L, 3, 0));
    if (!(number >= static_cast<int>(HandlerType::EVENT_PHYSICS_CONTACT_BEGIN)
          && number <= static_cast<int>(HandlerType::EVENT_PHYSICS_CONTACT_SEPARATE)))
        return 0;
    const auto type = static_cast<HandlerType>(static_cast<int>(number));
    if (!lua_isfunction(L, 2))
    {
        // Nothing to call: the callback goes, so the listener lets the contact be, instead of
        // rejecting every one.
        log("registerScriptHandler: the handler of type %d is not a function; the listener's "
            "callback of that type is cleared",
            static_cast<int>(type));
        ScriptHandlerMgr::getInstance()->unregisterScriptHandler(listener, type);
        setContactCallback(listener, type, false);
        return 0;
    }
    ScriptHandlerMgr::getInstance()->registerScriptHandler(listener, toluafix_ref_function(L, 2, 0),
                                                           type);
    setContactCallback(listener, type, true);
    return 0;
}

// The bits of the world's debug-draw mask.
void setWorldConstants(lua_State* L)
{
    static const std::pair<const char*, int> constants[] = {
        {"DEBUGDRAW_NONE", PhysicsWorld::DEBUGDRAW_NONE},
        {"DEBUGDRAW_SHAPE", PhysicsWorld::DEBUGDRAW_SHAPE},
        {"DEBUGDRAW_JOINT", PhysicsWorld::DEBUGDRAW_JOINT},
        {"DEBUGDRAW_CONTACT", PhysicsWorld::DEBUGDRAW_CONTACT},
        {"DEBUGDRAW_ALL", PhysicsWorld::DEBUGDRAW_ALL},
    };
    lua_pushstring(L, "kt.PhysicsWorld");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        for (const auto& constant : constants)
        {
            lua_pushstring(L, constant.first);
            lua_pushnumber(L, constant.second);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

} // namespace

int register_all_kite_physics_manual(lua_State* L)
{
    static const luaL_Reg body[] = {
        {"getJoints", lua_kite_physics_PhysicsBody_getJoints},
        {"createPolygon", lua_kite_physics_PhysicsBody_createPolygon},
        {"createEdgeChain", lua_kite_physics_PhysicsBody_createEdgeChain},
        {"createEdgePolygon", lua_kite_physics_PhysicsBody_createEdgePolygon},
        {nullptr, nullptr},
    };
    static const luaL_Reg shape[] = {
        {"recenterPoints", lua_kite_physics_PhysicsShape_recenterPoints},
        {"getPolyonCenter", lua_kite_physics_PhysicsShape_getPolyonCenter},
        {nullptr, nullptr},
    };
    static const luaL_Reg box[] = {
        {"getPoints", lua_kite_physics_PhysicsShapeBox_getPoints},
        {nullptr, nullptr},
    };
    static const luaL_Reg edgeBox[] = {
        {"getPoints", lua_kite_physics_PhysicsShapeEdgeBox_getPoints},
        {nullptr, nullptr},
    };
    static const luaL_Reg polygon[] = {
        {"getPoints", lua_kite_physics_PhysicsShapePolygon_getPoints},
        {"create", lua_kite_physics_PhysicsShapePolygon_create},
        {"calculateArea", lua_kite_physics_PhysicsShapePolygon_calculateArea},
        {"calculateMoment", lua_kite_physics_PhysicsShapePolygon_calculateMoment},
        {nullptr, nullptr},
    };
    static const luaL_Reg edgePolygon[] = {
        {"getPoints", lua_kite_physics_PhysicsShapeEdgePolygon_getPoints},
        {"create", lua_kite_physics_PhysicsShapeEdgePolygon_create},
        {nullptr, nullptr},
    };
    static const luaL_Reg edgeChain[] = {
        {"getPoints", lua_kite_physics_PhysicsShapeEdgeChain_getPoints},
        {"create", lua_kite_physics_PhysicsShapeEdgeChain_create},
        {nullptr, nullptr},
    };
    static const luaL_Reg world[] = {
        {"getScene", lua_kite_physics_PhysicsWorld_getScene},
        {"queryPoint", lua_kite_physics_PhysicsWorld_queryPoint},
        {"queryRect", lua_kite_physics_PhysicsWorld_queryRect},
        {"rayCast", lua_kite_physics_PhysicsWorld_rayCast},
        {nullptr, nullptr},
    };
    luabinding::addMethods(L, "kt.PhysicsBody", body);
    luabinding::addMethods(L, "kt.PhysicsShape", shape);
    luabinding::addMethods(L, "kt.PhysicsShapeBox", box);
    luabinding::addMethods(L, "kt.PhysicsShapeEdgeBox", edgeBox);
    luabinding::addMethods(L, "kt.PhysicsShapePolygon", polygon);
    luabinding::addMethods(L, "kt.PhysicsShapeEdgePolygon", edgePolygon);
    luabinding::addMethods(L, "kt.PhysicsShapeEdgeChain", edgeChain);
    static const luaL_Reg listener[] = {
        {"registerScriptHandler",
         lua_kite_physics_EventListenerPhysicsContact_registerScriptHandler},
        {nullptr, nullptr},
    };
    luabinding::addMethods(L, "kt.PhysicsWorld", world);
    setWorldConstants(L);
    luabinding::addMethods(L, "kt.EventListenerPhysicsContact", listener);
    // Set in the global table itself, whatever a registration before this one left on the stack.
    lua_pushnumber(L, PHYSICS_INFINITY);
    lua_setglobal(L, "PHYSICS_INFINITY");
    return 0;
}

} // namespace kite
