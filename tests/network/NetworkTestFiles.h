#pragma once

#include "kite/network/FileDigest.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kite::test {

// What the file holds, or "" when it cannot be read.
inline std::string bytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes the file whole, making its folders first.
inline void putFile(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The hex MD5 digest of the bytes, as manifests give it.
inline std::string md5Of(const std::string& bytes)
{
    extension::FileDigest digest;
    digest.update(bytes.data(), bytes.size());
    return digest.hex();
}

// Every regular file below `folder`, relative, with its bytes.
inline std::map<std::string, std::string> contentsOf(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator walk(folder, error), end; !error && walk != end;
         walk.increment(error))
    {
        if (walk->is_regular_file())
            files[walk->path().lexically_relative(folder).generic_string()] =
                bytesOf(walk->path().string());
    }
    return files;
}

// Everything below `folder`, relative: "dir", "link:<target>" or "file:<bytes>" per path, so two
// trees compare byte for byte, links and empty folders included.
inline std::map<std::string, std::string> treeOf(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    std::error_code error;
    for (fs::recursive_directory_iterator walk(folder, error), end; !error && walk != end;
         walk.increment(error))
    {
        const std::string name = walk->path().lexically_relative(folder).generic_string();
        if (walk->is_symlink())
            tree[name] = "link:" + fs::read_symlink(walk->path()).string();
        else if (walk->is_directory())
            tree[name] = "dir";
        else
            tree[name] = "file:" + bytesOf(walk->path().string());
    }
    return tree;
}

// A zip written by Python's zipfile: `statements` add the entries to the open archive `z`.
inline void makeZipWith(const std::string& path, const std::string& statements)
{
    putFile(path + ".py", "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                              + statements + "\nz.close()\n");
    ASSERT_EQ(std::system(("python3 '" + path + ".py' '" + path + "'").c_str()), 0);
    std::filesystem::remove(path + ".py");
}

// A zip made by Python's zipfile from (name, bytes) pairs, stored uncompressed and without folder
// entries.
inline void makeZip(const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n";
    for (const auto& [name, bytes] : entries)
        script += "z.writestr(" + std::string("'") + name + "', '" + bytes + "')\n";
    script += "z.close()\n";
    putFile(path + ".py", script);
    ASSERT_EQ(std::system(("python3 '" + path + ".py' '" + path + "'").c_str()), 0);
    std::filesystem::remove(path + ".py");
}

// Files may grow to `bytes` at most while it lives (0: as before), as on a disk that fills up: a
// write past the limit fails instead of raising a signal.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (bytes == 0)
            return;
        getrlimit(RLIMIT_FSIZE, &_saved);
        _savedSignal = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _saved;
        limit.rlim_cur = bytes;
        _set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (!_set)
            return;
        setrlimit(RLIMIT_FSIZE, &_saved);
        signal(SIGXFSZ, _savedSignal);
    }

private:
    rlimit _saved{};
    void (*_savedSignal)(int) = nullptr;
    bool _set = false;
};

} // namespace kite::test
