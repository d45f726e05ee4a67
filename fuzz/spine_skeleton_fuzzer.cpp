// Skeleton JSON files from outside, read against the writer's fixed atlas (whose page images
// load): what loads is posed, its world vertices computed and drawn once on no-op GL.
#include "fuzz/FuzzScratchFile.h"
#include "fuzz/SpineFuzzDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kite::fuzz::FuzzScratchFile skeleton(".json");
    const std::string& folder = kite::fuzz::spineFigureFolder();
    kite::fuzz::drawSkeletonOnce(skeleton.write(data, size), folder + "figure.atlas");
    return 0;
}
