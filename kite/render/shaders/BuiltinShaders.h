#pragma once

#include <string>

// Sources of the engine's built-in programs, each stored once. GLProgram puts its precision line and
// the built-in uniform block in front of every one; the lit sources also need the light-count macros
// of GLProgramCache::getShaderMacrosForLight in front.
namespace kite {
namespace shaders {

// Vertex stages.
extern const std::string positionTextureColorVert; // MVP, colour and texture coordinate
extern const std::string
    positionTextureColorNoMVPVert; // projection only, colour and texture coordinate
extern const std::string positionColorVert;
extern const std::string positionColorTexAsPointsizeVert;
extern const std::string positionTextureVert;
extern const std::string positionUColorVert;
extern const std::string positionLengthTextureColorVert;
extern const std::string position3DVert;
extern const std::string skinPosition3DVert;
extern const std::string particle3DVert;
extern const std::string positionNormal3DVert;
extern const std::string skinPositionNormal3DVert;

// Fragment stages.
extern const std::string positionColorFrag;
extern const std::string positionTextureColorFrag;
extern const std::string positionTextureColorAlphaTestFrag;
extern const std::string positionTextureFrag;
extern const std::string positionTextureUColorFrag;
extern const std::string positionTextureA8ColorFrag;
extern const std::string positionLengthTextureColorFrag;
extern const std::string labelDistanceFieldNormalFrag;
extern const std::string labelDistanceFieldGlowFrag;
extern const std::string labelNormalFrag;
extern const std::string labelOutlineFrag;
extern const std::string colorFrag3D;
extern const std::string colorTextureFrag3D;
extern const std::string colorNormalFrag3D;
extern const std::string colorNormalTextureFrag3D;
extern const std::string particleTextureFrag3D;
extern const std::string particleColorFrag3D;

} // namespace shaders
} // namespace kite
