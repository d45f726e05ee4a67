/*
 * Converts the 3D part of a node between the editor's XML, a Node3DOptions table and a live node,
 * and leaves everything a 2D node also has to NodeReader. Writing goes from the XML element
 * through plain vectors into the builder; applying goes from the table to the node, 3D values
 * first and common options after. The reader is one shared object without state of its own, so
 * calls do not depend on each other, except that a table from a file has to pass verifyOptions
 * before it is applied.
 */
#include "kite/editor-support/studio/Node3DReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Node.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo node3DReaderType("Node3DReader", &Node3DReader::createInstance);

flatbuffers::Vector3 vector3Of(const kite::Vec3& value)
{
    return flatbuffers::Vector3(value.x, value.y, value.z);
}

} // namespace

Node3DReader* Node3DReader::getInstance()
{
    // Built on the first call, so it does not depend on the order in which static objects are set
    // up, and kept until the process ends.
    static Node3DReader* instance = new Node3DReader();
    return instance;
}

kite::Ref* Node3DReader::createInstance()
{
    return getInstance();
}

// Attributes may come in any order and other names are skipped: ValueZ="-2.5" followed by
// ValueX="10" gives (10, 0, -2.5).
kite::Vec3 Node3DReader::getVec3Attribute(const tinyxml2::XMLAttribute* attribute)
{
    kite::Vec3 value;
    for (; attribute; attribute = attribute->Next())
    {
        if (std::strcmp(attribute->Name(), "ValueX") == 0)
            value.x = static_cast<float>(std::atof(attribute->Value()));
        else if (std::strcmp(attribute->Name(), "ValueY") == 0)
            value.y = static_cast<float>(std::atof(attribute->Value()));
        else if (std::strcmp(attribute->Name(), "ValueZ") == 0)
            value.z = static_cast<float>(std::atof(attribute->Value()));
    }
    return value;
}

flatbuffers::Offset<flatbuffers::Table>
Node3DReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                           flatbuffers::FlatBufferBuilder* builder)
{
    if (!builder)
    {
        kite::log("Node3DReader: no builder to build 3D node options in");
        return 0;
    }
    // This has to come before CreateNode3DOptions: FlatBuffers cannot build one table while
    // another is open, so the inner table is finished first and only its offset is stored. A null
    // objectData still yields a table here, because NodeReader falls back to default values.
    const auto nodeOptions =
        NodeReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    kite::Vec3 position, rotation, scale;
    int cameraMask = 0;
    if (objectData)
    {
        for (const tinyxml2::XMLAttribute* attribute = objectData->FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            if (std::strcmp(attribute->Name(), "CameraFlagMode") == 0)
                cameraMask = std::atoi(attribute->Value());
        }
        for (const tinyxml2::XMLElement* child = objectData->FirstChildElement(); child;
             child = child->NextSiblingElement())
        {
            // When a child element is repeated, the last one wins, and it replaces the whole
            // vector rather than single axes.
            const char* name = child->Name();
            if (std::strcmp(name, "Position3D") == 0)
                position = getVec3Attribute(child->FirstAttribute());
            else if (std::strcmp(name, "Rotation3D") == 0)
                rotation = getVec3Attribute(child->FirstAttribute());
            else if (std::strcmp(name, "Scale3D") == 0)
                scale = getVec3Attribute(child->FirstAttribute());
        }
    }
    const flatbuffers::Vector3 position3D = vector3Of(position);
    const flatbuffers::Vector3 rotation3D = vector3Of(rotation);
    const flatbuffers::Vector3 scale3D = vector3Of(scale);
    // The vectors are FlatBuffers structs, copied into the table during this call, so pointers to
    // locals are enough. The offset from NodeReader keeps its number and only changes its type.
    const auto options = flatbuffers::CreateNode3DOptions(
        *builder, flatbuffers::Offset<flatbuffers::WidgetOptions>(nodeOptions.o), &position3D,
        &rotation3D, &scale3D, cameraMask);
    return flatbuffers::Offset<flatbuffers::Table>(options.o);
}

void Node3DReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* table)
{
    if (!node || !table)
        return;
    const auto* options = reinterpret_cast<const flatbuffers::Node3DOptions*>(table);
    // A vector missing from the table comes back as null, and the node then keeps the value it
    // had.
    if (const flatbuffers::Vector3* position = options->position3D())
        node->setPosition3D(kite::Vec3(position->x(), position->y(), position->z()));
    if (const flatbuffers::Vector3* rotation = options->rotation3D())
        node->setRotation3D(kite::Vec3(rotation->x(), rotation->y(), rotation->z()));
    if (const flatbuffers::Vector3* scale = options->scale3D())
    {
        node->setScaleX(scale->x());
        node->setScaleY(scale->y());
        node->setScaleZ(scale->z());
    }
    // Only the low 16 bits name cameras.
    node->setCameraMask(static_cast<unsigned short>(options->cameraMask() & 0xFFFF), true);
    // If the table holds no common options, this passes null and NodeReader returns at once,
    // leaving the 3D values just set.
    NodeReader::getInstance()->setPropsWithFlatBuffers(
        node, reinterpret_cast<const flatbuffers::Table*>(options->nodeOptions()));
}

kite::Node* Node3DReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    // Null options still give a node, one with nothing applied to it.
    kite::Node* node = kite::Node::create();
    if (node)
        setPropsWithFlatBuffers(node, options);
    return node;
}

bool Node3DReader::verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* table)
{
    return passes(verifier, reinterpret_cast<const flatbuffers::Node3DOptions*>(table));
}

bool Node3DReader::passes(flatbuffers::Verifier& verifier,
                          const flatbuffers::Node3DOptions* options)
{
    // The order matters: Verify has to succeed before nodeOptions() follows an offset stored in
    // the table.
    return options && options->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, options->nodeOptions());
}

} // namespace studio
