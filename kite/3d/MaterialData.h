#pragma once

#include "kite/3d/TextureData.h"
#include "kite/runtime/Vec4.h"

#include <optional>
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
    // The colour (red, green, blue, opacity) of a part the material gives no diffuse texture, when
    // the file stores one: a ".mtl" "Kd", a ".k3b" material's diffuse colour and opacity, a
    // ".k3t" material's "diffuse" and "opacity".
    std::optional<Vec4> color;
};

} // namespace kite
