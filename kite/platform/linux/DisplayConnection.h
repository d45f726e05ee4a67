#pragma once

#include <string>

namespace kite {

// SDL's video, started for as long as the object lives, and what it reached. Where no display
// answers, SDL falls back to a driver that draws off screen, whose windows nobody sees; a window
// opened while this lives shares its connection. An X server resets when its last client leaves
// and for a moment then refuses new ones, so a check that let go before the window opened could
// find a display the window then misses.
class DisplayConnection
{
public:
    DisplayConnection();
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Whether a window would show: SDL's video reached a display.
    bool answers() const { return _answers; }

    // The display a window would open on, as the environment names it (DISPLAY, else
    // WAYLAND_DISPLAY); empty when none is named.
    static std::string namedDisplay();
    // With SDL's video started: whether its driver shows windows. A driver named in
    // SDL_VIDEODRIVER is taken as asked for.
    static bool videoShowsWindows();

private:
    bool _started = false;
    bool _answers = false;
};

} // namespace kite
