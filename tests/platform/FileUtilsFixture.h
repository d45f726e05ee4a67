#pragma once

#include "kite/platform/linux/FileUtilsLinux.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>

namespace kite::test {

// Makes every folder that `path` names before one of its slashes, those that exist already aside.
inline void makeFoldersBefore(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
    {
        mkdir(path.substr(0, slash).c_str(), 0777);
    }
}

// A fresh temporary folder under $KITE_TEST_TMP (or /tmp), removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        const char* base = std::getenv("KITE_TEST_TMP");
        std::string root = base && base[0] ? base : "/tmp";
        makeFoldersBefore(root + "/");
        std::string pattern = root + "/files-XXXXXX";
        if (mkdtemp(&pattern[0]))
        {
            _path = pattern + "/";
        }
    }
    ~TempFolder()
    {
        if (!_path.empty())
        {
            nftw(
                _path.c_str(),
                [](const char* p, const struct stat*, int, struct FTW*) { return std::remove(p); },
                16, FTW_DEPTH | FTW_PHYS);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends in "/".
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Writes `contents` to `path`, making the missing folders on the way.
inline void writeFile(const std::string& path, const std::string& contents)
{
    makeFoldersBefore(path);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(contents.data(), 1, contents.size(), file);
    std::fclose(file);
}

// The binary form of an XML property list, as the plist tools would write it.
inline std::string binaryPlist(const std::string& xml)
{
    plist_t root = nullptr;
    plist_from_xml(xml.data(), uint32_t(xml.size()), &root);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return binary;
}

// A fresh FileUtils singleton whose resource root, writable folder and caches folder all live
// in a temporary folder.
class FileUtilsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tmp.path().empty());
        FileUtils::destroyInstance();
        files = static_cast<FileUtilsLinux*>(FileUtils::getInstance());
        ASSERT_NE(files, nullptr);
        root = tmp.path() + "game/";
        writable = tmp.path() + "writable/";
        files->setResourceRootPath(root);
        files->setWritablePath(writable);
        files->setCachesPath(tmp.path() + "caches/");
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    TempFolder tmp;
    FileUtilsLinux* files = nullptr;
    std::string root;
    std::string writable;
};

} // namespace kite::test
