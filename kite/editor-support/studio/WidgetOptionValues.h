#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/runtime/Color4B.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

#include <string>

namespace kite {
class Node;
}

namespace tinyxml2 {
class XMLElement;
}

namespace studio {

// The common options of a widget as plain values, between the editor's XML, a WidgetOptions table
// and the widget. Every value starts where the editor's XML builder starts, so a table that lacks
// a field reads as if the editor had left that field unset.
struct WidgetOptionValues
{
    struct LayoutComponent
    {
        bool positionPercentXEnabled = false;
        bool positionPercentYEnabled = false;
        kite::Vec2 positionPercent;
        bool percentWidthEnabled = false;
        bool percentHeightEnabled = false;
        kite::Vec2 sizePercent;
        bool stretchWidthEnabled = false;
        bool stretchHeightEnabled = false;
        std::string horizontalEdge;
        std::string verticalEdge;
        float leftMargin = 0.0f;
        float rightMargin = 0.0f;
        float topMargin = 0.0f;
        float bottomMargin = 0.0f;

        // Binds the node's layout component and sets it in an order where a stretch beats a
        // percent size and an edge beats a percent position: the setters clear their rivals.
        void applyTo(kite::Node* node) const;
    };

    std::string name;
    int actionTag = 0;
    kite::Vec2 rotationSkew;
    int zOrder = 0;
    bool visible = true;
    uint8_t alpha = 255;
    int tag = 0;
    kite::Vec2 position;
    kite::Vec2 scale = kite::Vec2(1.0f, 1.0f);
    kite::Vec2 anchorPoint;
    kite::Color4B color = kite::Color4B(255, 255, 255, 255);
    kite::Size size;
    bool flipX = false;
    bool flipY = false;
    bool ignoreSize = false;
    bool touchEnabled = false;
    std::string frameEvent;
    std::string customProperty;
    std::string callBackType;
    std::string callBackName;
    bool hasLayoutComponent = false;
    LayoutComponent layoutComponent;

    // The widget's element of an editor document; children after the first "Children" element
    // belong to the widget's children and are not read. Ignore size is never set from XML.
    static WidgetOptionValues fromXml(const tinyxml2::XMLElement& element);
    // Null, or any field missing, reads as the starting values.
    static WidgetOptionValues fromTable(const flatbuffers::WidgetOptions* options);
    // Writes every string and struct, empty ones included, and the layout component.
    flatbuffers::Offset<flatbuffers::WidgetOptions>
    write(flatbuffers::FlatBufferBuilder& builder) const;
};

} // namespace studio
