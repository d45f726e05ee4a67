/*
 * Turns SDL key symbols and controller buttons into engine key codes, keeping no state between
 * calls beyond one constant table. SDLWindowView calls it for presses and releases alike, so both
 * ends of a keystroke carry the same code. KEY_NONE is the answer for anything unmapped, and the
 * window view then sends no key event. Typed text does not pass through here; it reaches the text
 * input from SDL's own text events.
 */
#include "kite/platform/linux/SDLKeyMapping.h"

#include <SDL_gamecontroller.h>

#include <unordered_map>

namespace kite {

// Tries the letters, then the rest of printable ASCII, then the table. The letters must come
// first, since the wider range holds them too and would return them in lower case: 'q' is 113, and
// 113 - 97 + 65 gives 81, 'Q'.
EventKeyboard::KeyCode SDLKeyMapping::keyCodeOf(SDL_Keycode key)
{
    using Code = EventKeyboard::KeyCode;
    // SDL names a printable key by the character it types without shift.
    if (key >= 'a' && key <= 'z')
        return static_cast<Code>(key - 'a' + 'A');
    // Covers 32 to 126. Keypad keys have SDL symbols far above this, so keypad 1 is not taken for
    // '1' and reaches the table.
    if (key >= ' ' && key <= '~')
        return static_cast<Code>(key);
    // Built once, on the first call that gets this far. Several symbols may share a code, but a
    // symbol listed twice would keep only one of its entries.
    static const std::unordered_map<SDL_Keycode, Code> others = {
        {SDLK_ESCAPE, Code::KEY_BACK},
        {SDLK_AC_BACK, Code::KEY_BACK},
        {SDLK_APPLICATION, Code::KEY_MENU},
        {SDLK_MENU, Code::KEY_MENU},
        {SDLK_BACKSPACE, Code::KEY_BACKSPACE},
        {SDLK_TAB, Code::KEY_TAB},
        {SDLK_RETURN, Code::KEY_ENTER},
        {SDLK_DELETE, Code::KEY_DELETE},
        {SDLK_PAUSE, Code::KEY_PAUSE},
        {SDLK_SCROLLLOCK, Code::KEY_SCROLL_LOCK},
        {SDLK_PRINTSCREEN, Code::KEY_PRINT},
        {SDLK_SYSREQ, Code::KEY_SYSREQ},
        {SDLK_CAPSLOCK, Code::KEY_CAPS_LOCK},
        {SDLK_NUMLOCKCLEAR, Code::KEY_NUM_LOCK},
        {SDLK_LSHIFT, Code::KEY_LEFT_SHIFT},
        {SDLK_RSHIFT, Code::KEY_RIGHT_SHIFT},
        {SDLK_LCTRL, Code::KEY_LEFT_CTRL},
        {SDLK_RCTRL, Code::KEY_RIGHT_CTRL},
        {SDLK_LALT, Code::KEY_LEFT_ALT},
        {SDLK_RALT, Code::KEY_RIGHT_ALT},
        {SDLK_LGUI, Code::KEY_HYPER},
        {SDLK_RGUI, Code::KEY_HYPER},
        {SDLK_INSERT, Code::KEY_INSERT},
        {SDLK_HOME, Code::KEY_HOME},
        {SDLK_PAGEUP, Code::KEY_PG_UP},
        {SDLK_END, Code::KEY_END},
        {SDLK_PAGEDOWN, Code::KEY_PG_DOWN},
        {SDLK_LEFT, Code::KEY_LEFT_ARROW},
        {SDLK_RIGHT, Code::KEY_RIGHT_ARROW},
        {SDLK_UP, Code::KEY_UP_ARROW},
        {SDLK_DOWN, Code::KEY_DOWN_ARROW},
        {SDLK_AC_SEARCH, Code::KEY_SEARCH},
        {SDLK_AUDIOPLAY, Code::KEY_PLAY},
        {SDLK_F1, Code::KEY_F1},
        {SDLK_F2, Code::KEY_F2},
        {SDLK_F3, Code::KEY_F3},
        {SDLK_F4, Code::KEY_F4},
        {SDLK_F5, Code::KEY_F5},
        {SDLK_F6, Code::KEY_F6},
        {SDLK_F7, Code::KEY_F7},
        {SDLK_F8, Code::KEY_F8},
        {SDLK_F9, Code::KEY_F9},
        {SDLK_F10, Code::KEY_F10},
        {SDLK_F11, Code::KEY_F11},
        {SDLK_F12, Code::KEY_F12},
        {SDLK_KP_0, Code::KEY_KP_0},
        {SDLK_KP_1, Code::KEY_KP_1},
        {SDLK_KP_2, Code::KEY_KP_2},
        {SDLK_KP_3, Code::KEY_KP_3},
        {SDLK_KP_4, Code::KEY_KP_4},
        {SDLK_KP_5, Code::KEY_KP_5},
        {SDLK_KP_6, Code::KEY_KP_6},
        {SDLK_KP_7, Code::KEY_KP_7},
        {SDLK_KP_8, Code::KEY_KP_8},
        {SDLK_KP_9, Code::KEY_KP_9},
        {SDLK_KP_PLUS, Code::KEY_KP_PLUS},
        {SDLK_KP_MINUS, Code::KEY_KP_MINUS},
        {SDLK_KP_MULTIPLY, Code::KEY_KP_MULTIPLY},
        {SDLK_KP_DIVIDE, Code::KEY_KP_DIVIDE},
        {SDLK_KP_ENTER, Code::KEY_KP_ENTER},
        {SDLK_KP_PERIOD, Code::KEY_KP_DECIMAL},
        {SDLK_KP_EQUALS, Code::KEY_KP_EQUAL},
    };
    const auto found = others.find(key);
    return found == others.end() ? Code::KEY_NONE : found->second;
}

EventKeyboard::KeyCode SDLKeyMapping::keyCodeOfControllerButton(int button)
{
    switch (button)
    {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return EventKeyboard::KeyCode::KEY_DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return EventKeyboard::KeyCode::KEY_DPAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return EventKeyboard::KeyCode::KEY_DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return EventKeyboard::KeyCode::KEY_DPAD_DOWN;
    default:
        // Face and shoulder buttons end here, as does SDL's invalid button, -1.
        return EventKeyboard::KeyCode::KEY_NONE;
    }
}

} // namespace kite
