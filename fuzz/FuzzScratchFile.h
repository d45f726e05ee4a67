#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace kite::fuzz {

// A file that parsers reading by path are handed the fuzzer's bytes through. One per process, so
// that fuzz programs running side by side never share it; rewritten for every input.
class FuzzScratchFile
{
public:
    explicit FuzzScratchFile(const char* extension)
    {
        _path = temporaryDirectory() + "/kite-fuzz-" + std::to_string(getpid()) + extension;
    }

    // $TMPDIR, or /tmp when it is unset or empty.
    static std::string temporaryDirectory()
    {
        const char* directory = std::getenv("TMPDIR");
        return directory && *directory ? directory : "/tmp";
    }

    ~FuzzScratchFile() { std::remove(_path.c_str()); }

    // Replaces the file's content; the path to hand to the parser.
    const std::string& write(const uint8_t* data, size_t size)
    {
        std::FILE* file = std::fopen(_path.c_str(), "wb");
        if (file)
        {
            std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
        return _path;
    }

private:
    std::string _path;
};

} // namespace kite::fuzz
