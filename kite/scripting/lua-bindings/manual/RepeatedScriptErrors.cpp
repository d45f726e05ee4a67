/*
 * Counts errors by the hash of their text, and the count decides how much is logged.
 */
#include "kite/scripting/lua-bindings/manual/RepeatedScriptErrors.h"

#include "kite/runtime/Log.h"

#include <functional>

namespace kite {

void RepeatedScriptErrors::log(const std::string& text)
{
    const std::size_t key = std::hash<std::string>()(text);
    // A known error does not clear a full map; with 1024 remembered, the 1025th different one
    // empties it and counts from 1.
    if (_seen.size() >= kRemembered && _seen.count(key) == 0)
        _seen.clear();
    const int times = ++_seen[key];
    if (times == 1)
    {
        kite::log("[LUA ERROR] %s", text.c_str());
    }
    else if (times == 2)
    {
        const std::string message = text.substr(0, text.find('\n'));
        kite::log("[LUA ERROR] again, from the same place; its repeats are not logged: %s",
                  message.c_str());
    }
}

} // namespace kite
