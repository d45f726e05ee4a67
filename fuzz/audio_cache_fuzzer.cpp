// Decodes sound files as the id-based audio engine's decode threads do, whole and streamed: the
// streaming threshold is lowered so that small inputs also take the streamed path, whose chunks
// a streamed player then plays from.
#include "fuzz/FuzzScratchFile.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/AlContextBinding.h"
#include "kite/audio/linux/AudioCache.h"
#include "kite/audio/linux/AudioPlayer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using kite::OpenALAdapter;

// The silent output: no sound card is needed, and OpenAL still checks every buffer handed to it.
struct SilentDevice
{
    SilentDevice()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        device = OpenALAdapter::openDevice();
        context = device ? OpenALAdapter::newContext(device) : nullptr;
        kite::experimental::AlContextBinding binding(context);
        OpenALAdapter::newSources(1, &source);
    }
    OpenALAdapter::Device* device = nullptr;
    OpenALAdapter::Context* context = nullptr;
    unsigned source = 0;
};

void decode(const std::string& path, const SilentDevice& output)
{
    auto cache = std::make_shared<kite::experimental::AudioCache>(output.context);
    cache->fileFullPath = path;
    cache->readDataTask();
    if (!cache->isReady() || output.source == 0)
        return;
    kite::experimental::AudioPlayer player(output.context, output.source, true, 1.0f);
    player.play2d(cache);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentDevice output;
    static kite::fuzz::FuzzScratchFile scratch(".snd");
    const std::string& path = scratch.write(data, size);
    kite::experimental::AudioCache::setStreamingThresholdForTesting(0);
    decode(path, output);
    kite::experimental::AudioCache::setStreamingThresholdForTesting(64);
    decode(path, output);
    return 0;
}
