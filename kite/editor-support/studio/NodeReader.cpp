/*
 * Moves the common node options between XML, a WidgetOptions table and a live node, with
 * WidgetOptionValues as the form in between. Writing fills those values from XML and has them
 * write themselves; applying decodes the table into them, so missing fields are already replaced
 * before a setter runs. Other readers, such as the 3D one, call the same methods for their
 * embedded table, so a change here reaches their nodes too.
 */
#include "kite/editor-support/studio/NodeReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Node.h"

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo nodeReaderType("NodeReader", &NodeReader::createInstance);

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
    if (!builder)
    {
        kite::log("NodeReader: no builder to build node options in");
        return 0;
    }
    // Without an XML element the table is still written, from default-constructed values.
    WidgetOptionValues values =
        objectData ? WidgetOptionValues::fromXml(*objectData) : WidgetOptionValues();
    // Every node from the editor gets a layout component; callbacks are the widget readers' own.
    values.hasLayoutComponent = true;
    values.callBackType.clear();
    values.callBackName.clear();
    return flatbuffers::Offset<flatbuffers::Table>(values.write(*builder).o);
}

void NodeReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* table)
{
    if (!node || !table)
        return;
    // Tables come verified; one that is not still never reads through a missing field: the values
    // an element without attributes stands for take its place.
    const WidgetOptionValues values =
        WidgetOptionValues::fromTable(reinterpret_cast<const flatbuffers::WidgetOptions*>(table));
    // Name, position, content size, colour and tag are set without comparing them to a default, so
    // the table's values replace what the node had, even when the size is (0, 0).
    node->setName(values.name);
    node->setPosition(values.position);
    // Setters run only for what differs from a new node, so a reader's own node kind keeps its
    // defaults: the file's (0.5, 0.5) leaves a sprite centred and a plain node at (0, 0).
    if (values.scale.x != 1.0f)
        node->setScaleX(values.scale.x);
    // Each axis is tested by itself: a scale of (1, 2) calls setScaleY alone.
    if (values.scale.y != 1.0f)
        node->setScaleY(values.scale.y);
    if (values.rotationSkew.x != 0.0f)
        node->setRotationSkewX(values.rotationSkew.x);
    if (values.rotationSkew.y != 0.0f)
        node->setRotationSkewY(values.rotationSkew.y);
    // One differing axis is enough to set both: (0.5, 0) is applied as a whole.
    if (values.anchorPoint.x != 0.5f || values.anchorPoint.y != 0.5f)
        node->setAnchorPoint(values.anchorPoint);
    if (values.zOrder != 0)
        node->setLocalZOrder(values.zOrder);
    if (!values.visible)
        node->setVisible(false);
    node->setContentSize(values.size);
    if (values.alpha != 255)
        node->setOpacity(values.alpha);
    node->setColor(kite::Color3B(values.color.r, values.color.g, values.color.b));
    node->setTag(values.tag);

    // If the extension cannot be created, the node goes without its custom text and action tag,
    // and the remaining options are still applied.
    if (auto* extension = ObjectExtensionData::create())
    {
        extension->setCustomProperty(values.customProperty);
        extension->setActionTag(values.actionTag);
        node->setUserObject(extension);
    }
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    // The layout component comes last, when the node already has its position and size from the
    // table.
    if (values.hasLayoutComponent)
        values.layoutComponent.applyTo(node);
}

// Runs just the layout step of setPropsWithFlatBuffers and leaves the node's other settings alone.
// A table without a layout component changes nothing.
void NodeReader::setLayoutComponentPropsWithFlatBuffers(kite::Node* node,
                                                        const flatbuffers::Table* table)
{
    if (!node || !table)
        return;
    const WidgetOptionValues values =
        WidgetOptionValues::fromTable(reinterpret_cast<const flatbuffers::WidgetOptions*>(table));
    if (values.hasLayoutComponent)
        values.layoutComponent.applyTo(node);
}

kite::Node* NodeReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    // With null options the node is returned as create made it, since setPropsWithFlatBuffers
    // returns early.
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
