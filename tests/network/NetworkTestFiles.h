#pragma once

#include "kite/network/FileDigest.h"

#include <gtest/gtest.h>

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

} // namespace kite::test
