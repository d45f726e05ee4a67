#pragma once

namespace kite {

// What a texture of a model material is for.
enum class TextureUsage
{
    Unknown = 0,
    None = 1,
    Diffuse = 2,
    Emissive = 3,
    Ambient = 4,
    Specular = 5,
    Shininess = 6,
    Normal = 7,
    Bump = 8,
    Transparency = 9,
    Reflection = 10,
};

} // namespace kite
