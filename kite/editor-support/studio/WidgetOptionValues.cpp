/*
 * Moves the common widget options between the editor's XML, a plain value struct and the
 * FlatBuffers table. fromXml followed by write produces the binary form, and fromTable turns that
 * form back into the struct. Both readers start from the struct's initial values and overwrite
 * what their source supplies. Layout settings travel in a nested struct whose edge names stay
 * words until applyTo translates them and sets them on a node's layout component.
 */
#include "kite/editor-support/studio/WidgetOptionValues.h"

#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/XmlValue.h"

#include "kite/ui/LayoutComponent.h"

#include <tinyxml2.h>

namespace studio {

namespace {

// Element and attribute names compare exactly, as binary keys do.
constexpr auto is = &CsbNodeReader::isKey;

// A string field left out of a table reads as null, which becomes empty text here. str() copies
// the characters, so the struct does not depend on the buffer staying alive.
std::string text(const flatbuffers::String* string)
{
    return string ? string->str() : std::string();
}

float floatAttribute(const tinyxml2::XMLElement& element, const char* name)
{
    return XmlValue::toFloat(element.Attribute(name));
}

// Attributes "X" and "Y", or the other pair a child names its two numbers with.
kite::Vec2 pairAttributes(const tinyxml2::XMLElement& element, const char* x, const char* y)
{
    return kite::Vec2(floatAttribute(element, x), floatAttribute(element, y));
}

// Stores one attribute in the field it names and ignores unknown names. As each attribute is
// handled by itself, their order in the element does not matter. ignoreSize has no attribute here,
// so fromXml leaves it at its initial value.
void readAttribute(WidgetOptionValues& values, const char* name, const char* value)
{
    WidgetOptionValues::LayoutComponent& layout = values.layoutComponent;
    // The branches fall into two groups: the widget's own fields first, then those of the nested
    // layout struct, from the percent switches to the margins.
    if (is(name, "Name"))
        values.name = value;
    else if (is(name, "ActionTag"))
        values.actionTag = XmlValue::toTruncatedInt(value);
    else if (is(name, "RotationSkewX"))
        values.rotationSkew.x = XmlValue::toFloat(value);
    else if (is(name, "RotationSkewY"))
        values.rotationSkew.y = XmlValue::toFloat(value);
    else if (is(name, "FlipX"))
        values.flipX = XmlValue::isTrue(value);
    else if (is(name, "FlipY"))
        values.flipY = XmlValue::isTrue(value);
    else if (is(name, "ZOrder"))
        values.zOrder = XmlValue::toInt(value);
    // "Visible" is the editor's own display switch; the frame's visibility is what the game sees.
    else if (is(name, "VisibleForFrame"))
        values.visible = XmlValue::isTrue(value);
    else if (is(name, "Alpha"))
        values.alpha = CsbNodeReader::lowByte(XmlValue::toInt(value));
    else if (is(name, "Tag"))
        values.tag = XmlValue::toInt(value);
    else if (is(name, "TouchEnable"))
        values.touchEnabled = XmlValue::isTrue(value);
    else if (is(name, "UserData"))
        values.customProperty = value;
    else if (is(name, "FrameEvent"))
        values.frameEvent = value;
    else if (is(name, "CallBackType"))
        values.callBackType = value;
    else if (is(name, "CallBackName"))
        values.callBackName = value;
    else if (is(name, "PositionPercentXEnabled"))
        layout.positionPercentXEnabled = XmlValue::isTrue(value);
    else if (is(name, "PositionPercentYEnabled"))
        layout.positionPercentYEnabled = XmlValue::isTrue(value);
    else if (is(name, "PercentWidthEnabled"))
        layout.percentWidthEnabled = XmlValue::isTrue(value);
    else if (is(name, "PercentHeightEnabled"))
        layout.percentHeightEnabled = XmlValue::isTrue(value);
    else if (is(name, "StretchWidthEnable"))
        layout.stretchWidthEnabled = XmlValue::isTrue(value);
    else if (is(name, "StretchHeightEnable"))
        layout.stretchHeightEnabled = XmlValue::isTrue(value);
    else if (is(name, "HorizontalEdge"))
        layout.horizontalEdge = value;
    else if (is(name, "VerticalEdge"))
        layout.verticalEdge = value;
    else if (is(name, "LeftMargin"))
        layout.leftMargin = XmlValue::toFloat(value);
    else if (is(name, "RightMargin"))
        layout.rightMargin = XmlValue::toFloat(value);
    else if (is(name, "TopMargin"))
        layout.topMargin = XmlValue::toFloat(value);
    else if (is(name, "BottomMargin"))
        layout.bottomMargin = XmlValue::toFloat(value);
}

// Handles the properties the editor writes as child elements because they carry several numbers. A
// recognised child replaces its whole value, not just the components it mentions.
void readChild(WidgetOptionValues& values, const tinyxml2::XMLElement& child)
{
    const char* name = child.Name();
    // The attribute names differ by child: positions and sizes use X and Y, but the anchor point
    // shares ScaleX and ScaleY with the scale. An anchor with ScaleX 0.5 and ScaleY 1 becomes
    // (0.5, 1).
    if (is(name, "Position"))
        values.position = pairAttributes(child, "X", "Y");
    else if (is(name, "Scale"))
        values.scale = pairAttributes(child, "ScaleX", "ScaleY");
    else if (is(name, "AnchorPoint"))
        values.anchorPoint = pairAttributes(child, "ScaleX", "ScaleY");
    else if (is(name, "CColor"))
    {
        // Parses one channel attribute and narrows it to a byte, as is done for "Alpha".
        auto byte = [&](const char* attribute) {
            return CsbNodeReader::lowByte(XmlValue::toInt(child.Attribute(attribute)));
        };
        values.color = kite::Color4B(byte("R"), byte("G"), byte("B"), byte("A"));
    }
    else if (is(name, "Size"))
    {
        // X is the width and Y the height; the pair is read as a vector first because
        // pairAttributes returns one.
        const kite::Vec2 size = pairAttributes(child, "X", "Y");
        values.size = kite::Size(size.x, size.y);
    }
    else if (is(name, "PrePosition"))
        values.layoutComponent.positionPercent = pairAttributes(child, "X", "Y");
    else if (is(name, "PreSize"))
        values.layoutComponent.sizePercent = pairAttributes(child, "X", "Y");
}

// Copies the table field by field. The table keeps the x and y parts of the percentages as
// separate scalars, which are joined into vectors here and split again by write.
WidgetOptionValues::LayoutComponent layoutFromTable(const flatbuffers::LayoutComponentTable& table)
{
    WidgetOptionValues::LayoutComponent layout;
    layout.positionPercentXEnabled = table.positionPercentXEnabled();
    layout.positionPercentYEnabled = table.positionPercentYEnabled();
    layout.positionPercent = kite::Vec2(table.positionPercentX(), table.positionPercentY());
    layout.percentWidthEnabled = table.percentWidthEnabled();
    layout.percentHeightEnabled = table.percentHeightEnabled();
    layout.sizePercent = kite::Vec2(table.percentWidth(), table.percentHeight());
    layout.stretchWidthEnabled = table.stretchWidthEnabled();
    layout.stretchHeightEnabled = table.stretchHeightEnabled();
    layout.horizontalEdge = text(table.horizontalEdge());
    layout.verticalEdge = text(table.verticalEdge());
    layout.leftMargin = table.leftMargin();
    layout.rightMargin = table.rightMargin();
    layout.topMargin = table.topMargin();
    layout.bottomMargin = table.bottomMargin();
    return layout;
}

using HorizontalEdge = kite::ui::LayoutComponent::HorizontalEdge;
using VerticalEdge = kite::ui::LayoutComponent::VerticalEdge;

// Only the five edge words count; anything else, "" included, is no edge.
HorizontalEdge horizontalEdgeOf(const std::string& word)
{
    if (word == "LeftEdge")
        return HorizontalEdge::LEFT;
    if (word == "RightEdge")
        return HorizontalEdge::RIGHT;
    // "BothEdge" maps to CENTER here and in the vertical counterpart, so that word is valid for
    // both directions.
    return word == "BothEdge" ? HorizontalEdge::CENTER : HorizontalEdge::NONE;
}

// Has its own vocabulary: "TopEdge" gives TOP, while a horizontal word such as "LeftEdge" gives
// NONE.
VerticalEdge verticalEdgeOf(const std::string& word)
{
    if (word == "TopEdge")
        return VerticalEdge::TOP;
    if (word == "BottomEdge")
        return VerticalEdge::BOTTOM;
    return word == "BothEdge" ? VerticalEdge::CENTER : VerticalEdge::NONE;
}

} // namespace

// Sets every stored layout value, defaults included. Whether the source had a layout at all is
// recorded in the enclosing struct's hasLayoutComponent, which is out of reach here, so that
// decision belongs to the caller.
void WidgetOptionValues::LayoutComponent::applyTo(kite::Node* node) const
{
    kite::ui::LayoutComponent* layout = kite::ui::LayoutComponent::bindLayoutComponent(node);
    // Without a component to write to, the node is left without these settings and nothing is
    // reported.
    if (!layout)
        return;
    layout->setPositionPercentXEnabled(positionPercentXEnabled);
    layout->setPositionPercentYEnabled(positionPercentYEnabled);
    layout->setPositionPercentX(positionPercent.x);
    layout->setPositionPercentY(positionPercent.y);
    layout->setPercentWidthEnabled(percentWidthEnabled);
    layout->setPercentHeightEnabled(percentHeightEnabled);
    layout->setPercentWidth(sizePercent.x);
    layout->setPercentHeight(sizePercent.y);
    layout->setStretchWidthEnabled(stretchWidthEnabled);
    layout->setStretchHeightEnabled(stretchHeightEnabled);
    // The edges are translated at this late point so that the struct can hold the file's own words
    // and write can put them back unchanged.
    layout->setHorizontalEdge(horizontalEdgeOf(horizontalEdge));
    layout->setVerticalEdge(verticalEdgeOf(verticalEdge));
    layout->setTopMargin(topMargin);
    layout->setBottomMargin(bottomMargin);
    layout->setLeftMargin(leftMargin);
    layout->setRightMargin(rightMargin);
}

// Reads the attributes of the element itself, then its property children. Whatever the element
// does not mention keeps the struct's initial value.
WidgetOptionValues WidgetOptionValues::fromXml(const tinyxml2::XMLElement& element)
{
    WidgetOptionValues values;
    for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
         attribute = attribute->Next())
        readAttribute(values, attribute->Name(), attribute->Value());
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        // The search ends at "Children", so property elements must stand before it: in the
        // sequence Position, Children, Size, the size is not read.
        if (is(child->Name(), "Children"))
            break;
        readChild(values, *child);
    }
    // Set even when no layout attribute was present, so write emits a layout table for a widget
    // read from XML, and fromTable finds one again.
    values.hasLayoutComponent = true;
    return values;
}

WidgetOptionValues WidgetOptionValues::fromTable(const flatbuffers::WidgetOptions* options)
{
    WidgetOptionValues values;
    // No options at all give a struct of initial values.
    if (!options)
        return values;
    values.name = text(options->name());
    values.actionTag = options->actionTag();
    // Struct fields such as this one can be absent from a table, and the accessor then returns
    // null; the check keeps the initial value. Scalars need no check, since their accessors return
    // the schema's default when the field is absent.
    if (const flatbuffers::RotationSkew* skew = options->rotationSkew())
        values.rotationSkew = kite::Vec2(skew->rotationSkewX(), skew->rotationSkewY());
    values.zOrder = options->zOrder();
    values.visible = options->visible();
    values.alpha = options->alpha();
    values.tag = options->tag();
    if (const flatbuffers::Position* position = options->position())
        values.position = kite::Vec2(position->x(), position->y());
    if (const flatbuffers::Scale* scale = options->scale())
        values.scale = kite::Vec2(scale->scaleX(), scale->scaleY());
    if (const flatbuffers::AnchorPoint* anchor = options->anchorPoint())
        values.anchorPoint = kite::Vec2(anchor->scaleX(), anchor->scaleY());
    // Channels are fetched by name, so the different order in which the stored struct holds them
    // has no effect here.
    if (const flatbuffers::Color* color = options->color())
        values.color = kite::Color4B(color->r(), color->g(), color->b(), color->a());
    if (const flatbuffers::FlatSize* size = options->size())
        values.size = kite::Size(size->width(), size->height());
    values.flipX = options->flipX();
    values.flipY = options->flipY();
    values.ignoreSize = options->ignoreSize();
    values.touchEnabled = options->touchEnabled();
    values.frameEvent = text(options->frameEvent());
    values.customProperty = text(options->customProperty());
    values.callBackType = text(options->callBackType());
    values.callBackName = text(options->callBackName());
    // A table without a layout part leaves both the flag and the nested values as they were
    // initialised.
    if (const flatbuffers::LayoutComponentTable* layout = options->layoutComponent())
    {
        values.hasLayoutComponent = true;
        values.layoutComponent = layoutFromTable(*layout);
    }
    return values;
}

// Strings and the nested layout table are created before the options table, because a FlatBuffers
// builder does not allow either while a table is open. The returned offset is valid within this
// builder.
flatbuffers::Offset<flatbuffers::WidgetOptions>
WidgetOptionValues::write(flatbuffers::FlatBufferBuilder& builder) const
{
    // A zero offset means the field is left out, so a later fromTable sees no layout part.
    flatbuffers::Offset<flatbuffers::LayoutComponentTable> layoutTable = 0;
    if (hasLayoutComponent)
    {
        const LayoutComponent& l = layoutComponent;
        // Separate statements fix the order in which the two strings enter the buffer; as
        // arguments of one call their order would be unspecified. The same holds for the strings
        // further down.
        const auto horizontal = builder.CreateString(l.horizontalEdge);
        const auto vertical = builder.CreateString(l.verticalEdge);
        layoutTable = flatbuffers::CreateLayoutComponentTable(
            builder, l.positionPercentXEnabled, l.positionPercentYEnabled, l.positionPercent.x,
            l.positionPercent.y, l.percentWidthEnabled, l.percentHeightEnabled, l.sizePercent.x,
            l.sizePercent.y, l.stretchWidthEnabled, l.stretchHeightEnabled, horizontal, vertical,
            l.leftMargin, l.rightMargin, l.topMargin, l.bottomMargin);
    }
    // Empty text is written as an empty string and not omitted, so it reads back the same.
    const auto nameString = builder.CreateString(name);
    const auto frameEventString = builder.CreateString(frameEvent);
    const auto customPropertyString = builder.CreateString(customProperty);
    const auto callBackTypeString = builder.CreateString(callBackType);
    const auto callBackNameString = builder.CreateString(callBackName);
    // These small structs are stored inline in the table and passed by address, so they must live
    // until the call below. As the addresses are not null, the fields are present in the table
    // even when they hold initial values.
    const flatbuffers::RotationSkew skewStruct(rotationSkew.x, rotationSkew.y);
    const flatbuffers::Position positionStruct(position.x, position.y);
    const flatbuffers::Scale scaleStruct(scale.x, scale.y);
    const flatbuffers::AnchorPoint anchorStruct(anchorPoint.x, anchorPoint.y);
    // The stored colour takes alpha first. Red 10, green 20, blue 30 and alpha 255 are passed as
    // 255, 10, 20, 30; in another order the channels would come back swapped.
    const flatbuffers::Color colorStruct(color.a, color.r, color.g, color.b);
    const flatbuffers::FlatSize sizeStruct(size.width, size.height);
    // Arguments are positional and many share a type, so a swapped pair such as flipX and flipY
    // would still compile. Scalars equal to the schema's default are normally not stored, and the
    // accessors return that same default.
    return flatbuffers::CreateWidgetOptions(
        builder, nameString, actionTag, &skewStruct, zOrder, visible, alpha, tag, &positionStruct,
        &scaleStruct, &anchorStruct, &colorStruct, &sizeStruct, flipX, flipY, ignoreSize,
        touchEnabled, frameEventString, customPropertyString, callBackTypeString,
        callBackNameString, layoutTable);
}

} // namespace studio
