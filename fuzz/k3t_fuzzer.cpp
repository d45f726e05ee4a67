// Reads the bytes as a ".k3t" JSON model file: every layout of every version.
#include "fuzz/FuzzScratchFile.h"
#include "fuzz/ModelFuzzReads.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kite::fuzz::FuzzScratchFile file(".k3t");
    // Animation ids of the writer's fixtures: the first and a later one.
    kite::fuzz::readEveryModelRecord(file.write(data, size), "walk");
    return 0;
}
