// Reads a game's config.json.
#include "app/AppConfig.h"
#include "fuzz/FuzzScratchFile.h"

// Loads each input through a scratch file into the AppConfig singleton.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kite::fuzz::FuzzScratchFile scratch(".json");
    AppConfig::getInstance()->load(scratch.write(data, size));
    // Keeps one input's settings from reaching the next run.
    AppConfig::destroyInstance();
    return 0;
}
