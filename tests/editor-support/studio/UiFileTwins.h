#pragma once

#include "kite/editor-support/studio/GUIReader.h"
#include "kite/ui/Widget.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/CsbWriter.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kite::test {

// One widget of a UI file's tree, in JSON.
inline std::string uiPanel(const std::string& options, const std::string& children = "",
                           const std::string& className = "Panel")
{
    return "{\"classname\":\"" + className + "\",\"options\":{" + options + "},\"children\":["
           + children + "]}";
}

// A UI file of a current version around a widget tree, with a 64 x 48 design size.
inline std::string uiFile(const std::string& tree, const std::string& extra = "")
{
    return "{\"version\":\"1.6.0.0\",\"designWidth\":64,\"designHeight\":48," + extra
           + "\"widgetTree\":" + tree + "}";
}

// The binary twin's name of a ".json" UI file: ".csb" in its place.
inline std::string binaryTwinName(const std::string& jsonName)
{
    return jsonName.substr(0, jsonName.size() - 5) + ".csb";
}

// Writes a JSON UI file into the folder and its binary twin beside it.
inline void writeUiFileAndTwin(const PictureFolder& folder, const std::string& jsonName,
                               const std::string& json)
{
    folder.writeText(jsonName, json);
    std::vector<char> bytes;
    ASSERT_TRUE(CsbWriter::write(json, CsbWriter::Body::Stored, bytes));
    folder.writeText(binaryTwinName(jsonName), std::string(bytes.begin(), bytes.end()));
}

// A bitmap font "<name>.fnt" on a 32 x 32 picture "<name>.png" of the colour, whose "h" and "i"
// are 10 x 20 blocks.
inline void writePixelFont(const PictureFolder& folder, const std::string& name,
                           std::uint32_t colour = 0xFFFFFFFFu)
{
    folder.writeSolidPng(name + ".png", 32, 32, colour);
    std::string characters;
    for (const char* id : {"104", "105"})
        characters += std::string("char id=") + id
                      + " x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10 page=0\n";
    folder.writeText(name + ".fnt", "info face=\"Pixel\" size=20\n"
                                    "common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1\n"
                                    "page id=0 file=\""
                                        + name + ".png\"\nchars count=2\n" + characters);
}

// UI files loaded by a fresh GUI reader and drawn on the 64 x 48 view, with a stencil for
// clipping panels.
class UiFileFrameFixture : public Scale9Fixture
{
protected:
    void SetUp() override
    {
        Scale9Fixture::SetUp();
        studio::GUIReader::destroyInstance();
        ASSERT_NE(studio::GUIReader::getInstance(), nullptr);
    }
    void TearDown() override
    {
        studio::GUIReader::destroyInstance();
        Scale9Fixture::TearDown();
    }

    // The file's JSON form, or its binary twin.
    static ui::Widget* loadUiFile(const std::string& jsonName, bool binary)
    {
        studio::GUIReader* reader = studio::GUIReader::getInstance();
        return binary ? reader->widgetFromBinaryFile(binaryTwinName(jsonName).c_str())
                      : reader->widgetFromJsonFile(jsonName.c_str());
    }
};

} // namespace kite::test
