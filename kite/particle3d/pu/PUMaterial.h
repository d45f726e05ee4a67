#pragma once

#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec4.h"

#include <string>

namespace kite {

// The render settings a material script gives a particle effect's technique and renderer. Every
// technique, pass and texture unit of one material writes into this one record.
class PUMaterial : public Ref
{
public:
    PUMaterial() = default;

    // The material file the material came from, and its name there.
    std::string fileName;
    std::string name;
    bool isEnabledLight = true;
    Vec4 ambientColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 diffuseColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 specularColor;
    Vec4 emissiveColor;
    float shininess = 0.0f;
    BlendFunc blendFunc = BlendFunc::DISABLE;
    bool depthTest = true;
    bool depthWrite = true;
    // A file name the renderer resolves.
    std::string textureFile;
    uint32_t wrapMode = GL_CLAMP_TO_EDGE;
};

} // namespace kite
