/*
 * Connects a widget class written in Lua to two registries. create stores the handler ids and
 * registers the reader with the object factory, whose callback leads to createInstance, and with
 * the GUI reader, which is given setCustomProps. Both registrations hold the bare reader pointer,
 * so the reader must outlive them. A handler id of 0 stands for no function throughout.
 */
#include "kite/scripting/lua-bindings/manual/CustomGUIReader.h"

#include "kite/editor-support/studio/GUIReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

#include <cstdio>

namespace studio {

namespace {

// Compact JSON in document order; numbers that are not integers as "%g" writes them.
class CompactWriter : public rapidjson::Writer<rapidjson::StringBuffer>
{
public:
    using Writer::Writer;

    // Accept is a template over the writer's type, so this hides the base version without being
    // virtual. Six significant digits remain: 0.5 stays 0.5, 2.0 becomes 2 and 1234567.0 becomes
    // 1.23457e+06.
    bool Double(double value)
    {
        char text[32];
        const int length = std::snprintf(text, sizeof(text), "%g", value);
        return RawValue(text, static_cast<size_t>(length), rapidjson::kNumberType);
    }
};

void releaseHandler(int& handler)
{
    // The id is zeroed through the reference afterwards, so a second call removes nothing.
    if (handler != 0)
        kite::LuaEngine::getInstance()->removeScriptHandler(handler);
    handler = 0;
}

} // namespace

CustomGUIReader* CustomGUIReader::create(const std::string& className, int createHandler,
                                         int setPropsHandler)
{
    auto* reader = new CustomGUIReader();
    reader->_className = className;
    reader->_createHandler = createHandler;
    reader->_setPropsHandler = setPropsHandler;

    kite::ObjectFactory::TypeInfo type;
    type.className = className;
    type.createCallback = [reader] { return reader->createInstance(); };
    kite::ObjectFactory::getInstance()->registerType(type);
    // Without a GUI reader the class is still known to the factory, but this call sets up no path
    // for its custom properties.
    if (GUIReader* guiReader = GUIReader::getInstance())
        guiReader->registerCustomWidget(
            className, reader,
            static_cast<GUIReader::CustomPropsHandler>(&CustomGUIReader::setCustomProps));
    return reader;
}

CustomGUIReader::~CustomGUIReader()
{
    releaseHandler(_createHandler);
    releaseHandler(_setPropsHandler);
}

kite::Ref* CustomGUIReader::createInstance()
{
    kite::Ref* made = nullptr;
    if (_createHandler == 0)
        return nullptr;
    kite::LuaEngine::getInstance()->getLuaStack()->executeFunction(
        _createHandler, 0, 1, [&made](lua_State* L, int) {
            // tolua++ reads the position after pushing values of its own: an absolute one.
            const int result = lua_gettop(L);
            // Anything but a kt.Ref leaves made null. The object is passed on without being
            // retained here.
            if (kite::luaval_is_usertype(L, result, "kt.Ref", 0))
                made = static_cast<kite::Ref*>(tolua_tousertype(L, result, nullptr));
            lua_pop(L, 1);
        });
    return made;
}

void CustomGUIReader::setCustomProps(const std::string& classType, kite::Ref* widget,
                                     const rapidjson::Value& customOptions)
{
    if (_setPropsHandler == 0)
        return;
    // 256 is only the starting capacity; longer text makes the buffer grow.
    rapidjson::StringBuffer text(nullptr, 256);
    CompactWriter writer(text);
    customOptions.Accept(writer);

    kite::LuaStack* stack = kite::LuaEngine::getInstance()->getLuaStack();
    // The push order is the script's parameter order: class name, widget, JSON text. The count
    // given to the call below must match it.
    stack->pushString(classType.c_str(), static_cast<int>(classType.size()));
    stack->pushObject(widget, "kt.Ref");
    stack->pushString(text.GetString(), static_cast<int>(text.GetSize()));
    stack->executeFunctionByHandler(_setPropsHandler, 3);
}

} // namespace studio
