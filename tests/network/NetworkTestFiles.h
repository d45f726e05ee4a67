#pragma once

#include "kite/network/FileDigest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

} // namespace kite::test
