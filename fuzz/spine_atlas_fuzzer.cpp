// Skeleton atlas text from outside, read under the writer's figure: each input is the atlas,
// written beside the figure's page images so that the pages it names can load, and what loads is
// posed and drawn once on no-op GL.
#include "fuzz/SpineFuzzDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = kite::fuzz::spineFigureFolder();
    kite::test::SpineFixtureWriter::writeText(
        folder + "input.atlas", std::string(reinterpret_cast<const char*>(data), size));
    kite::fuzz::drawSkeletonOnce(folder + "figure.json", folder + "input.atlas");
    return 0;
}
