// Studio binary JSON files: the load with its checks, then a walk of every node, name and value.
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/runtime/ZipUtils.h"
#include "tests/support/CsbWalk.h"

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A small ceiling keeps each run short; the engine's own ceiling is only larger.
    kite::ZipUtils::setInflateLimit(4 << 20);
    // A copy in a block of exactly its size, so that a read past the end is caught.
    std::unique_ptr<char[]> file(new char[size]);
    if (size)
        std::memcpy(file.get(), data, size);
    studio::CsbLoader loader;
    if (loader.readBinaryBuffer(file.get(), size))
        kite::test::walkCsbTree(loader, *loader.getRootNode());
    return 0;
}
