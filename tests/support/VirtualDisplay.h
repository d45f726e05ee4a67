#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace kite::test {

// An X server of a test's own: Xvfb on the first free display number, with one 1280 x 1024
// screen, stopped when the object goes. Windows opened on it can be sent real input. The server
// also ends with the thread that made the object, so a test process that dies without its
// destructors leaves none: make it on the thread that keeps it.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False when Xvfb is missing or did not come up.
    bool isRunning() const { return !_name.empty(); }
    // The value for DISPLAY, ":N".
    const std::string& name() const { return _name; }
    pid_t server() const { return _server; }

    // Runs the program (its full path, then its arguments) on this display and waits for it: its
    // exit status, or -1 when it could not run.
    int run(const std::vector<std::string>& command) const;

private:
    pid_t _server = 0;
    std::string _name;
};

} // namespace kite::test
