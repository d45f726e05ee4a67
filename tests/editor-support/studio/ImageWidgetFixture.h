#pragma once

#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Scale9Sprite.h"
#include "tests/editor-support/studio/JsonTwin.h"
#include "tests/editor-support/studio/OptionsBuffer.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kite::test {

// The image widget readers on the 64 x 48 view, reading a UI file's options from the top folder
// of the picture folder, and building node options from editor XML.
class ImageWidgetFixture : public Scale9Fixture
{
protected:
    void SetUp() override
    {
        Scale9Fixture::SetUp();
        studio::GUIReader::getInstance()->setFilePath("");
        // A preview elsewhere in the run leaves the converter in simulator mode, which changes
        // how sheet frames are listed.
        studio::CsdToFlatBuffersConverter::getInstance()->setSimulatorMode(false);
        studio::CsdToFlatBuffersConverter::getInstance()->clearPlistFiles();
    }
    void TearDown() override
    {
        studio::CsdToFlatBuffersConverter::getInstance()->clearPlistFiles();
        studio::CsdToFlatBuffersConverter::getInstance()->setSimulatorMode(false);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        Scale9Fixture::TearDown();
    }

    // JSON options read onto the widget (a new one unless given), as JSON or as the binary twin.
    template <class WidgetClass>
    WidgetClass* read(studio::WidgetReader& reader, const std::string& options, bool binary,
                      WidgetClass* widget = nullptr)
    {
        widget = widget ? widget : WidgetClass::create();
        twins.push_back(std::make_unique<JsonTwin>(options));
        const JsonTwin& twin = *twins.back();
        if (binary)
            reader.readBinaryProperties(widget, &twin.loader, twin.binaryRoot());
        else
            reader.readJsonProperties(widget, twin.document);
        return widget;
    }

    // The options the reader builds from an element, kept in `built` until the next.
    template <class Options>
    const Options* options(studio::NodeReaderProtocol& reader, const std::string& xml)
    {
        built.build(reader, xml);
        return built.as<Options>();
    }
    // The widget the element describes, through the options table it becomes.
    template <class WidgetClass>
    WidgetClass* fromXml(studio::NodeReaderProtocol& reader, const std::string& xml)
    {
        auto* widget = dynamic_cast<WidgetClass*>(built.node(reader, xml));
        EXPECT_NE(widget, nullptr) << xml;
        return widget;
    }
    // The widget a finished options buffer describes.
    template <class WidgetClass>
    static WidgetClass* fromTable(studio::NodeReaderProtocol& reader, const OptionsBuffer& buffer)
    {
        auto* widget = dynamic_cast<WidgetClass*>(reader.createNodeWithFlatBuffers(buffer.root()));
        EXPECT_NE(widget, nullptr);
        return widget;
    }

    // The sheets the converter was asked to list, as texts of the last built options.
    std::vector<std::string> listedSheets()
    {
        std::vector<std::string> sheets;
        for (const auto& sheet : studio::CsdToFlatBuffersConverter::getInstance()->getPlistFiles())
            sheets.push_back(flatbuffers::GetTemporaryPointer(built.builder, sheet)->str());
        return sheets;
    }

    // An editor element of the given object type, with attributes and children.
    static std::string element(const std::string& type, const std::string& attributes,
                               const std::string& children = "")
    {
        return "<AbstractNodeData ctype=\"" + type + "\" " + attributes + ">" + children
               + "</AbstractNodeData>";
    }

    std::vector<std::unique_ptr<JsonTwin>> twins;
    ReaderOptionsBuffer built;
};

// An image resource of JSON options.
inline std::string jsonImage(const std::string& key, const std::string& path, int type = 0,
                             const std::string& plist = "")
{
    return "\"" + key + "\":{\"path\":\"" + path + "\",\"plistFile\":\"" + plist
           + "\",\"resourceType\":" + std::to_string(type) + "}";
}

// An image child of an editor element.
inline std::string xmlImage(const std::string& child, const std::string& path,
                            const std::string& type = "Normal", const std::string& plist = "")
{
    return "<" + child + " Type=\"" + type + "\" Path=\"" + path + "\" Plist=\"" + plist + "\"/>";
}

// The width of the image a widget's renderer holds: 0 when nothing was loaded into it.
inline float imageWidth(const Node* renderer)
{
    if (const auto* scale9 = dynamic_cast<const ui::Scale9Sprite*>(renderer))
        return scale9->getOriginalSize().width;
    if (const auto* sprite = dynamic_cast<const Sprite*>(renderer))
        return sprite->getTextureRect().size.width;
    return 0.0f;
}

} // namespace kite::test
