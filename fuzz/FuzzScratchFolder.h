#pragma once

#include "fuzz/FuzzScratchFile.h"
#include "kite/platform/FileUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kite::fuzz {

// An empty folder of this process's own, made the only place the engine looks for files: inputs
// kept there under a name can reach the files they name, themselves included, and nothing else.
class FuzzScratchFolder
{
public:
    explicit FuzzScratchFolder(const char* prefix)
    {
        _path = FuzzScratchFile::temporaryDirectory() + "/" + prefix + "-XXXXXX";
        if (!mkdtemp(&_path[0]))
            std::abort();
        _path += "/";
        FileUtils::getInstance()->setSearchPaths({_path});
    }

    // Replaces the file's content with the fuzzer's bytes.
    void write(const std::string& name, const uint8_t* data, size_t size) const
    {
        if (std::FILE* file = std::fopen((_path + name).c_str(), "wb"))
        {
            std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
    }

private:
    std::string _path;
};

} // namespace kite::fuzz
