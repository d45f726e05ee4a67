/*
 * Holds SDL's video subsystem for the object's lifetime and records once, at construction, whether
 * windows would be visible.
 */
#include "kite/platform/linux/DisplayConnection.h"

#include <SDL.h>

namespace kite {

DisplayConnection::DisplayConnection()
    : _started(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
    , _answers(_started && videoShowsWindows())
{
}

DisplayConnection::~DisplayConnection()
{
    // SDL counts subsystem starts, so only a successful one is given back.
    if (_started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string DisplayConnection::namedDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = SDL_getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return std::string();
}

bool DisplayConnection::videoShowsWindows()
{
    // SDL picks a driver that draws nowhere only when every display driver failed, unless told to.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A driver asked for by name counts as showing windows, even "dummy".
    if (asked != nullptr && *asked != '\0')
        return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "offscreen") != 0
           && SDL_strcmp(driver, "dummy") != 0;
}

} // namespace kite
