#pragma once

#include "tests/scene/DrawnSceneSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace kite::test {

// Copies the colour picker's sheet, which the build draws (tools/colour-picker-sheet), into the
// picture folder as "extensions/KTControlColourPickerSpriteSheet.plist" and ".png".
inline void installColourPickerSheet(const PictureFolder& pictures)
{
    const char* folder = std::getenv("KITE_COLOUR_PICKER_SHEET_DIR");
    ASSERT_NE(folder, nullptr) << "run through ctest, which names the sheet's folder";
    for (const char* extension : {".plist", ".png"})
    {
        const std::string name = std::string("KTControlColourPickerSpriteSheet") + extension;
        std::ifstream in(std::string(folder) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in.good()) << name;
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        pictures.writeText("extensions/" + name, bytes);
    }
}

} // namespace kite::test
