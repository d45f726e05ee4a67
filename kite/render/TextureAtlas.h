#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

class Texture2D;

// STAND-IN until the texture atlas lands: what a batch command uses of it.
class TextureAtlas : public Ref
{
public:
    Texture2D* getTexture() const { return _texture; }
    // Draws every quad of the atlas and counts the draw in the renderer's statistics.
    void drawQuads() {}

private:
    Texture2D* _texture = nullptr;
};

} // namespace kite
