#include "kite/scripting/lua-bindings/manual/lua_kite_extension_manual.h"

#include "kite/scripting/lua-bindings/manual/LuaAssetsManagerDelegateProtocol.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "kite/platform/__Dictionary.h"
#include "kite/scripting/lua-bindings/manual/LUA_TableViewDataSource.h"
#include "kite/scripting/lua-bindings/manual/LUA_TableViewDelegate.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaScrollViewDelegate.h"
#include "kite/network/AssetsManager.h"
#include "kite/network/AssetsManagerEx.h"
#include "kite/network/EventAssetsManagerEx.h"
#include "kite/network/EventListenerAssetsManagerEx.h"
#include "kite/particle3d/Particle3D.h"
#include "kite/particle3d/ParticleSystem3D.h"
#include "kite/runtime/Log.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/ui/controls/Control.h"
#include "kite/ui/controls/TableView.h"

#include <memory>

namespace kite {

namespace {

using luabinding::argumentCount;
using luabinding::checkManualSelf;

constexpr const char* kControl = "kt.Control";

ScriptHandlerType controlHandlerType(int bit)
{
    return static_cast<ScriptHandlerType>(static_cast<int>(ScriptHandlerType::CONTROL_TOUCH_DOWN)
                                          + bit);
}

int raiseControlCount(lua_State* L, const char* format, const char* signature, int argc,
                      int expected)
{
    lua_pushfstring(L, format, signature, argc, expected);
    return lua_error(L);
}

// (function, events): the function handles each event of the mask. Each event holds its own
// reference to the function, so unregistering one leaves the others working.
int lua_kite_extension_Control_registerControlEventHandler(lua_State* L)
{
    auto* control = checkManualSelf<extension::Control>(L, kControl, "registerControlEventHandler");
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseControlCount(
            L, "%s function of Control has wrong number of arguments: %d, was expecting %d\n",
            "kt.Control:registerControlEventHandler", argc, 2);
    const int events = static_cast<int>(tolua_tonumber(L, 3, 0));
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    for (int bit = 0; bit < extension::Control::kEventCount; ++bit)
    {
        if ((events & (1 << bit)) == 0)
            continue;
        handlers->registerScriptHandler(control, toluafix_ref_function(L, 2, 0),
                                        controlHandlerType(bit));
    }
    return 0;
}

// (events): removes the handler of the mask's lowest event only.
int lua_kite_extension_Control_unregisterControlEventHandler(lua_State* L)
{
    auto* control =
        checkManualSelf<extension::Control>(L, kControl, "unregisterControlEventHandler");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseControlCount(
            L, "%s function of Control  has wrong number of arguments: %d, was expecting %d\n",
            "kt.Control:unregisterControlEventHandler", argc, 1);
    const int events = static_cast<int>(tolua_tonumber(L, 2, 0));
    for (int bit = 0; bit < extension::Control::kEventCount; ++bit)
    {
        if ((events & (1 << bit)) != 0)
        {
            ScriptHandlerMgr::getInstance()->unregisterScriptHandler(control,
                                                                     controlHandlerType(bit));
            break;
        }
    }
    return 0;
}

const luaL_Reg kControlMethods[] = {
    {"registerControlEventHandler", lua_kite_extension_Control_registerControlEventHandler},
    {"unregisterControlEventHandler", lua_kite_extension_Control_unregisterControlEventHandler},
    {nullptr, nullptr},
};

// ---- the layer scroll view and the table view ----------------------------------------------------

constexpr const char* kScrollView = "kt.ScrollView";
constexpr const char* kTableView = "kt.TableView";
constexpr const char* kDelegateKey = "TableViewDelegate";
constexpr const char* kDataSourceKey = "TableViewDataSource";

int raiseCount(lua_State* L, const char* format, int argc, int expected)
{
    lua_pushfstring(L, format, argc, expected);
    return lua_error(L);
}

ScriptHandlerType viewHandlerType(int kind)
{
    return static_cast<ScriptHandlerType>(static_cast<int>(ScriptHandlerType::SCROLLVIEW_SCROLL)
                                          + kind);
}

// (handler, kind) on a scroll view or a table view: the kinds count from the scroll notice.
int registerViewHandler(lua_State* L, const char* luaType, const char* format,
                        const char* signature)
{
    auto* view = checkManualSelf<extension::ScrollView>(L, luaType, "registerScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseControlCount(L, format, signature, argc, 2);
    const int handler = toluafix_ref_function(L, 2, 0);
    const int kind = static_cast<int>(tolua_tonumber(L, 3, 0));
    ScriptHandlerMgr::getInstance()->registerScriptHandler(view, handler, viewHandlerType(kind));
    return 0;
}

int unregisterViewHandler(lua_State* L, const char* luaType, const char* format,
                          const char* signature)
{
    auto* view = checkManualSelf<extension::ScrollView>(L, luaType, "unregisterScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseControlCount(L, format, signature, argc, 1);
    const int kind = static_cast<int>(tolua_tonumber(L, 2, 0));
    ScriptHandlerMgr::getInstance()->unregisterScriptHandler(view, viewHandlerType(kind));
    return 0;
}

int lua_kite_extension_ScrollView_setDelegate(lua_State* L)
{
    auto* view = checkManualSelf<extension::ScrollView>(L, kScrollView, "setDelegate");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L,
                          "'setDelegate' function of ScrollView wrong number of arguments: %d, was "
                          "expecting %d\n",
                          argc, 0);
    auto* delegate = new LuaScrollViewDelegate();
    view->setUserObject(delegate);
    // The view's own hold: a script that sets another user object leaves it a live delegate.
    view->keepAlive("ScrollViewDelegate", delegate);
    view->setDelegate(delegate);
    delegate->release();
    return 0;
}

int lua_kite_extension_ScrollView_registerScriptHandler(lua_State* L)
{
    return registerViewHandler(
        L, kScrollView,
        "%s function of ScrollView has wrong number of arguments: %d, was expecting %d\n",
        "kt.ScrollView:registerScriptHandler");
}

int lua_kite_extension_ScrollView_unregisterScriptHandler(lua_State* L)
{
    return unregisterViewHandler(
        L, kScrollView,
        "%s function of ScrollView  has wrong number of arguments: %d, was expecting %d\n",
        "kt.ScrollView:unregisterScriptHandler");
}

// Files the object in the table view's user dictionary (made when missing) under the key, and in
// the view's own hold, so it lives as long as the view whatever the user object becomes.
void keepInUserDictionary(extension::TableView* table, Ref* object, const char* key)
{
    auto* dictionary = dynamic_cast<__Dictionary*>(table->getUserObject());
    if (!dictionary)
    {
        dictionary = __Dictionary::create();
        table->setUserObject(dictionary);
    }
    dictionary->setObject(object, key);
    table->keepAlive(key, object);
}

int lua_kite_extension_TableView_setDelegate(lua_State* L)
{
    auto* table = checkManualSelf<extension::TableView>(L, kTableView, "setDelegate");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(
            L,
            "'setDelegate' function of TableView wrong number of arguments: %d, was expecting %d\n",
            argc, 0);
    auto* delegate = new LUA_TableViewDelegate();
    keepInUserDictionary(table, delegate, kDelegateKey);
    table->setDelegate(delegate);
    delegate->release();
    return 0;
}

int lua_kite_extension_TableView_setDataSource(lua_State* L)
{
    auto* table = checkManualSelf<extension::TableView>(L, kTableView, "setDataSource");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L,
                          "'setDataSource' function of TableView wrong number of arguments: %d, "
                          "was expecting %d\n",
                          argc, 0);
    auto* source = new LUA_TableViewDataSource();
    keepInUserDictionary(table, source, kDataSourceKey);
    table->setDataSource(source);
    source->release();
    return 0;
}

// (size, optional container): a table view asking its Lua handlers, with no cells until they come.
int lua_kite_extension_TableView_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 1 && argc != 2)
        return raiseCount(
            L, "'create' function of TableView wrong number of arguments: %d, was expecting %d\n",
            argc, 1);
    Size size;
    if (!luaval_to_size(L, 2, &size, "kt.TableView:create"))
        return 0;
    Node* container = nullptr;
    if (argc == 2 && !luaval_to_object(L, 3, "kt.Node", &container, "kt.TableView:create"))
        return 0;
    auto* source = new LUA_TableViewDataSource();
    extension::TableView* table = extension::TableView::create(source, size, container);
    if (!table)
    {
        source->release();
        return 0;
    }
    table->reloadData();
    auto* dictionary = __Dictionary::create();
    dictionary->setObject(source, kDataSourceKey);
    table->setUserObject(dictionary);
    table->keepAlive(kDataSourceKey, source);
    source->release();
    luabinding::pushObject(L, table, kTableView);
    return 1;
}

int lua_kite_extension_TableView_registerScriptHandler(lua_State* L)
{
    return registerViewHandler(L, kTableView,
                               "%s has wrong number of arguments: %d, was expecting %d\n",
                               "kt.TableView:registerScriptHandler");
}

int lua_kite_extension_TableView_unregisterScriptHandler(lua_State* L)
{
    return unregisterViewHandler(L, kTableView,
                                 "%s has wrong number of arguments: %d, was expecting %d\n",
                                 "kt.TableView:unregisterScriptHandler");
}

const luaL_Reg kScrollViewMethods[] = {
    {"setDelegate", lua_kite_extension_ScrollView_setDelegate},
    {"registerScriptHandler", lua_kite_extension_ScrollView_registerScriptHandler},
    {"unregisterScriptHandler", lua_kite_extension_ScrollView_unregisterScriptHandler},
    {nullptr, nullptr},
};

const luaL_Reg kTableViewMethods[] = {
    {"setDelegate", lua_kite_extension_TableView_setDelegate},
    {"setDataSource", lua_kite_extension_TableView_setDataSource},
    {"create", lua_kite_extension_TableView_create},
    {"registerScriptHandler", lua_kite_extension_TableView_registerScriptHandler},
    {"unregisterScriptHandler", lua_kite_extension_TableView_unregisterScriptHandler},
    {nullptr, nullptr},
};

// ---- the single-package manager's delegate ------------------------------------------------------

constexpr const char* kAssetsManager = "kt.AssetsManager";

// (function, kind): the function handles the manager's notices of that kind, 0 progress, 1 success,
// 2 error. The handlers hang on one Lua delegate per manager, made on first need.
int lua_kite_extension_AssetsManager_setDelegate(lua_State* L)
{
    auto* manager = checkManualSelf<extension::AssetsManager>(L, kAssetsManager, "setDelegate");
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseControlCount(L, "%s has wrong number of arguments: %d, was expecting %d\n",
                                 "kt.AssetsManager:setDelegate", argc, 2);
    auto* delegate = dynamic_cast<LuaAssetsManagerDelegateProtocol*>(manager->getDelegate());
    if (delegate == nullptr)
    {
        delegate = new (std::nothrow) LuaAssetsManagerDelegateProtocol();
        if (delegate == nullptr)
            return 0;
        manager->setUserObject(delegate);
        // The manager holds it too: another user object set later leaves it a live delegate.
        manager->setDelegate(delegate);
        delegate->release();
    }
    const int kind = static_cast<int>(tolua_tonumber(L, 3, 0));
    ScriptHandlerMgr::getInstance()->registerScriptHandler(
        delegate, toluafix_ref_function(L, 2, 0),
        static_cast<ScriptHandlerType>(static_cast<int>(ScriptHandlerType::ASSETSMANAGER_PROGRESS)
                                       + kind));
    return 0;
}

const luaL_Reg kAssetsManagerMethods[] = {
    {"setDelegate", lua_kite_extension_AssetsManager_setDelegate},
    {nullptr, nullptr},
};

// ---- the hot updater's listener -------------------------------------------------------------------

constexpr const char* kAssetsListener = "kt.EventListenerAssetsManagerEx";

// A script function's handler id, shared by a listener and its clones: the last of them to go
// releases the function, and everything it holds.
class SharedScriptHandler
{
public:
    explicit SharedScriptHandler(int id)
        : _id(id)
    {
    }
    ~SharedScriptHandler() { LuaEngine::getInstance()->removeScriptHandler(_id); }
    SharedScriptHandler(const SharedScriptHandler&) = delete;
    SharedScriptHandler& operator=(const SharedScriptHandler&) = delete;
    int id() const { return _id; }

private:
    int _id;
};

// (manager, function): a listener handing each of the manager's events to the function.
int lua_kite_extension_EventListenerAssetsManagerEx_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 2)
        return raiseControlCount(L, "%s has wrong number of arguments: %d, was expecting %d \n",
                                 "create", argc, 2);
    extension::AssetsManagerEx* manager = nullptr;
    if (!luaval_to_object(L, 2, "kt.AssetsManagerEx", &manager,
                          "kt.EventListenerAssetsManagerEx:create"))
        return 0;
    if (manager == nullptr || !lua_isfunction(L, 3))
    {
        log("kt.EventListenerAssetsManagerEx:create: a manager and a function are needed");
        return 0;
    }
    auto handler = std::make_shared<SharedScriptHandler>(toluafix_ref_function(L, 3, 0));
    auto* listener = extension::EventListenerAssetsManagerEx::create(
        manager, [handler](extension::EventAssetsManagerEx* event) {
            LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
            stack->pushObject(event, "kt.EventAssetsManagerEx");
            stack->executeFunctionByHandler(handler->id(), 1);
            stack->clean();
        });
    if (listener == nullptr)
        return 0;
    luabinding::pushObject(L, listener, kAssetsListener);
    return 1;
}

const luaL_Reg kAssetsListenerMethods[] = {
    {"create", lua_kite_extension_EventListenerAssetsManagerEx_create},
    {nullptr, nullptr},
};

// ---- the 3D particle system's pool ----------------------------------------------------------------

constexpr const char* kParticleSystem3D = "kt.ParticleSystem3D";
constexpr const char* kParticlePool = "kt.ParticlePool";

// What a "kt.ParticlePool" user data holds: the system, retained until Lua collects the handle, so
// a script that keeps the pool never reads a freed one.
struct ParticlePoolHandle
{
    ParticleSystem3D* system;
};

int lua_kite_extension_ParticleSystem3D_getParticlePool(lua_State* L)
{
    auto* system = checkManualSelf<ParticleSystem3D>(L, kParticleSystem3D, "getParticlePool");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L,
                          "kt.ParticleSystem3D:getParticlePool has wrong number of arguments: %d, "
                          "was expecting %d \n",
                          argc, 0);
    auto* handle = static_cast<ParticlePoolHandle*>(lua_newuserdata(L, sizeof(ParticlePoolHandle)));
    handle->system = system;
    system->retain();
    luaL_getmetatable(L, kParticlePool);
    lua_setmetatable(L, -2);
    return 1;
}

// The handle at the index, or null for any other value.
ParticlePoolHandle* particlePoolAt(lua_State* L, int index)
{
    void* data = lua_touserdata(L, index);
    if (data == nullptr || !lua_getmetatable(L, index))
        return nullptr;
    luaL_getmetatable(L, kParticlePool);
    const bool isPool = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return isPool ? static_cast<ParticlePoolHandle*>(data) : nullptr;
}

int particlePoolCollect(lua_State* L)
{
    if (ParticlePoolHandle* handle = particlePoolAt(L, 1))
    {
        if (handle->system)
            handle->system->release();
        handle->system = nullptr;
    }
    return 0;
}

void setNumberField(lua_State* L, const char* key, float value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

// An array, from 1, of one table per active particle of the system's main pool: its position,
// colour and size.
int lua_kite_extension_ParticlePool_getActiveDataList(lua_State* L)
{
    ParticlePoolHandle* handle = particlePoolAt(L, 1);
    if (handle == nullptr || handle->system == nullptr)
    {
        luaL_error(L, "invalid 'self' in function 'getActiveDataList'");
        return 0;
    }
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L,
                          "kt.ParticlePool:getActiveParticleList has wrong number of arguments: "
                          "%d, was expecting %d \n",
                          argc, 0);
    lua_newtable(L);
    int index = 0;
    for (const Particle3D* particle : handle->system->getParticlePool().getActiveList())
    {
        lua_newtable(L);
        lua_newtable(L);
        setNumberField(L, "x", particle->position.x);
        setNumberField(L, "y", particle->position.y);
        setNumberField(L, "z", particle->position.z);
        lua_setfield(L, -2, "position");
        lua_newtable(L);
        setNumberField(L, "r", particle->color.x);
        setNumberField(L, "g", particle->color.y);
        setNumberField(L, "b", particle->color.z);
        setNumberField(L, "a", particle->color.w);
        lua_setfield(L, -2, "color");
        setNumberField(L, "width", particle->width);
        setNumberField(L, "height", particle->height);
        setNumberField(L, "depth", particle->depth);
        lua_rawseti(L, -2, ++index);
    }
    return 1;
}

const luaL_Reg kParticleSystem3DMethods[] = {
    {"getParticlePool", lua_kite_extension_ParticleSystem3D_getParticlePool},
    {nullptr, nullptr},
};

// The pool's type: its method table is its own index, and collection lets go of the system.
void registerParticlePool(lua_State* L)
{
    luaL_newmetatable(L, kParticlePool);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, particlePoolCollect);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, lua_kite_extension_ParticlePool_getActiveDataList);
    lua_setfield(L, -2, "getActiveDataList");
    lua_pop(L, 1);
}

} // namespace

int register_all_kite_extension_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    luabinding::addMethods(L, kControl, kControlMethods);
    luabinding::addMethods(L, kScrollView, kScrollViewMethods);
    luabinding::addMethods(L, kTableView, kTableViewMethods);
    luabinding::addMethods(L, kAssetsManager, kAssetsManagerMethods);
    luabinding::addMethods(L, kAssetsListener, kAssetsListenerMethods);
    luabinding::addMethods(L, kParticleSystem3D, kParticleSystem3DMethods);
    registerParticlePool(L);
    return 0;
}

} // namespace kite
