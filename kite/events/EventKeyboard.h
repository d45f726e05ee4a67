#pragma once

#include "kite/events/Event.h"

#include <cstdint>

namespace kite {

// A key going down or coming up: from a desktop window's keyboard (a held key repeats its press), or
// made by a script.
class EventKeyboard : public Event
{
public:
    // One numbering for the whole engine, shared with the scripts. Printable keys take the code of
    // their ASCII character (letters the upper-case one), so scripts can compare with string.byte.
    // Some codes are fixed because layers and widgets compare against them: 7 back and 18 menu
    // (a layer's keypad handler names them "backClicked" and "menuClicked"), 158 to 162 the
    // direction pad (focus navigation).
    enum class KeyCode : std::int32_t
    {
        KEY_NONE = 0,

        KEY_PAUSE = 1,
        KEY_SCROLL_LOCK = 2,
        KEY_PRINT = 3,
        KEY_SYSREQ = 4,
        KEY_BREAK = 5,
        KEY_ESCAPE = 6,
        KEY_BACK = 7,
        KEY_BACKSPACE = 8,
        KEY_TAB = 9,
        KEY_BACK_TAB = 10,
        KEY_CAPS_LOCK = 11,
        KEY_LEFT_ALT = 12,
        KEY_ENTER = 13,
        KEY_LEFT_SHIFT = 14,
        KEY_RIGHT_SHIFT = 15,
        KEY_LEFT_CTRL = 16,
        KEY_RIGHT_CTRL = 17,
        KEY_MENU = 18,
        KEY_RIGHT_ALT = 19,
        KEY_HYPER = 20,
        KEY_INSERT = 21,
        KEY_HOME = 22,
        KEY_PG_UP = 23,
        KEY_END = 24,
        KEY_PG_DOWN = 25,
        KEY_LEFT_ARROW = 26,
        KEY_RIGHT_ARROW = 27,
        KEY_UP_ARROW = 28,
        KEY_DOWN_ARROW = 29,
        KEY_NUM_LOCK = 30,
        KEY_SEARCH = 31,

        KEY_SPACE = 32,
        KEY_EXCLAM = 33,
        KEY_QUOTE = 34,
        KEY_NUMBER = 35,
        KEY_DOLLAR = 36,
        KEY_PERCENT = 37,
        KEY_AMPERSAND = 38,
        KEY_APOSTROPHE = 39,
        KEY_LEFT_PARENTHESIS = 40,
        KEY_RIGHT_PARENTHESIS = 41,
        KEY_ASTERISK = 42,
        KEY_PLUS = 43,
        KEY_COMMA = 44,
        KEY_MINUS = 45,
        KEY_PERIOD = 46,
        KEY_SLASH = 47,
        KEY_0 = 48,
        KEY_1 = 49,
        KEY_2 = 50,
        KEY_3 = 51,
        KEY_4 = 52,
        KEY_5 = 53,
        KEY_6 = 54,
        KEY_7 = 55,
        KEY_8 = 56,
        KEY_9 = 57,
        KEY_COLON = 58,
        KEY_SEMICOLON = 59,
        KEY_LESS_THAN = 60,
        KEY_EQUAL = 61,
        KEY_GREATER_THAN = 62,
        KEY_QUESTION = 63,
        KEY_AT = 64,
        KEY_A = 65,
        KEY_B = 66,
        KEY_C = 67,
        KEY_D = 68,
        KEY_E = 69,
        KEY_F = 70,
        KEY_G = 71,
        KEY_H = 72,
        KEY_I = 73,
        KEY_J = 74,
        KEY_K = 75,
        KEY_L = 76,
        KEY_M = 77,
        KEY_N = 78,
        KEY_O = 79,
        KEY_P = 80,
        KEY_Q = 81,
        KEY_R = 82,
        KEY_S = 83,
        KEY_T = 84,
        KEY_U = 85,
        KEY_V = 86,
        KEY_W = 87,
        KEY_X = 88,
        KEY_Y = 89,
        KEY_Z = 90,
        KEY_LEFT_BRACKET = 91,
        KEY_BACK_SLASH = 92,
        KEY_RIGHT_BRACKET = 93,
        KEY_CARET = 94,
        KEY_UNDERSCORE = 95,
        KEY_GRAVE = 96,
        KEY_LEFT_BRACE = 123,
        KEY_BAR = 124,
        KEY_RIGHT_BRACE = 125,
        KEY_TILDE = 126,
        KEY_DELETE = 127,

        KEY_F1 = 128,
        KEY_F2 = 129,
        KEY_F3 = 130,
        KEY_F4 = 131,
        KEY_F5 = 132,
        KEY_F6 = 133,
        KEY_F7 = 134,
        KEY_F8 = 135,
        KEY_F9 = 136,
        KEY_F10 = 137,
        KEY_F11 = 138,
        KEY_F12 = 139,

        KEY_KP_0 = 140,
        KEY_KP_1 = 141,
        KEY_KP_2 = 142,
        KEY_KP_3 = 143,
        KEY_KP_4 = 144,
        KEY_KP_5 = 145,
        KEY_KP_6 = 146,
        KEY_KP_7 = 147,
        KEY_KP_8 = 148,
        KEY_KP_9 = 149,
        KEY_KP_PLUS = 150,
        KEY_KP_MINUS = 151,
        KEY_KP_MULTIPLY = 152,
        KEY_KP_DIVIDE = 153,
        KEY_KP_ENTER = 154,
        KEY_KP_DECIMAL = 155,
        KEY_KP_EQUAL = 156,

        KEY_PLAY = 157,
        KEY_DPAD_CENTER = 158,
        KEY_DPAD_LEFT = 159,
        KEY_DPAD_RIGHT = 160,
        KEY_DPAD_UP = 161,
        KEY_DPAD_DOWN = 162,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD)
        , _keyCode(keyCode)
        , _isPressed(isPressed)
    {
    }

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _isPressed; }

private:
    KeyCode _keyCode;
    bool _isPressed;
};

} // namespace kite
