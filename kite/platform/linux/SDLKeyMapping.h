#pragma once

#include "kite/events/EventKeyboard.h"

#include <SDL_keycode.h>

namespace kite {

// Which engine key code an SDL key symbol stands for. Printable keys take their ASCII code (letters
// the upper-case one, whatever the shift state); Escape is the back key, as a phone's back button,
// and the context-menu key the menu key.
class SDLKeyMapping
{
public:
    // KEY_NONE for a key the engine has no code for.
    static EventKeyboard::KeyCode keyCodeOf(SDL_Keycode key);
    // A game controller's direction-pad button (an SDL_GameControllerButton) stands for the
    // direction-pad key of the same direction; KEY_NONE for the other buttons.
    static EventKeyboard::KeyCode keyCodeOfControllerButton(int button);
};

} // namespace kite
