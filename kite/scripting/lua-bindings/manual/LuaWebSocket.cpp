#include "kite/scripting/lua-bindings/manual/LuaWebSocket.h"

#include "kite/runtime/ConvertUTF.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace kite {

namespace {

// Calls the socket's handler of `type`, when it has one, with the arguments `push` puts on the
// stack; `push` answers how many.
template <class Push>
void callHandler(LuaWebSocket* socket, ScriptHandlerMgr::HandlerType type, Push push)
{
    const int handler = ScriptHandlerMgr::getInstance()->getObjectHandler(socket, type);
    LuaEngine* engine = LuaEngine::getInstance();
    if (handler == 0 || engine == nullptr)
        return;
    LuaStack* stack = engine->getLuaStack();
    const int arguments = push(*stack);
    stack->executeFunctionByHandler(handler, arguments);
    stack->clean();
}

int pushEmpty(LuaStack& stack)
{
    stack.pushString("", 0);
    return 1;
}

// Text frames carry UTF-8; a zero byte is sent as binary, as scripts have always had it.
bool isUtf8Text(const std::string& bytes)
{
    const auto* first = reinterpret_cast<const UTF8*>(bytes.data());
    return bytes.find('\0') == std::string::npos && isLegalUTF8Range(&first, first + bytes.size());
}

// The bytes as a Lua array of numbers, the first at index 1.
void pushByteArray(lua_State* L, const char* bytes, size_t size)
{
    lua_createtable(L, static_cast<int>(size), 0);
    for (size_t i = 0; i < size; ++i)
    {
        lua_pushinteger(L, static_cast<unsigned char>(bytes[i]));
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

} // namespace

LuaWebSocket::~LuaWebSocket()
{
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
    // The worker calls the socket's virtual steps until the connection ends, which must come
    // before this part goes; with the handlers gone, the closing calls nothing.
    close();
}

void LuaWebSocket::onOpen(network::WebSocket* socket)
{
    if (socket == this)
        callHandler(this, ScriptHandlerMgr::HandlerType::WEBSOCKET_OPEN, pushEmpty);
}

void LuaWebSocket::onMessage(network::WebSocket* socket, const network::WebSocket::Data& data)
{
    if (socket != this || (data.isBinary && data.len <= 0))
        return;
    // A text message arrives as one string; a binary one as an array of its bytes, numbers 0-255,
    // built in place: a binary message's cap (WebSocket::setMaxBinaryMessageSize) bounds the
    // table.
    callHandler(this, ScriptHandlerMgr::HandlerType::WEBSOCKET_MESSAGE, [&](LuaStack& stack) {
        if (!data.isBinary)
        {
            stack.pushString(data.bytes, static_cast<int>(data.len));
            return 1;
        }
        pushByteArray(stack.getLuaState(), data.bytes, static_cast<size_t>(data.len));
        return 1;
    });
}

void LuaWebSocket::onClose(network::WebSocket* socket)
{
    if (socket == this)
        callHandler(this, ScriptHandlerMgr::HandlerType::WEBSOCKET_CLOSE, pushEmpty);
}

void LuaWebSocket::onError(network::WebSocket* socket, const network::WebSocket::ErrorCode&)
{
    if (socket == this)
        callHandler(this, ScriptHandlerMgr::HandlerType::WEBSOCKET_ERROR, pushEmpty);
}

void LuaWebSocket::sendString(const std::string& bytes)
{
    if (isUtf8Text(bytes))
        send(bytes);
    else
        send(reinterpret_cast<const unsigned char*>(bytes.data()),
             static_cast<unsigned int>(bytes.size()));
}

} // namespace kite
