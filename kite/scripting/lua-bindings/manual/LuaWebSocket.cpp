#include "kite/scripting/lua-bindings/manual/LuaWebSocket.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaValue.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace kite {

namespace {

// Calls the socket's handler of `type`, when it has one, with the argument `push` puts on the
// stack.
template <class Push>
void callHandler(LuaWebSocket* socket, ScriptHandlerMgr::HandlerType type, Push push)
{
    const int handler = ScriptHandlerMgr::getInstance()->getObjectHandler(socket, type);
    LuaEngine* engine = LuaEngine::getInstance();
    if (handler == 0 || engine == nullptr)
        return;
    LuaStack* stack = engine->getLuaStack();
    push(*stack);
    stack->executeFunctionByHandler(handler, 1);
    stack->clean();
}

void pushEmpty(LuaStack& stack)
{
    stack.pushString("", 0);
}

bool isUtf8Text(const std::string& bytes)
{
    size_t i = 0;
    while (i < bytes.size())
    {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int follow = 0;
        unsigned int codePoint = 0;
        if (lead < 0x80)
        {
            if (lead == 0)
                return false;
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0)
            follow = 1, codePoint = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            follow = 2, codePoint = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            follow = 3, codePoint = lead & 0x07;
        else
            return false;
        if (i + follow >= bytes.size())
            return false;
        for (int k = 1; k <= follow; ++k)
        {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        static const unsigned int kShortest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kShortest[follow] || codePoint > 0x10FFFF
            || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += follow + 1;
    }
    return true;
}

} // namespace

LuaWebSocket::~LuaWebSocket()
{
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
}

void LuaWebSocket::onOpen(network::WebSocket* socket)
{
    if (socket == this)
        callHandler(this, ScriptHandlerMgr::HandlerType::WEBSOCKET_OPEN, pushEmpty);
}

void LuaWebSocket::onMessage(network::WebSocket* socket, const network::WebSocket::Data& data)
{
    if (socket != this)
        return;
    if (!data.isBinary)
    {
        callHandler(this, ScriptHandlerMgr::HandlerType::WEBSOCKET_MESSAGE, [&](LuaStack& stack) {
            stack.pushString(data.bytes, static_cast<int>(data.len));
        });
        return;
    }
    if (data.len <= 0)
        return;
    callHandler(this, ScriptHandlerMgr::HandlerType::WEBSOCKET_MESSAGE, [&](LuaStack& stack) {
        LuaValueArray bytes;
        bytes.reserve(static_cast<size_t>(data.len));
        for (ssize_t i = 0; i < data.len; ++i)
            bytes.push_back(LuaValue::intValue(static_cast<unsigned char>(data.bytes[i])));
        stack.pushLuaValueArray(bytes);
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
