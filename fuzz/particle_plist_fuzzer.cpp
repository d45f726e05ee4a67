// Particle plists: the property list read into a dictionary, every key read into a particle system,
// and the embedded image decoded within its bounds. The texture itself is left out: making one
// needs a GL context, and the file name would reach outside the input.
#include "kite/particles/EmbeddedParticleImage.h"
#include "kite/particles/ParticleSystem.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"

#include <climits>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT_MAX)
        return 0;
    // Nodes live under a frame loop; one without a view is enough for what is read here.
    static kite::Director* const director = kite::Director::getInstance();
    (void)director;
    kite::ValueMap dictionary = kite::FileUtils::getInstance()->getValueMapFromData(
        reinterpret_cast<const char*>(data), static_cast<int>(size));
    auto embedded = dictionary.find("textureImageData");
    if (embedded != dictionary.end())
    {
        if (kite::Image* image = kite::EmbeddedParticleImage::decode(embedded->second.asString()))
            image->release();
        dictionary.erase(embedded);
    }
    dictionary.erase("textureFileName");
    if (kite::ParticleSystem* system = kite::ParticleSystem::createWithTotalParticles(0))
    {
        system->initWithDictionary(dictionary);
        system->updateWithNoTime();
    }
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
