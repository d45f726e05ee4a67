/*
 * Names the words of material scripts as consecutive values from 0, which double as indices into
 * the spelling table.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kite {

// The keywords of material scripts, compared by exact, case-sensitive equality.
enum class PUMaterialKeyword : size_t
{
    TECHNIQUE,
    PASS,
    LIGHTING,
    AMBIENT,
    DIFFUSE,
    SPECULAR,
    EMISSIVE,
    SCENE_BLEND,
    DEPTH_CHECK,
    DEPTH_WRITE,
    TEXTURE_UNIT,
    TEXTURE,
    TEX_ADDRESS_MODE,
    ON,
    OFF,
    ADD,
    ALPHA_BLEND,
    COLOUR_BLEND,
    MODULATE,
    REPLACE,
    SRC_COLOUR,
    ONE,
    ZERO,
    DEST_COLOUR,
    REPEAT,
    CLAMP,
    MIRROR,
};

// Must equal the number of enumerators; MIRROR, the last, has value 26. A new keyword changes
// enum, table and count together.
constexpr size_t PU_MATERIAL_KEYWORD_COUNT = 27;

const std::array<std::string, PU_MATERIAL_KEYWORD_COUNT>& puMaterialKeywordTable();
const std::string& puMaterialKeyword(PUMaterialKeyword keyword);

} // namespace kite
