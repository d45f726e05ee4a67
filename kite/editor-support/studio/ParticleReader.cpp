/*
 * Makes a quad particle system from a plist whose path FileNodeReader hands in, then applies the
 * node's options to it. The object factory reaches the shared reader by name through the static
 * registration below.
 */
#include "kite/editor-support/studio/ParticleReader.h"

#include "kite/particles/ParticleSystemQuad.h"
#include "kite/runtime/ObjectFactory.h"

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo particleReaderType("ParticleReader",
                                                       &ParticleReader::createInstance);

} // namespace

ParticleReader* ParticleReader::getInstance()
{
    static ParticleReader* instance = new ParticleReader();
    return instance;
}

kite::Ref* ParticleReader::createInstance()
{
    return getInstance();
}

kite::Node* ParticleReader::createNodeOfFile(const std::string& path,
                                             const flatbuffers::Table* options)
{
    kite::ParticleSystemQuad* system = kite::ParticleSystemQuad::create(path);
    if (!system)
        return nullptr;
    setPropsWithFlatBuffers(system, options);
    // Set after the plist has been loaded and the options applied, so that neither can replace it.
    system->setPositionType(kite::ParticleSystem::PositionType::GROUPED);
    return system;
}

} // namespace studio
