/*
 * Checks what the map reader returns for good, faulty and missing tile maps. Each case writes a
 * map file, describes a node that points to it in editor XML, and lets the reader build a node
 * from the converted options. The result is either a tiled map or a plain node with a label that
 * tells what went wrong. Which of the two came back is seen by a cast, and the scale shows how far
 * the node's own settings were applied.
 */
#include "kite/editor-support/studio/GameMapReader.h"

#include "kite/runtime/ObjectFactory.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/support/LogCapture.h"
#include "tests/tilemaps/TileMapFrameFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using studio::GameMapReader;

namespace {

using kite::test::layerXml;
using kite::test::mapXml;

// Cases share one file name and one options buffer, so a node has to be checked before the next
// case is built.
class GameMapReaderTest : public kite::test::TileMapFrameFixture
{
protected:
    // The reader's node for a map file holding text, at scale 2 in the node file.
    kite::Node* nodeForMap(const std::string& text)
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the reader opens the file. Opening it again for the next case drops the old
        // content.
        std::ofstream(folder + "map.tmx", std::ios::binary) << text;
        return options.node(*GameMapReader::getInstance(),
                            R"(<X Name="level"><Scale ScaleX="2" ScaleY="2"/><FileData Path=")"
                                + folder + R"(map.tmx"/></X>)");
    }

    // The map is 2 by 2, so a layer in these tests lists four gids.
    std::string map(const std::string& body) const
    {
        return mapXml("orthogonal", 2, 2, 8, 8, body);
    }

    kite::test::ReaderOptionsBuffer options;
};

// A map is made only when each visible layer uses a tile of some tileset; otherwise a plain node,
// at its own scale, names the first layer at fault.
TEST_F(GameMapReaderTest, EveryVisibleLayerMustUseATileOfATileset)
{
    // Gid 0 means an empty cell in a TMX layer.
    const std::vector<uint32_t> empty(4, 0);
    const std::vector<uint32_t> oneTile = {0, 0, 2, 0};
    struct Case
    {
        const char* what;
        std::string tmx;
        // Empty when a map is made.
        std::string label;
    };
    // The top bits of a gid hold flip flags: 0x80000001 is tile 1 flipped. That tile counts with
    // the default tileset but not when the first gid is 5, although the raw number is far above 5.
    // Gid 2 fails there too, being below 5. Of the two empty layers Sky and Clouds only Sky is
    // named, and with no layer to name the quotes in the label stay empty.
    const Case cases[] = {
        {"used tile", map(tiles() + layerXml("Ground", 2, 2, oneTile)), ""},
        {"only layer invisible",
         map(tiles()
             + layerXml("Ground", 2, 2, empty, kite::test::LayerFormat::Base64, R"( visible="0")")),
         ""},
        {"flip bits masked", map(tiles() + layerXml("Ground", 2, 2, {0, 0x80000001u, 0, 0})), ""},
        {"one of two tilesets", map(tiles() + tiles(9) + layerXml("Ground", 2, 2, oneTile)), ""},
        {"all zero", map(tiles() + layerXml("Ground", 2, 2, empty)),
         "Some error of gid are in TMX Layer 'Ground'"},
        {"flip bits lift no gid", map(tiles(5) + layerXml("Ground", 2, 2, {0, 0x80000001u, 0, 0})),
         "Some error of gid are in TMX Layer 'Ground'"},
        {"below the first gid", map(tiles(5) + layerXml("Ground", 2, 2, oneTile)),
         "Some error of gid are in TMX Layer 'Ground'"},
        {"second layer empty",
         map(tiles() + layerXml("Ground", 2, 2, oneTile) + layerXml("Sky", 2, 2, empty)
             + layerXml("Clouds", 2, 2, empty)),
         "Some error of gid are in TMX Layer 'Sky'"},
        {"no tilesets", map(layerXml("Ground", 2, 2, oneTile)),
         "Some error of gid are in TMX Layer 'Ground'"},
        {"no layers", map(tiles()), "Some error of gid are in TMX Layer ''"},
        {"does not parse", "<map><layer", "Some error of gid are in TMX Layer ''"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        kite::test::LogCapture quiet;
        kite::Node* node = nodeForMap(c.tmx);
        ASSERT_NE(node, nullptr);
        // The name is applied on both paths, unlike the scale checked below.
        EXPECT_EQ(node->getName(), "level");
        if (c.label.empty())
        {
            EXPECT_NE(dynamic_cast<kite::TMXTiledMap*>(node), nullptr);
            EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
            EXPECT_TRUE(kite::test::labelTexts(node).empty());
        }
        else
        {
            EXPECT_EQ(dynamic_cast<kite::TMXTiledMap*>(node), nullptr);
            // The node file asks for scale 2, but a node that stands in for a rejected map stays
            // at 1.
            EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
            EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
            EXPECT_EQ(kite::test::labelTexts(node), std::vector<std::string>{c.label});
        }
    }
}

TEST_F(GameMapReaderTest, AMissingFileGivesAPlainNodeNamingIt)
{
    kite::Node* node =
        options.node(*GameMapReader::getInstance(),
                     R"(<X><Scale ScaleX="2" ScaleY="2"/><FileData Path="maps/none.tmx"/></X>)");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(dynamic_cast<kite::TMXTiledMap*>(node), nullptr);
    // The label repeats the path as the node file gives it.
    EXPECT_EQ(kite::test::labelTexts(node), std::vector<std::string>{"maps/none.tmx missed"});
    // Here the scale is applied, in contrast to a map that exists but is rejected, where the plain
    // node keeps scale 1.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
}

TEST_F(GameMapReaderTest, RegisteredUnderItsName)
{
    // The factory hands out the shared reader itself, not a new object, hence the comparison of
    // pointers.
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("GameMapReader"),
              GameMapReader::getInstance());
}

} // namespace
