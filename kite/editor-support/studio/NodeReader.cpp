#include "kite/editor-support/studio/NodeReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Node.h"
#include "kite/ui/LayoutComponent.h"

#include <tinyxml2.h>

#include <cstring>
#include <string>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo nodeReaderType("NodeReader", &NodeReader::createInstance);

using HorizontalEdge = kite::ui::LayoutComponent::HorizontalEdge;
using VerticalEdge = kite::ui::LayoutComponent::VerticalEdge;

bool named(const char* name, const char* expected)
{
    return std::strcmp(name, expected) == 0;
}

// Only the five edge words count; anything else, "" included, is no edge.
HorizontalEdge horizontalEdgeOf(const char* word)
{
    if (named(word, "LeftEdge"))
        return HorizontalEdge::LEFT;
    if (named(word, "RightEdge"))
        return HorizontalEdge::RIGHT;
    if (named(word, "BothEdge"))
        return HorizontalEdge::CENTER;
    return HorizontalEdge::NONE;
}

VerticalEdge verticalEdgeOf(const char* word)
{
    if (named(word, "TopEdge"))
        return VerticalEdge::TOP;
    if (named(word, "BottomEdge"))
        return VerticalEdge::BOTTOM;
    if (named(word, "BothEdge"))
        return VerticalEdge::CENTER;
    return VerticalEdge::NONE;
}

// What the editor's XML says of a node, starting from the values an element without attributes
// stands for.
struct CommonOptions
{
    std::string name;
    int actionTag = 0;
    flatbuffers::RotationSkew rotationSkew{0, 0};
    int zOrder = 0;
    bool visible = true;
    uint8_t alpha = 255;
    int tag = 0;
    flatbuffers::Position position{0, 0};
    flatbuffers::Scale scale{1, 1};
    flatbuffers::AnchorPoint anchorPoint{0, 0};
    flatbuffers::Color color{255, 255, 255, 255};
    flatbuffers::FlatSize size{0, 0};
    bool flipX = false;
    bool flipY = false;
    bool touchEnabled = false;
    std::string frameEvent;
    std::string customProperty;

    bool positionPercentXEnabled = false;
    bool positionPercentYEnabled = false;
    bool percentWidthEnabled = false;
    bool percentHeightEnabled = false;
    bool stretchWidthEnabled = false;
    bool stretchHeightEnabled = false;
    std::string horizontalEdge;
    std::string verticalEdge;
    float leftMargin = 0;
    float rightMargin = 0;
    float topMargin = 0;
    float bottomMargin = 0;
    float positionPercentX = 0;
    float positionPercentY = 0;
    float percentWidth = 0;
    float percentHeight = 0;

    void readAttribute(const char* name, const char* value);
    void readChild(const tinyxml2::XMLElement* child);
};

void CommonOptions::readAttribute(const char* name, const char* value)
{
    if (named(name, "Name"))
        this->name = value;
    else if (named(name, "ActionTag"))
        actionTag = XmlValue::toTruncatedInt(value);
    else if (named(name, "RotationSkewX"))
        rotationSkew.mutate_rotationSkewX(XmlValue::toFloat(value));
    else if (named(name, "RotationSkewY"))
        rotationSkew.mutate_rotationSkewY(XmlValue::toFloat(value));
    else if (named(name, "FlipX"))
        flipX = XmlValue::isTrue(value);
    else if (named(name, "FlipY"))
        flipY = XmlValue::isTrue(value);
    else if (named(name, "ZOrder"))
        zOrder = XmlValue::toInt(value);
    else if (named(name, "VisibleForFrame"))
        visible = XmlValue::isTrue(value);
    else if (named(name, "Alpha"))
        alpha = static_cast<uint8_t>(XmlValue::toInt(value) & 0xFF);
    else if (named(name, "Tag"))
        tag = XmlValue::toInt(value);
    else if (named(name, "TouchEnable"))
        touchEnabled = XmlValue::isTrue(value);
    else if (named(name, "UserData"))
        customProperty = value;
    else if (named(name, "FrameEvent"))
        frameEvent = value;
    else if (named(name, "PositionPercentXEnabled"))
        positionPercentXEnabled = XmlValue::isTrue(value);
    else if (named(name, "PositionPercentYEnabled"))
        positionPercentYEnabled = XmlValue::isTrue(value);
    else if (named(name, "PercentWidthEnabled"))
        percentWidthEnabled = XmlValue::isTrue(value);
    else if (named(name, "PercentHeightEnabled"))
        percentHeightEnabled = XmlValue::isTrue(value);
    else if (named(name, "StretchWidthEnable"))
        stretchWidthEnabled = XmlValue::isTrue(value);
    else if (named(name, "StretchHeightEnable"))
        stretchHeightEnabled = XmlValue::isTrue(value);
    else if (named(name, "HorizontalEdge"))
        horizontalEdge = value;
    else if (named(name, "VerticalEdge"))
        verticalEdge = value;
    else if (named(name, "LeftMargin"))
        leftMargin = XmlValue::toFloat(value);
    else if (named(name, "RightMargin"))
        rightMargin = XmlValue::toFloat(value);
    else if (named(name, "TopMargin"))
        topMargin = XmlValue::toFloat(value);
    else if (named(name, "BottomMargin"))
        bottomMargin = XmlValue::toFloat(value);
}

void CommonOptions::readChild(const tinyxml2::XMLElement* child)
{
    const char* element = child->Name();
    for (const tinyxml2::XMLAttribute* attribute = child->FirstAttribute(); attribute;
         attribute = attribute->Next())
    {
        const char* name = attribute->Name();
        const char* value = attribute->Value();
        const float number = XmlValue::toFloat(value);
        const bool isX = named(name, "X");
        const bool isY = named(name, "Y");
        if (named(element, "Position"))
        {
            if (isX)
                position.mutate_x(number);
            else if (isY)
                position.mutate_y(number);
        }
        else if (named(element, "Scale"))
        {
            if (named(name, "ScaleX"))
                scale.mutate_scaleX(number);
            else if (named(name, "ScaleY"))
                scale.mutate_scaleY(number);
        }
        else if (named(element, "AnchorPoint"))
        {
            if (named(name, "ScaleX"))
                anchorPoint.mutate_scaleX(number);
            else if (named(name, "ScaleY"))
                anchorPoint.mutate_scaleY(number);
        }
        else if (named(element, "CColor"))
        {
            const uint8_t component = static_cast<uint8_t>(XmlValue::toInt(value) & 0xFF);
            if (named(name, "A"))
                color.mutate_a(component);
            else if (named(name, "R"))
                color.mutate_r(component);
            else if (named(name, "G"))
                color.mutate_g(component);
            else if (named(name, "B"))
                color.mutate_b(component);
        }
        else if (named(element, "Size"))
        {
            if (isX)
                size.mutate_width(number);
            else if (isY)
                size.mutate_height(number);
        }
        else if (named(element, "PrePosition"))
        {
            if (isX)
                positionPercentX = number;
            else if (isY)
                positionPercentY = number;
        }
        else if (named(element, "PreSize"))
        {
            if (isX)
                percentWidth = number;
            else if (isY)
                percentHeight = number;
        }
    }
}

} // namespace

NodeReader* NodeReader::getInstance()
{
    static NodeReader* instance = new NodeReader();
    return instance;
}

kite::Ref* NodeReader::createInstance()
{
    return getInstance();
}

flatbuffers::Offset<flatbuffers::Table>
NodeReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                         flatbuffers::FlatBufferBuilder* builder)
{
    CommonOptions options;
    if (objectData)
    {
        for (const tinyxml2::XMLAttribute* attribute = objectData->FirstAttribute(); attribute;
             attribute = attribute->Next())
            options.readAttribute(attribute->Name(), attribute->Value());
        // The node's own settings come before its children; what follows them belongs to them.
        for (const tinyxml2::XMLElement* child = objectData->FirstChildElement(); child;
             child = child->NextSiblingElement())
        {
            if (named(child->Name(), "Children"))
                break;
            options.readChild(child);
        }
    }

    const auto horizontalEdge = builder->CreateString(options.horizontalEdge);
    const auto verticalEdge = builder->CreateString(options.verticalEdge);
    const auto layoutComponent = flatbuffers::CreateLayoutComponentTable(
        *builder, options.positionPercentXEnabled, options.positionPercentYEnabled,
        options.positionPercentX, options.positionPercentY, options.percentWidthEnabled,
        options.percentHeightEnabled, options.percentWidth, options.percentHeight,
        options.stretchWidthEnabled, options.stretchHeightEnabled, horizontalEdge, verticalEdge,
        options.leftMargin, options.rightMargin, options.topMargin, options.bottomMargin);
    const auto name = builder->CreateString(options.name);
    const auto frameEvent = builder->CreateString(options.frameEvent);
    const auto customProperty = builder->CreateString(options.customProperty);
    const auto table = flatbuffers::CreateWidgetOptions(
        *builder, name, options.actionTag, &options.rotationSkew, options.zOrder, options.visible,
        options.alpha, options.tag, &options.position, &options.scale, &options.anchorPoint,
        &options.color, &options.size, options.flipX, options.flipY, false, options.touchEnabled,
        frameEvent, customProperty, 0, 0, layoutComponent);
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

void NodeReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* table)
{
    if (!node || !table)
        return;
    const auto* options = reinterpret_cast<const flatbuffers::WidgetOptions*>(table);
    // Tables come verified; one that is not still never reads through a missing field: the values
    // an element without attributes stands for take its place.
    const CommonOptions start;
    const auto* position = options->position() ? options->position() : &start.position;
    const auto* scale = options->scale() ? options->scale() : &start.scale;
    const auto* rotationSkew =
        options->rotationSkew() ? options->rotationSkew() : &start.rotationSkew;
    const auto* anchor = options->anchorPoint() ? options->anchorPoint() : &start.anchorPoint;
    const auto* color = options->color() ? options->color() : &start.color;
    const auto* size = options->size() ? options->size() : &start.size;

    node->setName(options->name() ? options->name()->str() : std::string());
    node->setPosition(kite::Vec2(position->x(), position->y()));
    if (scale->scaleX() != 1.0f)
        node->setScaleX(scale->scaleX());
    if (scale->scaleY() != 1.0f)
        node->setScaleY(scale->scaleY());
    if (rotationSkew->rotationSkewX() != 0.0f)
        node->setRotationSkewX(rotationSkew->rotationSkewX());
    if (rotationSkew->rotationSkewY() != 0.0f)
        node->setRotationSkewY(rotationSkew->rotationSkewY());
    // The file's (0.5, 0.5) leaves the node's own anchor: sprites keep their centre, plain nodes (0, 0).
    if (anchor->scaleX() != 0.5f || anchor->scaleY() != 0.5f)
        node->setAnchorPoint(kite::Vec2(anchor->scaleX(), anchor->scaleY()));
    if (options->zOrder() != 0)
        node->setLocalZOrder(options->zOrder());
    if (!options->visible())
        node->setVisible(false);
    node->setContentSize(kite::Size(size->width(), size->height()));
    if (options->alpha() != 255)
        node->setOpacity(options->alpha());
    node->setColor(kite::Color3B(color->r(), color->g(), color->b()));
    node->setTag(options->tag());

    if (auto* extension = ObjectExtensionData::create())
    {
        extension->setCustomProperty(options->customProperty() ? options->customProperty()->str()
                                                               : std::string());
        extension->setActionTag(options->actionTag());
        node->setUserObject(extension);
    }
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);

    setLayoutComponentPropsWithFlatBuffers(node, table);
}

void NodeReader::setLayoutComponentPropsWithFlatBuffers(kite::Node* node,
                                                        const flatbuffers::Table* table)
{
    if (!node || !table)
        return;
    const auto* layout =
        reinterpret_cast<const flatbuffers::WidgetOptions*>(table)->layoutComponent();
    if (!layout)
        return;
    auto* component = kite::ui::LayoutComponent::bindLayoutComponent(node);
    if (!component)
        return;
    // The setters clear their rivals, so this order decides: a stretch beats a percent size, an edge
    // beats a percent position.
    component->setPositionPercentXEnabled(layout->positionPercentXEnabled());
    component->setPositionPercentYEnabled(layout->positionPercentYEnabled());
    component->setPositionPercentX(layout->positionPercentX());
    component->setPositionPercentY(layout->positionPercentY());
    component->setPercentWidthEnabled(layout->percentWidthEnabled());
    component->setPercentHeightEnabled(layout->percentHeightEnabled());
    component->setPercentWidth(layout->percentWidth());
    component->setPercentHeight(layout->percentHeight());
    component->setStretchWidthEnabled(layout->stretchWidthEnabled());
    component->setStretchHeightEnabled(layout->stretchHeightEnabled());
    component->setHorizontalEdge(
        horizontalEdgeOf(layout->horizontalEdge() ? layout->horizontalEdge()->c_str() : ""));
    component->setVerticalEdge(
        verticalEdgeOf(layout->verticalEdge() ? layout->verticalEdge()->c_str() : ""));
    component->setTopMargin(layout->topMargin());
    component->setBottomMargin(layout->bottomMargin());
    component->setLeftMargin(layout->leftMargin());
    component->setRightMargin(layout->rightMargin());
}

kite::Node* NodeReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    kite::Node* node = kite::Node::create();
    if (node)
        setPropsWithFlatBuffers(node, options);
    return node;
}

bool NodeReader::verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options)
{
    return WidgetOptionsCheck::passes(verifier,
                                      reinterpret_cast<const flatbuffers::WidgetOptions*>(options));
}

} // namespace studio
