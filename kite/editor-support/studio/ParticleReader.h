#pragma once

#include "kite/editor-support/studio/FileNodeReader.h"

namespace studio {

// Particle systems of a studio node file, made from a particle plist. A plist that is not there
// gives a plain node with a label naming it. Registered as "ParticleReader".
class ParticleReader : public FileNodeReader<flatbuffers::ParticleOptions>
{
public:
    static ParticleReader* getInstance();
    static kite::Ref* createInstance();

protected:
    // A system whose particles move with it, whatever the plist says; null when the plist does not
    // make a system.
    kite::Node* createNodeOfFile(const std::string& path,
                                 const flatbuffers::Table* options) override;

private:
    ParticleReader() = default;
};

} // namespace studio
