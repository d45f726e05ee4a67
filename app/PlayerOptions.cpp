#include "app/PlayerOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

const char* const PlayerOptions::kUsage =
    "usage: kite-player [--headless] [--window] [--frames N] [--screenshot FILE.png] "
    "[--background-at-frame N] [--samples N] GAME_DIR";

namespace {

// A whole number from 0 up, nothing else.
bool parseCount(const char* text, int* value)
{
    if (text == nullptr || *text < '0' || *text > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed > INT_MAX)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

bool endsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    return text.length() > length && text.compare(text.length() - length, length, suffix) == 0;
}

} // namespace

bool PlayerOptions::parse(int argc, const char* const* argv, std::string* error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (argument == "--headless")
        {
            windowed = false;
        }
        else if (argument == "--window")
        {
            windowed = true;
        }
        else if (argument == "--frames" || argument == "--background-at-frame"
                 || argument == "--samples")
        {
            int* target = argument == "--frames"    ? &frames
                          : argument == "--samples" ? &samples
                                                    : &backgroundAtFrame;
            if (!parseCount(value, target))
            {
                *error = argument + " needs a whole number";
                return false;
            }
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
    if (gameDir.empty())
    {
        *error = "no game folder given";
        return false;
    }
    return true;
}
