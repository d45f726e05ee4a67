#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace kite {

class Scheduler;

// A game controller as connection news names it.
struct GCController
{
    int32_t id = -1; // SDL's instance id, the same on connect and disconnect
    std::string name;
};

// Hands each game controller that connects or disconnects to a callback. Quiet until
// observerConnection; from then on SDL's game-controller subsystem runs and, every frame of the
// running frame loop (or whenever pollEvents is called), the controller events alone are taken
// from SDL's queue, so a window's own events stay where they are.
class GCControllerConnectionEventHandler
{
public:
    using Block = std::function<void(const GCController&)>;

    static GCControllerConnectionEventHandler* getInstance();
    // Stops observing; news arriving later reaches nobody.
    static void destroyInstance();
    // The scheduler that polls the controllers once observing starts: the frame layer installs its
    // own when it starts (and null when it goes).
    static void installScheduler(Scheduler* scheduler);

    // Replaces both blocks; observing starts on the first call only, so one connection is
    // reported once however often the blocks change. A null block is skipped.
    void observerConnection(Block connect, Block disconnect);
    bool isObserving() const { return _observing; }

    // Delivers the controller news SDL has queued.
    void pollEvents();

private:
    GCControllerConnectionEventHandler() = default;
    ~GCControllerConnectionEventHandler();

    Block _connectionBlock;
    Block _disconnectionBlock;
    bool _observing = false;
    // Where the polling runs, kept alive while it does.
    Scheduler* _scheduler = nullptr;
    // Open controllers by instance id: SDL reports a removal only for an open one.
    std::map<int32_t, void*> _open;
};

} // namespace kite
