#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/NineSliceValues.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Vec2.h"

#include <cstdint>
#include <tuple>

namespace tinyxml2 {
class XMLElement;
}

namespace studio {

// A panel's own options as plain values, shared by the readers of panels and of the views built on
// them, whose tables all start with the same twelve fields. Every value starts where the editor's
// XML builder starts, so a table that lacks a field reads as if the editor had left it unset.
struct PanelOptionValues
{
    FileDataElement image;
    int resourceType = 0;
    bool clipping = false;
    kite::Color3B single = kite::Color3B(0, 0, 0);
    kite::Color3B start = kite::Color3B(0, 0, 0);
    kite::Color3B end = kite::Color3B(0, 0, 0);
    kite::Vec2 colorVector = kite::Vec2(0.0f, -0.5f);
    NineSliceValues nineSlice;
    int colorType = 0;
    uint8_t colorOpacity = 255;

    // A sprite-sheet image also lists its sheet with the converter, as a string of the builder.
    static PanelOptionValues fromXml(const tinyxml2::XMLElement& element,
                                     flatbuffers::FlatBufferBuilder& builder);

    // Any table holding the panel's twelve fields.
    template <class Table>
    static PanelOptionValues fromTable(const Table& options)
    {
        PanelOptionValues values;
        values.readImage(options.backGroundImageData());
        values.clipping = options.clipAble();
        values.single = colorOf(options.bgColor());
        values.start = colorOf(options.bgStartColor());
        values.end = colorOf(options.bgEndColor());
        if (const flatbuffers::ColorVector* vector = options.colorVector())
            values.colorVector = kite::Vec2(vector->vectorX(), vector->vectorY());
        values.nineSlice.readTable(options.backGroundScale9Enable(), options.capInsets(),
                                   options.scale9Size());
        values.colorType = options.colorType();
        values.colorOpacity = options.bgColorOpacity();
        return values;
    }

    // The panel's fields through the Create function of a table that starts with them: the image
    // first, then what `makeExtra` (builder) builds, as a tuple of the table's further arguments.
    template <class Create, class MakeExtra>
    auto write(flatbuffers::FlatBufferBuilder& builder,
               flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions, Create create,
               MakeExtra makeExtra) const
    {
        const auto imageData = image.build(builder, resourceType);
        const flatbuffers::Color singleStruct = opaque(single);
        const flatbuffers::Color startStruct = opaque(start);
        const flatbuffers::Color endStruct = opaque(end);
        const flatbuffers::ColorVector vectorStruct(colorVector.x, colorVector.y);
        const flatbuffers::CapInsets insetsStruct = nineSlice.insetsStruct();
        const flatbuffers::FlatSize scale9Struct = nineSlice.sizeStruct();
        return std::apply(
            [&](auto... extra) {
                return create(builder, widgetOptions, imageData, clipping, &singleStruct,
                              &startStruct, &endStruct, colorType, colorOpacity, &vectorStruct,
                              &insetsStruct, &scale9Struct, nineSlice.enabled, extra...);
            },
            makeExtra(builder));
    }

    // The structs and the image's texts, which applying reads without a test.
    template <class Table>
    static bool isComplete(const Table& options)
    {
        const flatbuffers::ResourceData* image = options.backGroundImageData();
        return options.bgColor() && options.bgStartColor() && options.bgEndColor()
               && options.colorVector() && options.capInsets() && options.scale9Size() && image
               && image->path() && image->plistFile();
    }

private:
    void readAttribute(const char* name, const char* value);
    void readImageXml(const tinyxml2::XMLElement& element, flatbuffers::FlatBufferBuilder& builder);
    void readImage(const flatbuffers::ResourceData* image);
    static kite::Color3B colorOf(const flatbuffers::Color* color);
    static flatbuffers::Color opaque(const kite::Color3B& color);
};

} // namespace studio
