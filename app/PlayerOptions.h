#pragma once

#include <string>

// The player's command line:
//   kite-player [--headless] [--window] [--frames N] [--screenshot FILE.png]
//               [--background-at-frame N] [--samples N] [--strict] GAME_DIR
//   kite-player --help
struct PlayerOptions
{
    // One line, for a bad command line.
    static const char* const kUsage;
    // The usage with what each option does, for --help.
    static const char* const kHelp;

    // Where the game draws: --window, --headless, or (given neither) a window when a display is
    // there and off screen otherwise.
    enum class Surface
    {
        CHOSEN_BY_DISPLAY,
        HEADLESS,
        WINDOW,
    };

    // --help: print the help and run nothing.
    bool help = false;
    // --strict: the first script error ends the run with status 1.
    bool strict = false;
    Surface surface = Surface::CHOSEN_BY_DISPLAY;
    // -1: run until the window closes or the Director ends.
    int frames = -1;
    // Empty: no screenshot.
    std::string screenshot;
    // After this frame the game goes to the background and comes back (-1: never).
    int backgroundAtFrame = -1;
    // Samples per pixel of the surface; 0 draws without multisampling.
    int samples = 0;
    std::string gameDir;

    // False, with the reason in *error, for an unknown option, a missing or bad value, or a
    // game folder missing or given twice. A line holding --help is always good.
    bool parse(int argc, const char* const* argv, std::string* error);

    // Whether the game opens a window, given whether a display is there.
    bool opensWindow(bool displayIsThere) const;
};
