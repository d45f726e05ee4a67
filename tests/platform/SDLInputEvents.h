#pragma once

#include "kite/platform/linux/SDLWindowView.h"

#include <SDL.h>

#include <cstring>

namespace kite::test {

// Typed text as the window receives it from SDL.
inline SDL_Event textInputEvent(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return event;
}

inline SDL_Event keyDownEvent(SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

// Hands the event to the window's delivery, as a 64 x 48 view at scale 1 would.
inline void deliverToView(const SDL_Event& event)
{
    SDLWindowView::deliverEvent(event, KTEAGLViewInput(), 1, 1, 64, 48);
}

} // namespace kite::test
