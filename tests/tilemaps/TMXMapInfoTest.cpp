/*
 * Parses maps from XML strings and from files written to test folders, then checks the records the
 * parser leaves: layers, tilesets, object groups and properties. Several tests keep their cases in
 * a table that pairs a piece of XML with a check or with the text expected in the log, and one
 * loop runs the table. Accepted maps are compared value by value, while refused maps must give
 * null and log a reason. Further tests compare the tile data formats, the paths of images and the
 * number of times a shared tileset file is opened.
 */
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/tilemaps/TMXMapInfo.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/FileAccessWatch.h"
#include "tests/support/LogCapture.h"
#include "tests/tilemaps/TileMapFixtures.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kite {
namespace {

using test::layerData;
using test::LayerFormat;
using test::layerXml;
using test::mapXml;
using test::SceneWithoutDirector;

using TMXMapInfoTest = SceneWithoutDirector;

// Copies a layer's tiles so that they can be compared as a whole. The record holds a bare pointer
// with no length, so the count comes from the layer's size, and the tiles must have been read.
std::vector<uint32_t> layerGids(const TMXMapInfo* info, size_t layer)
{
    const TMXLayerInfo* record = info->getLayers().at(ssize_t(layer));
    const size_t cells = size_t(record->_layerSize.width * record->_layerSize.height);
    return std::vector<uint32_t>(record->_tiles, record->_tiles + cells);
}

std::string orthogonal(const std::string& body)
{
    return mapXml("orthogonal", 2, 2, 32, 32, body);
}

const std::string kLayer2x2 = layerXml("ground", 2, 2, {1, 2, 0, 3});

TEST_F(TMXMapInfoTest, ReadsWhatTheMapFileSays)
{
    struct Case
    {
        const char* name;
        std::string xml;
        // Runs only on a map that loaded. An ASSERT inside it leaves the check alone, and the next
        // case still runs.
        std::function<void(TMXMapInfo*)> check;
    };
    // The XML tile case with 2147483651 stores 2^31 + 3, where 2^31 is the horizontal flip flag. A
    // signed 32-bit integer ends at 2147483647, so reading the number as signed would lose the
    // flag or the GID.
    const std::vector<Case> cases = {
        {"a capitalised orientation keeps the earlier one", mapXml("isometric", 2, 2, 32, 32, ""),
         [](TMXMapInfo* info) {
             // Calls the parser's element handler directly, with names and values in turn and a
             // null pointer to end them. The temporary vector lives until the call returns, so its
             // data stays valid. Since "Orthogonal" is not a known spelling, the isometric
             // orientation of the loaded map remains.
             info->startElement(nullptr, "map",
                                std::vector<const char*>{"orientation", "Orthogonal", "width", "2",
                                                         "height", "2", "tilewidth", "8",
                                                         "tileheight", "8", nullptr}
                                    .data());
             EXPECT_EQ(info->getOrientation(), TMXOrientationIsometric);
         }},
        {"visibility and opacity",
         orthogonal(layerXml("a", 2, 2, {1, 1, 1, 1}, LayerFormat::Base64, " visible=\"0\"")
                    + layerXml("b", 2, 2, {1, 1, 1, 1}, LayerFormat::Base64, " visible=\"false\"")
                    + layerXml("c", 2, 2, {1, 1, 1, 1}, LayerFormat::Base64,
                               " visible=\"no\" opacity=\"0.5\"")
                    + kLayer2x2),
         [](TMXMapInfo* info) {
             // Of the values tried, "0" and "false" hide a layer, while "no" and a missing
             // attribute leave it visible. Opacity 0.5 gives 0.5 * 255 = 127.5, cut to 127, and a
             // missing one gives 255.
             const auto& layers = info->getLayers();
             EXPECT_FALSE(layers.at(0)->_visible);
             EXPECT_FALSE(layers.at(1)->_visible);
             EXPECT_TRUE(layers.at(2)->_visible);
             EXPECT_TRUE(layers.at(3)->_visible);
             EXPECT_EQ(layers.at(2)->_opacity, 127);
             EXPECT_EQ(layers.at(3)->_opacity, 255);
         }},
        {"an object's lower-left corner from the map's bottom",
         mapXml("orthogonal", 10, 10, 32, 32,
                "<objectgroup name=\"plain\"><object name=\"door\" x=\"64\" y=\"96\" "
                "height=\"32\" width=\"16\"/></objectgroup>"),
         [](TMXMapInfo* info) {
             // The file measures y down from the map's top to the object's upper edge. The map is
             // 10 * 32 = 320 high, so the lower edge is 320 - 96 - 32 = 192 from the bottom. A
             // type that was not written is still present as a null value, and an unknown name
             // gives an empty map.
             const ValueMap door = info->getObjectGroups().at(0)->getObject("door");
             EXPECT_EQ(door.at("x").asFloat(), 64);
             EXPECT_EQ(door.at("y").asFloat(), 192);
             EXPECT_EQ(door.at("width").asFloat(), 16);
             EXPECT_TRUE(door.at("type").isNull());
             EXPECT_TRUE(info->getObjectGroups().at(0)->getObject("gate").empty());
         }},
        {"group offsets and polygon points",
         mapXml("orthogonal", 10, 10, 32, 16,
                "<objectgroup name=\"moved\" x=\"1\" y=\"2\"><object name=\"fence\">"
                "<polygon points=\"10,5 7\"/><polyline points=\"\"/></object></objectgroup>"),
         [](TMXMapInfo* info) {
             const TMXObjectGroup* moved = info->getObjectGroups().at(0);
             // The group's offset is written in tiles: 1 * 32 across and 2 * 16 down.
             EXPECT_EQ(moved->getPositionOffset(), Vec2(32, 32));
             const ValueMap fence = moved->getObject("fence");
             const ValueVector& points = fence.at("points").asValueVector();
             ASSERT_EQ(points.size(), 2u);
             // The group's offset is added to each point: 10 + 32 = 42 and 5 + 32 = 37. The second
             // point, "7", has no comma and so keeps an x but no y.
             EXPECT_EQ(points[0].asValueMap().at("x").asInt(), 42);
             EXPECT_EQ(points[0].asValueMap().at("y").asInt(), 37);
             EXPECT_EQ(points[1].asValueMap().count("x"), 1u);
             EXPECT_EQ(points[1].asValueMap().count("y"), 0u);
             EXPECT_EQ(fence.count("polylinePoints"), 0u);
         }},
        {"the earliest property wins on a layer, the last on an object",
         orthogonal(
             layerXml("a", 2, 2, {1, 1, 1, 1})
             + "<layer name=\"b\" width=\"2\" height=\"2\"><properties>"
               "<property name=\"p\" value=\"first\"/><property name=\"p\" value=\"second\"/>"
               "</properties>"
             + layerData({1, 1, 1, 1}, LayerFormat::Base64)
             + "</layer>"
               "<objectgroup name=\"g\"><object name=\"o\"><properties>"
               "<property name=\"p\" value=\"first\"/><property name=\"p\" value=\"second\"/>"
               "</properties></object><properties><property name=\"late\" value=\"x\"/>"
               "</properties></objectgroup>"),
         [](TMXMapInfo* info) {
             EXPECT_EQ(info->getLayers().at(1)->getProperties().at("p").asString(), "first");
             const TMXObjectGroup* group = info->getObjectGroups().at(0);
             EXPECT_EQ(group->getObject("o").at("p").asString(), "second");
             // The object's end closed the group's properties.
             EXPECT_TRUE(group->getProperty("late").isNull());
         }},
        {"a property written inside a tileset goes where the last parent points",
         orthogonal("<properties><property name=\"mapwide\" value=\"1\"/></properties>"
                    "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\">"
                    "<property name=\"loose\" value=\"map\"/><tile id=\"2\"><properties>"
                    "<property name=\"kind\" value=\"rock\"/></properties></tile></tileset>"
                    "<tileset firstgid=\"20\" tilewidth=\"8\" tileheight=\"8\">"
                    "<property name=\"stray\" value=\"tile\"/><tile><properties/></tile>"
                    "</tileset>"),
         [](TMXMapInfo* info) {
             EXPECT_EQ(info->getProperties().at("loose").asString(), "map");
             EXPECT_EQ(info->getTileProperties().at(3).asValueMap().at("kind").asString(), "rock");
             // "stray" comes before any tile of the second tileset, so the parent is still tile id
             // 2 of the first one, GID 1 + 2 = 3, and the value joins "kind".
             EXPECT_EQ(info->getTileProperties().at(3).asValueMap().at("stray").asString(), "tile");
             // A tile without "id" is the tileset's first.
             EXPECT_TRUE(info->getTileProperties().at(20).asValueMap().empty());
         }},
        {"3 x 2 XML tiles given as 7 keep the first 6",
         mapXml("orthogonal", 3, 2, 8, 8,
                layerXml("x", 3, 2, {1, 2, 3, 4, 5, 6, 7}, LayerFormat::XmlTiles)),
         [](TMXMapInfo* info) {
             // The layer has room for 3 * 2 = 6 tiles, so the seventh has to be dropped and not
             // written past the end.
             EXPECT_EQ(layerGids(info, 0), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
         }},
        {"a base64 layer holds flipped GIDs",
         orthogonal("<layer name=\"b\" width=\"2\" height=\"2\"><data encoding=\"base64\">"
                    "AQAAAAIAAIAAAAAAAwAAAA==</data></layer>"),
         [](TMXMapInfo* info) {
             EXPECT_EQ(layerGids(info, 0),
                       (std::vector<uint32_t>{1, 2 | TMXTileHorizontalFlag, 0, 3}));
         }},
        {"an XML tile's GID is unsigned with its flags",
         orthogonal("<layer name=\"x\" width=\"2\" height=\"2\"><data>"
                    "<tile gid=\"2147483651\"/></data></layer>"),
         [](TMXMapInfo* info) { EXPECT_EQ(layerGids(info, 0)[0], 3 | TMXTileHorizontalFlag); }},
        {"each layer reads its own encoding",
         orthogonal(layerXml("z", 2, 2, {4, 4, 4, 4}, LayerFormat::Zlib) + kLayer2x2
                    + layerXml("x", 2, 2, {5, 0, 0, 5}, LayerFormat::XmlTiles)),
         [](TMXMapInfo* info) {
             // This layer follows a zlib one, so the reader must not go on inflating because an
             // earlier layer asked for it.
             EXPECT_EQ(layerGids(info, 1), (std::vector<uint32_t>{1, 2, 0, 3}));
             EXPECT_EQ(layerGids(info, 2), (std::vector<uint32_t>{5, 0, 0, 5}));
             // The map's attributes gather over its layers: base64 and zlib are still set although
             // the last layer was plain XML tiles.
             EXPECT_EQ(info->getLayerAttribs(),
                       TMXLayerAttribNone | TMXLayerAttribBase64 | TMXLayerAttribZlib);
         }},
        {"image layers and per-tile shapes are not the map's",
         orthogonal("<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image "
                    "source=\"tiles.png\"/>"
                    "<tile id=\"1\"><image source=\"one.png\"/><objectgroup draworder=\"index\">"
                    "<object x=\"1\" y=\"1\"/></objectgroup></tile></tileset>"
                    + kLayer2x2
                    + "<imagelayer name=\"sky\"><image source=\"../src/sky.png\"/>"
                      "</imagelayer><objectgroup name=\"own\"/>"),
         [](TMXMapInfo* info) {
             // Two more images follow the tileset's own, one inside a tile and one in an image
             // layer, and neither may replace its source.
             EXPECT_EQ(info->getTilesets().at(0)->_sourceImage, "tiles.png");
             ASSERT_EQ(info->getObjectGroups().size(), 1);
             EXPECT_EQ(info->getObjectGroups().at(0)->getGroupName(), "own");
         }},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.name);
        TMXMapInfo* info = TMXMapInfo::createWithXML(tested.xml, "");
        ASSERT_NE(info, nullptr);
        tested.check(info);
    }
}

// Staggered and hexagonal maps are drawn one way each: a map laid out another way still loads,
// and says how it will be drawn.
TEST_F(TMXMapInfoTest, OtherStaggeredLayoutsLoadAndSayHowTheyAreDrawn)
{
    struct Case
    {
        const char* attributes;
        const char* logged;
    };
    // Tiles are 8 wide, so a hexagon side of 4 is the half width that is drawn and logs nothing,
    // while 3 is not. A staggered map is silent with axis y and index odd.
    const std::vector<Case> cases = {
        {"orientation=\"hexagonal\" staggeraxis=\"x\" staggerindex=\"odd\" hexsidelength=\"4\"",
         ""},
        {"orientation=\"hexagonal\" staggeraxis=\"y\"",
         "TMXMapInfo: this hexagonal map is drawn with stagger axis x, stagger index odd and a "
         "side "
         "of half the tile width\n"},
        {"orientation=\"hexagonal\" hexsidelength=\"3\"",
         "TMXMapInfo: this hexagonal map is drawn with stagger axis x, stagger index odd and a "
         "side "
         "of half the tile width\n"},
        {"orientation=\"staggered\" staggeraxis=\"y\" staggerindex=\"odd\"", ""},
        {"orientation=\"staggered\" staggerindex=\"even\"",
         "TMXMapInfo: this staggered map is drawn with stagger axis y and stagger index odd\n"},
    };
    for (const Case& tested : cases)
    {
        test::LogCapture log;
        EXPECT_NE(TMXMapInfo::createWithXML(std::string("<map ") + tested.attributes
                                                + " width=\"2\" height=\"2\" tilewidth=\"8\" "
                                                  "tileheight=\"8\"/>",
                                            ""),
                  nullptr)
            << tested.attributes;
        // The whole log is compared: a layout drawn as written must log nothing, and another one
        // logs its message once.
        EXPECT_EQ(log.text(), tested.logged) << tested.attributes;
    }
}

TEST_F(TMXMapInfoTest, TheFourLayerFormatsGiveTheSameGids)
{
    std::vector<uint32_t> gids;
    // Every third cell is empty and the odd GIDs carry a flag: 0, 1 flipped, 2, 0, 4, 5 flipped
    // and so on. The flags make sure that each format carries the high bits of a GID as well as
    // its number.
    for (uint32_t i = 0; i < 16; ++i)
        gids.push_back(i % 3 == 0 ? 0 : i | (i % 2 ? TMXTileVerticalFlag : 0));
    for (LayerFormat format :
         {LayerFormat::XmlTiles, LayerFormat::Base64, LayerFormat::Zlib, LayerFormat::Gzip})
    {
        TMXMapInfo* info = TMXMapInfo::createWithXML(
            mapXml("orthogonal", 4, 4, 8, 8, layerXml("l", 4, 4, gids, format)), "");
        ASSERT_NE(info, nullptr) << int(format);
        EXPECT_EQ(layerGids(info, 0), gids) << int(format);
    }
}

TEST_F(TMXMapInfoTest, TileRectanglesCountMarginAndSpacing)
{
    TMXTilesetInfo tileset;
    tileset._firstGid = 1;
    tileset._tileSize = Size(32, 32);
    tileset._margin = 2;
    tileset._spacing = 2;
    // Four tiles of 32, three gaps of 2 and two margins of 2 make 138. GID 6 is the sixth tile, so
    // it is at column 1 of row 1, and 2 + (32 + 2) = 36 both ways.
    tileset._imageSize = Size(138, 138);
    EXPECT_EQ(tileset.getRectForGID(6), Rect(36, 36, 32, 32));
    EXPECT_EQ(tileset.getRectForGID(6 | TMXTileHorizontalFlag), Rect(36, 36, 32, 32));
    // An image without one whole tile across gives the tile at the margin.
    tileset._imageSize = Size(20, 20);
    // No column fits in 20 pixels, and dividing by a column count of 0 has to be avoided.
    EXPECT_EQ(tileset.getRectForGID(6), Rect(2, 2, 32, 32));
}

TEST_F(TMXMapInfoTest, FilesResolveTilesetsAndImagesFromTheirOwnFolders)
{
    const std::string folder = test::tileMapFolder("files");
    mkdir((folder + "maps").c_str(), 0755);
    mkdir((folder + "tilesets").c_str(), 0755);
    std::ofstream(folder + "tilesets/tiles.tsx")
        << "<?xml version=\"1.0\"?><tileset name=\"outer\" tilewidth=\"8\" tileheight=\"8\">"
           "<image source=\"tiles.png\"/></tileset>";
    std::ofstream(folder + "maps/map.tmx")
        << mapXml("orthogonal", 2, 2, 8, 8,
                  "<tileset firstgid=\"5\" source=\"../tilesets/tiles.tsx\"/>"
                      + test::tilesetXml(9, 8, 8, "inline.png") + kLayer2x2);
    TMXMapInfo* info = TMXMapInfo::create(folder + "maps/map.tmx");
    ASSERT_NE(info, nullptr);
    const auto& tilesets = info->getTilesets();
    ASSERT_EQ(tilesets.size(), 2);
    // The first GID comes from the map's element, as the tileset file has none.
    EXPECT_EQ(tilesets.at(0)->_firstGid, 5u);
    // The image is sought beside the tileset file, not beside the map. The path is joined as text
    // and keeps its "..".
    EXPECT_EQ(tilesets.at(0)->_sourceImage, folder + "maps/../tilesets/tiles.png");
    EXPECT_EQ(tilesets.at(1)->_firstGid, 9u);
    EXPECT_EQ(tilesets.at(1)->_sourceImage, folder + "maps/inline.png");

    const std::string inlineMap = orthogonal(test::tilesetXml(1, 8, 8, "a.png"));
    // With no folder the image name stays as written; with one, the two are joined and the missing
    // slash is added.
    EXPECT_EQ(TMXMapInfo::createWithXML(inlineMap, "")->getTilesets().at(0)->_sourceImage, "a.png");
    EXPECT_EQ(TMXMapInfo::createWithXML(inlineMap, "maps")->getTilesets().at(0)->_sourceImage,
              "maps/a.png");
}

// A map may name one tileset file thousands of times: the file is read and parsed once per map
// load, and every tileset naming it still gets its own records.
TEST_F(TMXMapInfoTest, ATilesetFileNamedManyTimesIsReadOncePerMap)
{
    const std::string folder = test::tileMapFolder("shared-tileset");
    std::ofstream(folder + "shared.tsx")
        << "<?xml version=\"1.0\"?><tileset name=\"shared\" tilewidth=\"8\" tileheight=\"8\">"
           "<image source=\"tiles.png\"/><tile id=\"1\"><properties>"
           "<property name=\"kind\" value=\"rock\"/></properties></tile></tileset>";
    const auto mapNaming = [&](const std::string& file, int times) {
        std::string tilesets;
        for (int i = 0; i < times; ++i)
            tilesets +=
                "<tileset firstgid=\"" + std::to_string(1 + 4 * i) + "\" source=\"" + file + "\"/>";
        return mapXml("orthogonal", 2, 2, 8, 8, tilesets + kLayer2x2);
    };
    // Counts the opens of the shared file during one load, with the watch set before the load.
    // EXPECT is used because an ASSERT cannot return from a lambda that gives a value. The folder
    // is passed without its last slash.
    const auto opensToLoad = [&](const std::string& map) {
        test::FileAccessWatch watch(folder + "shared.tsx");
        EXPECT_TRUE(watch.isWatching());
        TMXMapInfo* info = TMXMapInfo::createWithXML(map, folder.substr(0, folder.size() - 1));
        EXPECT_NE(info, nullptr);
        return std::make_pair(watch.opens(), info);
    };
    // One read may open the file more than once, so the count for a single tileset is the measure
    // for the rest. It must be above 0, or equal counts would prove nothing.
    const int opensForOne = opensToLoad(mapNaming("shared.tsx", 1)).first;
    EXPECT_GT(opensForOne, 0);
    const auto [opensForThree, info] = opensToLoad(mapNaming("shared.tsx", 3));
    EXPECT_EQ(opensForThree, opensForOne);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets().size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const TMXTilesetInfo* tileset = info->getTilesets().at(i);
        EXPECT_EQ(tileset->_name, "shared");
        EXPECT_EQ(tileset->_firstGid, uint32_t(1 + 4 * i));
        EXPECT_EQ(tileset->_sourceImage, folder + "tiles.png");
        // Tile id 1 becomes GID 2, 6 and 10 in turn, so each tileset has its own entry in the tile
        // properties.
        EXPECT_EQ(info->getTileProperties().at(2 + 4 * i).asValueMap().at("kind").asString(),
                  "rock");
    }
    // The next map reads the file again: it may have changed in between.
    EXPECT_EQ(opensToLoad(mapNaming("shared.tsx", 2)).first, opensForOne);

    test::LogCapture log;
    // A file that cannot be read is reported once for the map, although three tilesets name it.
    TMXMapInfo::createWithXML(mapNaming("missing.tsx", 3), folder);
    const std::string text = log.text();
    const size_t first = text.find("cannot read");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("cannot read", first + 1), std::string::npos) << text;
}

// Each refusal gives no map and says why; none reads past what it was given.
TEST_F(TMXMapInfoTest, RefusesMapsThatCannotBeDrawnAsWritten)
{
    const std::string folder = test::tileMapFolder("refusals");
    std::ofstream(folder + "self.tsx")
        << "<tileset name=\"self\" tilewidth=\"8\" tileheight=\"8\"><tileset source=\"self.tsx\"/>"
           "</tileset>";
    std::ofstream(folder + "a.tsx") << "<tileset source=\"b.tsx\"/>";
    std::ofstream(folder + "b.tsx") << "<tileset source=\"a.tsx\"/>";
    // Zeros are empty cells, so a refusal comes from the length of the data; a 2 x 2 layer needs 4
    // * 4 = 16 bytes.
    const auto bytes = [](int count) { return std::vector<unsigned char>(size_t(count), 0); };
    // An empty compression name leaves out the attribute and stores the bytes as they are.
    const auto encoded = [](const std::vector<unsigned char>& data, const char* compression) {
        std::string text = "<layer name=\"l\" width=\"2\" height=\"2\"><data encoding=\"base64\"";
        if (*compression)
            text += std::string(" compression=\"") + compression + "\"";
        const std::vector<unsigned char> stored =
            *compression ? test::deflated(data, std::string(compression) == "gzip"
                                                    ? test::DeflateStream::Gzip
                                                    : test::DeflateStream::Zlib)
                         : data;
        return text + ">" + test::base64(stored) + "</data></layer>";
    };
    std::vector<unsigned char> truncatedZlib = test::deflated(bytes(16), test::DeflateStream::Zlib);
    // A zlib stream ends in a 4-byte checksum, so cutting 6 bytes also takes 2 from the compressed
    // data.
    truncatedZlib.resize(truncatedZlib.size() - 6);
    // Would inflate to 1 GiB.
    const std::string huge =
        test::base64(test::deflatedZeros(size_t(1) << 30, test::DeflateStream::Zlib));
    struct Case
    {
        std::string name;
        std::string xml;
        const char* logged;
    };
    // In the dangling case 20 characters give 15 whole bytes, and the single "A" after them holds
    // 6 bits, too few for the last byte. 100000 x 100000 is 10^10 cells, more than 32 bits can
    // count. The text in the third field need only occur somewhere in the log.
    std::vector<Case> cases = {
        {"malformed", "<map><layer></map>", "SAXParser: XML_ERROR"},
        {"empty text", "", "empty"},
        {"csv",
         orthogonal("<layer name=\"l\" width=\"2\" height=\"2\"><data encoding=\"csv\">"
                    "1,2,3,4</data></layer>"),
         "\"csv\""},
        {"zstd",
         orthogonal("<layer name=\"l\" width=\"2\" height=\"2\"><data encoding=\"base64\" "
                    "compression=\"zstd\">AAAA</data></layer>"),
         "\"zstd\""},
        {"chunked",
         orthogonal("<layer name=\"l\" width=\"2\" height=\"2\"><data encoding=\"base64\">"
                    "<chunk x=\"0\" y=\"0\" width=\"2\" height=\"2\">"
                    + test::base64(bytes(16)) + "</chunk></data></layer>"),
         "chunked"},
        {"dangling base64 character",
         orthogonal("<layer name=\"l\" width=\"2\" height=\"2\"><data encoding=\"base64\">"
                    + test::base64(bytes(16)).substr(0, 20) + "A=</data></layer>"),
         "layer \"l\""},
        {"truncated zlib",
         orthogonal("<layer name=\"l\" width=\"2\" height=\"2\"><data encoding=\"base64\" "
                    "compression=\"zlib\">"
                    + test::base64(truncatedZlib) + "</data></layer>"),
         "does not inflate"},
        {"a stream of 1 GiB",
         orthogonal("<layer name=\"l\" width=\"2\" height=\"2\"><data encoding=\"base64\" "
                    "compression=\"zlib\">"
                    + huge + "</data></layer>"),
         "holds more than 16 bytes of tiles where its size needs 16"},
        {"a tile width of 0", mapXml("orthogonal", 2, 2, 0, 8, ""), "tile size"},
        {"100000 x 100000 cells", mapXml("orthogonal", 100000, 100000, 8, 8, ""), "cells"},
        {"a tileset naming itself", orthogonal("<tileset firstgid=\"1\" source=\"self.tsx\"/>"),
         "refers to another"},
        {"two tilesets naming each other", orthogonal("<tileset firstgid=\"1\" source=\"a.tsx\"/>"),
         "refers to another"},
        {"a layer without data", orthogonal("<layer name=\"bare\" width=\"2\" height=\"2\"/>"),
         "layer \"bare\" has no tile data"},
    };
    // 12 bytes are one GID short of 16 and 20 are one over. Raw data is reported with its exact
    // length, a compressed stream that is too long only as more than 16. This adds 3 * 2 = 6
    // cases.
    for (const char* compression : {"", "zlib", "gzip"})
        for (int size : {12, 20})
            cases.push_back(
                {std::string("a ") + compression + " layer of " + std::to_string(size) + " bytes",
                 orthogonal(encoded(bytes(size), compression)),
                 size == 12     ? "holds 12 bytes"
                 : *compression ? "holds more than 16 bytes"
                                : "holds 20 bytes"});
    // "2.5" must not be cut to 2 and accepted.
    for (const char* side : {"0", "-3", "2.5"})
        cases.push_back({std::string("width ") + side,
                         "<map orientation=\"orthogonal\" width=\"" + std::string(side)
                             + "\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"/>",
                         "the map's size"});
    cases.push_back({"layer height -3",
                     orthogonal("<layer name=\"l\" width=\"2\" height=\"-3\"><data "
                                "encoding=\"base64\">AAAA</data></layer>"),
                     "layer \"l\" has the size"});

    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.name);
        test::LogCapture log;
        // The case's name picks the way in: with "naming" in it the map is written to a file and
        // loaded from there, and otherwise it is parsed from the string. Renaming a case, or
        // adding one with that word, changes its route.
        TMXMapInfo* info = tested.name.find("naming") != std::string::npos
                               ? nullptr
                               : TMXMapInfo::createWithXML(tested.xml, folder);
        if (tested.name.find("naming") != std::string::npos)
        {
            std::ofstream(folder + "map.tmx") << tested.xml;
            info = TMXMapInfo::create(folder + "map.tmx");
        }
        EXPECT_EQ(info, nullptr);
        EXPECT_TRUE(log.contains(tested.logged)) << log.text();
    }
    EXPECT_EQ(TMXMapInfo::create(folder + "missing.tmx"), nullptr);
}

} // namespace
} // namespace kite
