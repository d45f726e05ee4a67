/*
 * Writes one UI file of the early format, after the cell picture and bitmap font it refers to, and
 * returns its file name for the caller to load. The tree it describes is compared elsewhere with a
 * complete text dump, so a change to a name, number or the order of children here needs the same
 * change there.
 */
#pragma once

#include "tests/editor-support/studio/UiFileTwins.h"
#include "tests/scene/DrawnSceneSupport.h"

#include <cstdint>
#include <string>

namespace kite::test {

// A file of the early editor (no "version") with one widget of each text kind, a text button and
// a drag panel of three panels, written with the pictures and bitmap font it names.
inline const char* writeLegacyTextsAndViews(const PictureFolder& folder)
{
    const std::uint32_t white = 0xFFFFFFFFu;
    // The 40 x 8 picture holds ten cells of 4 x 8, counted from the character 0. The atlas text 12
    // takes two of them and so measures 8 x 8.
    folder.writeSolidPng("legacy-cells.png", 40, 8, white);
    writePixelFont(folder, "legacy-font");
    // The same text is used three times below, so the three cells share one name and a search by
    // name cannot tell them apart.
    const std::string panel = uiPanel("\"name\":\"cell\",\"width\":10,\"height\":10");
    const std::string children =
        uiPanel("\"name\":\"TextButton\",\"x\":4,\"y\":40,\"text\":\"Go\",\"fontSize\":8", "",
                "TextButton")
        + ","
        + uiPanel("\"name\":\"label\",\"x\":10,\"y\":30,\"text\":\"Hi\",\"fontSize\":10,"
                  "\"hAlignment\":1",
                  "", "Label")
        + ","
        + uiPanel("\"name\":\"atlas\",\"x\":20,\"y\":30,\"stringValue\":\"12\","
                  "\"charMapFile\":\"legacy-cells.png\",\"itemWidth\":4,\"itemHeight\":8,"
                  "\"startCharMap\":\"0\"",
                  "", "LabelAtlas")
        + ","
        + uiPanel("\"name\":\"bmfont\",\"x\":30,\"y\":30,\"fileName\":\"legacy-font.fnt\","
                  "\"text\":\"hi\"",
                  "", "LabelBMFont")
        + ","
        + uiPanel("\"name\":\"field\",\"x\":50,\"y\":30,\"text\":\"ab\",\"placeHolder\":\"type\","
                  "\"maxLengthEnable\":true,\"maxLength\":4,\"passwordEnable\":true",
                  "", "TextField")
        + ","
        + uiPanel("\"name\":\"DragPanel\",\"width\":20,\"height\":20,\"innerWidth\":60,"
                  "\"innerHeight\":20,\"direction\":2,\"bounceEnable\":true",
                  panel + "," + panel + "," + panel, "DragPanel");
    folder.writeText("legacy.json",
                     "{\"designWidth\":64,\"designHeight\":48,\"widgetTree\":"
                         + uiPanel("\"name\":\"root\",\"width\":64,\"height\":48", children) + "}");
    // A string literal lives as long as the program, so the returned pointer stays valid after the
    // call.
    return "legacy.json";
}

} // namespace kite::test
