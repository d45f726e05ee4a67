#pragma once

namespace kite {
class GLProgramState;
}

namespace kite::ui {

// The program that draws a texture in grey (its luminance in red, green and blue, its own alpha),
// which widgets use for disabled images. Built once per program cache and shared, so every grey
// image draws with the same program state.
class GrayscaleProgram
{
public:
    static GLProgramState* getProgramState();
};

} // namespace kite::ui
