// Reads a bitmap-font description, in its text or its binary ("BMF") form.
#include "fuzz/FuzzScratchFile.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/text/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kite::fuzz::FuzzScratchFile scratch(".fnt");
    kite::BMFontConfiguration::create(scratch.write(data, size));
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
