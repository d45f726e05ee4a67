// Studio node files (".csb") from outside: the file check, then the build of every node that its
// reader's check lets through, each node handed to a load callback that reads it back.
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy in a block of exactly its size, so that a read past the end is caught.
    std::unique_ptr<unsigned char[]> file(new unsigned char[size]);
    if (size)
        std::memcpy(file.get(), data, size);
    kite::CSLoader::getInstance()->nodeWithFlatBuffersBuffer(
        file.get(), size, "fuzz.csb", [](kite::Ref* built) {
            auto* node = static_cast<kite::Node*>(built);
            volatile size_t read = node->getName().size() + node->getChildrenCount();
            (void)read;
        });
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
