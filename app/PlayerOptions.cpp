/*
 * Turns the command line into option fields and decides from them whether a window opens. The line
 * is read twice: once for --help alone, then from left to right, stopping at the first mistake.
 * Fields filled before a mistake keep their values, so they count only when parse returns true. A
 * repeated option keeps its last value, whereas a second game folder is an error.
 */
#include "app/PlayerOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

const char* const PlayerOptions::kUsage =
    "usage: kite-player [--headless] [--window] [--frames N] [--screenshot FILE.png] "
    "[--background-at-frame N] [--samples N] [--strict] GAME_DIR\n"
    "       kite-player --help";

const char* const PlayerOptions::kHelp =
    "Runs the game in GAME_DIR: its out/main.lua (or out/main.luac) with config.json beside it.\n"
    "\n"
    "  --headless               draw off screen, with no window\n"
    "  --window                 open a window\n"
    "                           (given neither: a window when a display is there, that is when\n"
    "                           DISPLAY or WAYLAND_DISPLAY is set and answers, else headless)\n"
    "  --frames N               run N frames of 1/60 s each, then end (default: until the\n"
    "                           window closes or the game ends)\n"
    "  --screenshot FILE.png    save the last frame drawn\n"
    "  --background-at-frame N  send the game to the background after frame N and back\n"
    "  --samples N              samples per pixel for antialiasing (default 0: none)\n"
    "  --strict                 end the run with exit status 1 at the first script error\n"
    "                           (without it the error is logged and the game goes on)\n"
    "  --help                   print this help and exit\n"
    "\n"
    "Saves go to $XDG_DATA_HOME/kite/<game>/ (~/.local/share/kite/<game>/ by default), where\n"
    "<game> is the \"name\" of config.json's \"init_cfg\", else the game folder's name.\n"
    "Exit status: 0 when the run ended well, 1 when the game or the run failed, 2 for a bad\n"
    "command line or --window on a display that does not answer.";

namespace {

// A whole number from 0 up, nothing else.
bool parseCount(const char* text, int* value)
{
    // strtol would accept leading spaces and a sign, so the first character must be a digit: "-5",
    // "+5", " 5" and an empty text all fail here.
    if (text == nullptr || *text < '0' || *text > '9')
        return false;
    // strtol reports overflow through errno and never clears it, so an older error would look like
    // a bad number.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // "12x" stops at the x and is refused. 3000000000 fits a 64-bit long but not an int, hence the
    // INT_MAX test. The target is written only after these checks, so a refused text leaves it
    // unchanged.
    if (errno != 0 || *end != '\0' || parsed > INT_MAX)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

bool endsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    // The strict comparison asks for something before the suffix: ".png" alone fails, "a.png"
    // passes. Case matters, so "a.PNG" fails.
    return text.length() > length && text.compare(text.length() - length, length, suffix) == 0;
}

} // namespace

bool PlayerOptions::parse(int argc, const char* const* argv, std::string* error)
{
    // Asking for help is never a mistake, whatever else the line holds.
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--help") == 0)
        {
            // The other fields keep their defaults, gameDir included, so the caller must look at
            // help before running anything.
            help = true;
            return true;
        }
    }
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // Null when the option is the last argument; both kinds of option that take a value test
        // for it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (argument == "--headless")
        {
            surface = Surface::HEADLESS;
        }
        else if (argument == "--strict")
        {
            strict = true;
        }
        else if (argument == "--window")
        {
            surface = Surface::WINDOW;
        }
        else if (argument == "--frames" || argument == "--background-at-frame"
                 || argument == "--samples")
        {
            int* target = argument == "--frames"    ? &frames
                          : argument == "--samples" ? &samples
                                                    : &backgroundAtFrame;
            // In "--frames --strict" the value is "--strict", which is no number, so the option is
            // refused rather than left without a value.
            if (!parseCount(value, target))
            {
                *error = argument + " needs a whole number";
                return false;
            }
            // Steps over the value, which would otherwise be read next as the game folder.
            ++i;
        }
        else if (argument == "--screenshot")
        {
            if (value == nullptr || !endsWith(value, ".png"))
            {
                *error = "--screenshot needs a file name ending in .png";
                return false;
            }
            screenshot = value;
            ++i;
        }
        else if (argument.compare(0, 1, "-") == 0)
        {
            *error = "unknown option " + argument;
            return false;
        }
        else if (!gameDir.empty())
        {
            *error = "only one game folder may be given";
            return false;
        }
        else
        {
            gameDir = argument;
        }
    }
    // Also catches an empty argument, which is stored above as a folder but leaves gameDir empty.
    if (gameDir.empty())
    {
        *error = "no game folder given";
        return false;
    }
    return true;
}

bool PlayerOptions::opensWindow(bool displayIsThere) const
{
    // --headless wins over a display that is there, and --window holds even without one; the
    // display decides only when neither was given.
    return surface == Surface::WINDOW || (surface == Surface::CHOSEN_BY_DISPLAY && displayIsThere);
}
