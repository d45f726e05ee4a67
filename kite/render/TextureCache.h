#pragma once

#include "kite/runtime/Ref.h"

#include <string>

namespace kite {

// Textures by file path, with loading on a worker thread.
class TextureCache : public Ref
{
public:
    TextureCache() = default;

    void waitForQuit() {}
    void removeUnusedTextures() {}
    std::string getCachedTextureInfo() const { return ""; }
};

} // namespace kite
