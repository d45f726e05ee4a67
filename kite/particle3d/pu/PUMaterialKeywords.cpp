/*
 * Turns a keyword's enum value into its script spelling by using the value as an index into one
 * table.
 */
#include "kite/particle3d/pu/PUMaterialKeywords.h"

namespace kite {

const std::array<std::string, PU_MATERIAL_KEYWORD_COUNT>& puMaterialKeywordTable()
{
    // The order must match the enum: TEXTURE_UNIT has value 10 and finds "texture_unit" at index
    // 10. A string left out would shift those after it.
    static const std::array<std::string, PU_MATERIAL_KEYWORD_COUNT> table = {
        "technique",        "pass",         "lighting",     "ambient",
        "diffuse",          "specular",     "emissive",     "scene_blend",
        "depth_check",      "depth_write",  "texture_unit", "texture",
        "tex_address_mode", "on",           "off",          "add",
        "alpha_blend",      "colour_blend", "modulate",     "replace",
        "src_colour",       "one",          "zero",         "dest_colour",
        "repeat",           "clamp",        "mirror",
    };
    return table;
}

const std::string& puMaterialKeyword(PUMaterialKeyword keyword)
{
    return puMaterialKeywordTable()[static_cast<size_t>(keyword)];
}

} // namespace kite
