// Studio JSON node files from outside: the text through the JSON build, every node kind and its
// options. Nested files are looked for in an empty scratch folder of this process's own, except the
// input itself, kept there as "self.json" so that a file naming itself reaches the nesting guard.
#include "fuzz/FuzzScratchFolder.h"
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kite::fuzz::FuzzScratchFolder folder("kite-fuzz-json");
    folder.write("self.json", data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    kite::CSLoader* loader = kite::CSLoader::getInstance();
    loader->setJsonPath("");
    if (kite::Node* root = loader->loadNodeWithContent(text))
    {
        volatile size_t read = root->getChildrenCount();
        (void)read;
    }
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
