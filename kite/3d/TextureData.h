#pragma once

#include "kite/3d/TextureUsage.h"

#include <cstdint>
#include <string>

namespace kite {

// One texture of a model material.
struct TextureData
{
    std::string id;
    // The model's folder followed by the stored name; "" when the stored name is empty.
    std::string filename;
    TextureUsage type = TextureUsage::Unknown;
    // GL wrap modes along U and V; 0 for a mode name the loaders do not know.
    uint32_t wrapS = 0;
    uint32_t wrapT = 0;
};

} // namespace kite
