#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace kite {

// The log of the script errors no script handler took. A handler that fails the same way every
// frame (a method called on an object that is gone) would write the same lines sixty times a
// second and bury everything else: an error is logged in full the first time, a one-line note
// says so the second time, and its later repeats are not logged. An error is the same when its
// message and its traceback, the place it came from, are. Memory stays bounded: past
// kRemembered different errors the log forgets them all and starts afresh.
class RepeatedScriptErrors
{
public:
    static constexpr std::size_t kRemembered = 1024;

    // Logs `text` (the message and the traceback) as "[LUA ERROR] <text>" unless it is a repeat.
    void log(const std::string& text);

private:
    // How many times each error's text (by its hash) has come.
    std::unordered_map<std::size_t, int> _seen;
};

} // namespace kite
