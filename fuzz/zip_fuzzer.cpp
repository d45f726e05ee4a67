// Opens a zip archive from memory and reads every entry it lists.
#include "kite/runtime/ZipFile.h"
#include "kite/runtime/ZipUtils.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A small ceiling keeps each run short; the engine's own ceiling is only larger.
    kite::ZipUtils::setInflateLimit(4 << 20);
    const std::unique_ptr<kite::ZipFile> zip(kite::ZipFile::createWithBuffer(data, size));
    if (!zip)
        return 0;
    for (std::string name = zip->getFirstFilename(); !name.empty(); name = zip->getNextFilename())
    {
        ssize_t entrySize = 0;
        std::free(zip->getFileData(name, &entrySize));
    }
    return 0;
}
