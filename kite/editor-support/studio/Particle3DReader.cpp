/*
 * Writes the options of a 3D particle effect from an editor element and makes a running particle
 * system back from them. Both directions lean on Node3DReader for the plain 3D node part, which is
 * stored as a nested table, and add a resource entry holding the script's path. The options arrive
 * as untyped tables, so verifyOptions has to pass before the other methods read one.
 */
#include "kite/editor-support/studio/Particle3DReader.h"

#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/Node3DReader.h"
#include "kite/editor-support/studio/Node3DResource.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo particle3DReaderType("Particle3DReader",
                                                         &Particle3DReader::createInstance);

// The cast checks nothing: a table of another kind would be read with the wrong field layout.
const flatbuffers::Particle3DOptions* effectOptionsOf(const flatbuffers::Table* table)
{
    return reinterpret_cast<const flatbuffers::Particle3DOptions*>(table);
}

} // namespace

Particle3DReader* Particle3DReader::getInstance()
{
    static Particle3DReader* instance = new Particle3DReader();
    return instance;
}

kite::Ref* Particle3DReader::createInstance()
{
    return getInstance();
}

flatbuffers::Offset<flatbuffers::Table>
Particle3DReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                               flatbuffers::FlatBufferBuilder* builder)
{
    if (!builder)
    {
        kite::log("Particle3DReader: no builder to build particle options in");
        return 0;
    }
    // Both parts are finished before CreateParticle3DOptions starts its table, because a
    // FlatBuffers builder cannot build one table inside another.
    const auto node3DOptions =
        Node3DReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    const auto fileData = Node3DResource::write(objectData, *builder);
    const auto options = flatbuffers::CreateParticle3DOptions(
        *builder, flatbuffers::Offset<flatbuffers::Node3DOptions>(node3DOptions.o), fileData);
    return flatbuffers::Offset<flatbuffers::Table>(options.o);
}

void Particle3DReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* table)
{
    if (!node || !table)
        return;
    Node3DReader::getInstance()->setPropsWithFlatBuffers(
        node, reinterpret_cast<const flatbuffers::Table*>(effectOptionsOf(table)->node3DOptions()));
}

kite::Node* Particle3DReader::createNodeWithFlatBuffers(const flatbuffers::Table* table)
{
    if (!table)
        return nullptr;
    const flatbuffers::ResourceData* fileData = effectOptionsOf(table)->fileData();
    // A table without file data yields an empty path here instead of a null access.
    const std::string path = fileData ? FileDataElement::textOf(fileData->path()) : std::string();
    kite::PUParticleSystem3D* system = kite::FileUtils::getInstance()->isFileExist(path)
                                           ? kite::PUParticleSystem3D::create(path)
                                           : kite::PUParticleSystem3D::create();
    // A file that exists but does not load gives no node; its loader has said why.
    if (!system)
        return nullptr;
    // The common options go on before the start, so the system begins with its position and other
    // node settings in place.
    setPropsWithFlatBuffers(system, table);
    system->startParticleSystem();
    return system;
}

bool Particle3DReader::verifyOptions(flatbuffers::Verifier& verifier,
                                     const flatbuffers::Table* options)
{
    return Node3DResource::passes<flatbuffers::Particle3DOptions>(verifier, options);
}

} // namespace studio
