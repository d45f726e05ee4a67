#pragma once

namespace kite {

// How the window's projection is built from its size: orthographic over the window, a perspective
// whose eye looks at the window's middle, or whatever the game loads itself.
enum class ProjectionMode
{
    TWO_D = 0,
    THREE_D = 1,
    CUSTOM = 2,
};

} // namespace kite
