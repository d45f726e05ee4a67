#pragma once

#include <string>

namespace spine {

// One texture page of an atlas: its image file and size in pixels.
struct spAtlasPage
{
    std::string name;
    int width = 0;
    int height = 0;
    // The engine's texture of the page (a kite::Texture2D), or null when its image did not load.
    void* rendererObject = nullptr;
};

} // namespace spine
