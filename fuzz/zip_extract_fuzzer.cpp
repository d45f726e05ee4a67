// Extracts archives from the fuzzer into a scratch folder, as both update managers do, and checks
// that nothing landed beside it.
#include "fuzz/FuzzScratchFile.h"
#include "kite/network/ZipExtractor.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
    static kite::fuzz::FuzzScratchFile archive(".zip");
    static const fs::path area = fs::path(archive.write(data, 0) + ".area");
    static const fs::path inside = area / "inside";
    const std::string& path = archive.write(data, size);
    std::error_code error;
    fs::remove_all(area, error);
    fs::create_directories(inside, error);
    kite::extension::ZipExtractor::extract(path, inside.string() + "/");
    // The scratch folder is the area's only entry: an escape would show beside it.
    for (const fs::directory_entry& entry : fs::directory_iterator(area, error))
    {
        if (entry.path() != inside)
            std::abort();
    }
    fs::remove_all(area, error);
    return 0;
}
