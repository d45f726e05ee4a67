// Studio binary JSON files: the load with its checks, then a walk of every node, name and value.
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/runtime/ZipUtils.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

size_t walk(const studio::CsbLoader& loader, const studio::stExpCsbNode& node)
{
    size_t bytes = std::strlen(node.getName(&loader)) + std::strlen(node.getValue(&loader))
                   + size_t(node.getType(&loader));
    const studio::stExpCsbNode* children = node.getChildArray(&loader);
    for (int i = 0; i < node.getChildNum(); ++i)
        bytes += walk(loader, children[i]);
    return bytes;
}

} // namespace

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
        walk(loader, *loader.getRootNode());
    return 0;
}
