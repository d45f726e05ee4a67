// Studio JSON node files from outside: the text through the JSON build, every node kind and its
// options. Nested files are looked for in an empty scratch folder of this process's own, except the
// input itself, kept there as "self.json" so that a file naming itself reaches the nesting guard.
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string scratchFolder()
{
    const char* directory = std::getenv("TMPDIR");
    std::string pattern =
        std::string(directory && *directory ? directory : "/tmp") + "/kite-fuzz-json-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        std::abort();
    return pattern + "/";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        const std::string made = scratchFolder();
        kite::FileUtils::getInstance()->setSearchPaths({made});
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (std::FILE* file = std::fopen((folder + "self.json").c_str(), "wb"))
    {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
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
