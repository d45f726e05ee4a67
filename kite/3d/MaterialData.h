#pragma once

#include "kite/3d/TextureData.h"

#include <string>
#include <vector>

namespace kite {

// One material of a model: its textures by value.
class MaterialData
{
public:
    // The first texture of that usage, or null.
    const TextureData* getTextureData(TextureUsage type) const
    {
        for (const TextureData& texture : textures)
        {
            if (texture.type == type)
                return &texture;
        }
        return nullptr;
    }

    std::vector<TextureData> textures;
    std::string id;
};

} // namespace kite
