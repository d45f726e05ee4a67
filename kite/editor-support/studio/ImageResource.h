#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/ui/Widget.h"

#include <functional>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace studio {

// One image of a widget as the UI files name it: a file (type 0) or a sprite-sheet frame (type 1)
// with the sheet's plist, read from each form the image readers take and handed to one of the
// widget's image setters.
struct ImageResource
{
    using TypeFromText = std::function<int(const std::string& text)>;

    std::string path;
    std::string plist;
    int resourceType = 0;

    // The resource object under `key`: its "resourceType" and the name resourcePathFromJson gives.
    // An absent object is type 0 with an empty path, which loads nothing.
    static ImageResource fromJson(const rapidjson::Value& options, const char* key);
    // A binary resource node: the type is its third child's value (0 when it has fewer children).
    static ImageResource fromBinary(const CsbLoader* loader, const stExpCsbNode& resource);
    // What a table lacks reads as empty.
    static ImageResource fromTable(const flatbuffers::ResourceData* resource);
    // The table exists and holds both its strings, which applying reads without a test.
    static bool isComplete(const flatbuffers::ResourceData* resource);

    // The "Path", "Type" and "Plist" attributes of an editor XML image element; a later one
    // replaces an earlier one.
    void readXml(const tinyxml2::XMLElement& fileData, const TypeFromText& typeFromText);
    // readXml for a resource that is always a file (fonts, character maps): "Type" is not read.
    void readFileXml(const tinyxml2::XMLElement& fileData)
    {
        readXml(fileData, [](const std::string&) { return 0; });
    }
    // readXml, then a sprite-sheet frame lists its sheet with the converter, as a string of the
    // builder, so that the converted document names the sheets it needs.
    void readImageXml(const tinyxml2::XMLElement& fileData, const TypeFromText& typeFromText,
                      flatbuffers::FlatBufferBuilder& builder);
    // The converter's own reading of a "Type" text.
    static int typeFromConverter(const std::string& text);
    // Both strings, then the table.
    flatbuffers::Offset<flatbuffers::ResourceData>
    build(flatbuffers::FlatBufferBuilder& builder) const;

    // Straight to the setter, as the UI file readers do: the widget itself skips an empty path.
    void loadInto(const WidgetReader::ImageLoader& load) const { load(path, resourceType); }
    // Only when the image can be found; a named image that cannot gets a "... missed" label on
    // the widget, while an image never given (an empty path) loads nothing and adds no label.
    bool loadOrMarkMissing(kite::Node* widget, const WidgetReader::ImageLoader& load) const;

    // A setter of the widget class as a loader of (path, resource type).
    template <class WidgetClass>
    using Setter = void (WidgetClass::*)(const std::string&, kite::ui::Widget::TextureSource);
    template <class WidgetClass>
    static WidgetReader::ImageLoader loaderOf(WidgetClass* widget, Setter<WidgetClass> setter)
    {
        return [widget, setter](const std::string& path, int resourceType) {
            (widget->*setter)(path, static_cast<kite::ui::Widget::TextureSource>(resourceType));
        };
    }
};

} // namespace studio
