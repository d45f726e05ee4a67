#include "kite/platform/linux/SDLKeyMapping.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace kite {
namespace {

// The codes are written as numbers: scripts and widgets compare against the numbers, so a
// renumbering that moved one would break them even where the names still matched.
TEST(SDLKeyMappingTest, EachKeySymbolHasTheEnginesKeyCode)
{
    const struct
    {
        SDL_Keycode key;
        int code;
    } cases[] = {
        // printable keys: ASCII, letters upper-case
        {SDLK_a, 65},
        {SDLK_z, 90},
        {SDLK_0, 48},
        {SDLK_9, 57},
        {SDLK_SPACE, 32},
        {SDLK_COMMA, 44},
        {SDLK_SLASH, 47},
        {SDLK_QUOTE, 39},
        {SDLK_BACKQUOTE, 96},
        {SDLK_LEFTBRACKET, 91},
        {SDLK_EXCLAIM, 33},
        // the keys a phone has: Escape and the browser's back key are back, the context-menu key menu
        {SDLK_ESCAPE, 7},
        {SDLK_AC_BACK, 7},
        {SDLK_APPLICATION, 18},
        {SDLK_MENU, 18},
        // editing
        {SDLK_BACKSPACE, 8},
        {SDLK_TAB, 9},
        {SDLK_RETURN, 13},
        {SDLK_DELETE, 127},
        {SDLK_INSERT, 21},
        {SDLK_HOME, 22},
        {SDLK_PAGEUP, 23},
        {SDLK_END, 24},
        {SDLK_PAGEDOWN, 25},
        // arrows keep their own codes; the direction pad's 158 to 162 are a controller's
        {SDLK_LEFT, 26},
        {SDLK_RIGHT, 27},
        {SDLK_UP, 28},
        {SDLK_DOWN, 29},
        // modifiers and locks
        {SDLK_LSHIFT, 14},
        {SDLK_RSHIFT, 15},
        {SDLK_LCTRL, 16},
        {SDLK_RCTRL, 17},
        {SDLK_LALT, 12},
        {SDLK_RALT, 19},
        {SDLK_LGUI, 20},
        {SDLK_RGUI, 20},
        {SDLK_CAPSLOCK, 11},
        {SDLK_NUMLOCKCLEAR, 30},
        {SDLK_SCROLLLOCK, 2},
        // function keys
        {SDLK_F1, 128},
        {SDLK_F12, 139},
        {SDLK_PAUSE, 1},
        {SDLK_PRINTSCREEN, 3},
        // the keypad
        {SDLK_KP_0, 140},
        {SDLK_KP_9, 149},
        {SDLK_KP_PLUS, 150},
        {SDLK_KP_DIVIDE, 153},
        {SDLK_KP_ENTER, 154},
        {SDLK_KP_PERIOD, 155},
        {SDLK_KP_EQUALS, 156},
        // keys without a code
        {SDLK_UNKNOWN, 0},
        {SDLK_F13, 0},
        {SDLK_MUTE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(SDLKeyMapping::keyCodeOf(c.key)), c.code)
            << SDL_GetKeyName(c.key) << " (" << c.key << ")";
}

TEST(SDLKeyMappingTest, AControllersDirectionPadButtonsAreTheDirectionPadKeys)
{
    const struct
    {
        SDL_GameControllerButton button;
        int code;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 159}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 160},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 161},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 162},
        {SDL_CONTROLLER_BUTTON_A, 0},           {SDL_CONTROLLER_BUTTON_START, 0},
        {SDL_CONTROLLER_BUTTON_INVALID, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(SDLKeyMapping::keyCodeOfControllerButton(c.button)), c.code)
            << "button " << c.button;
}

} // namespace
} // namespace kite
