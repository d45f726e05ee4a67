#pragma once

#include "kite/runtime/Data.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kite {

struct FontDefinition;

// System-font text on Linux, in place of the platform text drawing other systems have:
// fontconfig finds the face, FreeType lays the text out and draws it.
class DeviceText
{
public:
    // One rendered text: premultiplied RGBA, 4 bytes a pixel, rows top first.
    struct Bitmap
    {
        Data pixels;
        int width = 0;
        int height = 0;
    };

    // The family a font name stands for: its last path component without the extension
    // ("fonts/Marker Felt.ttf" is "Marker Felt").
    static std::string familyForFontName(const std::string& fontName);

    // The face file of the family a font name stands for, or of the default face (DejaVu Sans)
    // when the system has no such family; empty when there is no face at all. Each family is
    // looked up once and remembered, up to the ceiling below.
    static std::string findFontFile(const std::string& fontName);

    static constexpr size_t kDefaultRememberedFamilies = 256;
    // How many families' face files are remembered; past it, a new family is looked up each time
    // it is drawn (said once in the log). Setting it forgets what was remembered.
    static void setMaxRememberedFamilies(size_t ceiling);
    // How many times a face was looked up through fontconfig since the program started.
    static uint64_t fontLookups();

    // Lays the text out in the definition's font, size and dimensions and draws it, placed by the
    // alignment code (high nibble vertical: 1 top, 3 centre, else bottom; low nibble horizontal:
    // 2 right, 3 centre, else left). False, with a logged reason, for text that is not UTF-8,
    // a font size below 1, no face, or a bitmap that would be empty or too large.
    static bool render(const std::string& utf8, const FontDefinition& definition, int alignment,
                       Bitmap& out);
};

} // namespace kite
