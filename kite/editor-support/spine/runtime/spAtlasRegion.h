#pragma once

#include <string>

namespace spine {

struct spAtlasPage;

// A named rectangle of an atlas page. A trimmed region keeps the size of the picture before its
// transparent border was cut (originalWidth, originalHeight) and where the kept part sat inside it
// (offsetX, offsetY from the bottom left). A rotated region lies in the page turned a quarter turn
// clockwise, so it covers height x width pixels there.
struct spAtlasRegion
{
    std::string name;
    const spAtlasPage* page = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Texture coordinates of the covered rectangle's top left (u, v) and bottom right (u2, v2).
    float u = 0;
    float v = 0;
    float u2 = 0;
    float v2 = 0;
    int offsetX = 0;
    int offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    int index = -1;
    bool rotate = false;
};

} // namespace spine
