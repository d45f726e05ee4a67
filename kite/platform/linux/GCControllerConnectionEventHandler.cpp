/*
 * Turns SDL's controller-device events into calls of the connect and disconnect blocks.
 * observerConnection starts SDL's controller subsystem and schedules pollEvents on the installed
 * scheduler, and pollEvents keeps the table of open controllers that both kinds of event are
 * checked against. The scheduler has to be installed before observing starts, because it is picked
 * up only then.
 */
#include "kite/platform/linux/GCControllerConnectionEventHandler.h"

#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

#include <SDL.h>

namespace kite {
namespace {

GCControllerConnectionEventHandler* sharedHandler = nullptr;
Scheduler* pollScheduler = nullptr;

} // namespace

GCControllerConnectionEventHandler* GCControllerConnectionEventHandler::getInstance()
{
    if (!sharedHandler)
        sharedHandler = new GCControllerConnectionEventHandler();
    return sharedHandler;
}

void GCControllerConnectionEventHandler::installScheduler(Scheduler* scheduler)
{
    pollScheduler = scheduler;
}

void GCControllerConnectionEventHandler::destroyInstance()
{
    delete sharedHandler;
    sharedHandler = nullptr;
}

GCControllerConnectionEventHandler::~GCControllerConnectionEventHandler()
{
    if (!_observing)
        return;
    // The scheduled callback holds `this`, so it is removed before the scheduler is released and
    // the object goes.
    if (_scheduler)
    {
        _scheduler->unscheduleUpdate(this);
        _scheduler->release();
    }
    for (const auto& [id, controller] : _open)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GCControllerConnectionEventHandler::observerConnection(Block connect, Block disconnect)
{
    _connectionBlock = std::move(connect);
    _disconnectionBlock = std::move(disconnect);
    if (_observing)
        return;
    // A failure leaves _observing false, so a later call tries to start again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        log("GCControllerConnectionEventHandler: no game-controller support: %s", SDL_GetError());
        return;
    }
    _observing = true;
    _scheduler = pollScheduler;
    if (!_scheduler)
    {
        log("GCControllerConnectionEventHandler: no frame loop runs; controllers are not polled");
        return;
    }
    _scheduler->retain();
    _scheduler->schedulePerFrame([this](float) { pollEvents(); }, this, 0, false);
}

void GCControllerConnectionEventHandler::pollEvents()
{
    if (!_observing)
        return;
    // Pumping moves the system's news into SDL's queue; the peek below takes only what is already
    // there.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERDEVICEADDED,
                          SDL_CONTROLLERDEVICEREMOVED)
           > 0)
    {
        if (event.type == SDL_CONTROLLERDEVICEADDED)
        {
            // For an added device `which` is a device index, for a removed one the instance id, so
            // the id has to be read from the opened controller.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller)
                continue;
            const GCController record{
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)),
                SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : ""};
            // SDL counts opens of one device, so this close drops only the extra open and the
            // stored controller stays usable.
            if (_open.count(record.id))
            {
                SDL_GameControllerClose(controller);
                continue;
            }
            _open[record.id] = controller;
            if (_connectionBlock)
                _connectionBlock(record);
        }
        else
        {
            const auto open = _open.find(event.cdevice.which);
            if (open == _open.end())
                continue;
            auto* controller = static_cast<SDL_GameController*>(open->second);
            // The name belongs to the open controller, so it is copied before the close. The entry
            // is gone from the table before the block runs.
            const GCController record{open->first, SDL_GameControllerName(controller)
                                                       ? SDL_GameControllerName(controller)
                                                       : ""};
            SDL_GameControllerClose(controller);
            _open.erase(open);
            if (_disconnectionBlock)
                _disconnectionBlock(record);
        }
    }
}

} // namespace kite
