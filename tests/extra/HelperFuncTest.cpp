/*
 * Checks the process-wide cache of file contents: the first look at a path decides what later
 * looks return, whether the file could be read or not. Pointers are compared as well as bytes, to
 * show that the same object comes back.
 */
#include "kite/extra/HelperFunc.h"

#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using kite::Data;
using kite::extra::HelperFunc;

namespace {

// Takes the length from the data, so zero bytes survive, and turns null into text that a failed
// check can print.
std::string bytesOf(const Data* data)
{
    return data ? std::string(reinterpret_cast<const char*>(data->getBytes()),
                              static_cast<size_t>(data->getSize()))
                : std::string("(null)");
}

// The cache lives for the whole process, so each test uses paths of its own.
TEST(HelperFuncTest, FileIsReadOnceAndLaterChangesAreNotSeen)
{
    const std::string path =
        kite::test::writeTemporaryFile("helper-once.bin", std::string("a\0b", 3));
    auto& cache = HelperFunc::getFileDataCache();
    Data* first = HelperFunc::getCachedFileData(cache, path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bytesOf(first), std::string("a\0b", 3));

    kite::test::writeTemporaryFile("helper-once.bin", "changed");
    EXPECT_EQ(HelperFunc::getCachedFileData(cache, path), first);
    EXPECT_EQ(bytesOf(first), std::string("a\0b", 3));
}

TEST(HelperFuncTest, UnreadableFileStaysEmptyAfterItAppears)
{
    const std::string path = kite::test::temporaryPath("helper-later.bin");
    // A file left by an earlier run would be readable and spoil the case.
    std::remove(path.c_str());
    auto& cache = HelperFunc::getFileDataCache();
    // A failed read gives an object without bytes, not a null pointer, and that object is cached
    // too.
    Data* missing = HelperFunc::getCachedFileData(cache, path);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isNull());

    kite::test::writeTemporaryFile("helper-later.bin", "now here");
    EXPECT_EQ(HelperFunc::getCachedFileData(cache, path), missing);
    EXPECT_TRUE(missing->isNull());
}

TEST(HelperFuncTest, PathTextsAreKeysAsWritten)
{
    const std::string path = kite::test::writeTemporaryFile("helper-twice.bin", "same");
    // Turns "/tmp/x" into "/tmp//x": the same file to the system, but another key to the cache.
    const std::string slashed =
        path.substr(0, path.rfind('/')) + "//" + path.substr(path.rfind('/') + 1);
    auto& cache = HelperFunc::getFileDataCache();
    Data* plain = HelperFunc::getCachedFileData(cache, path);
    Data* other = HelperFunc::getCachedFileData(cache, slashed);
    EXPECT_NE(plain, other);
    EXPECT_EQ(bytesOf(plain), "same");
    EXPECT_EQ(bytesOf(other), "same");
    EXPECT_EQ(HelperFunc::getCachedFileData(cache, ""), nullptr);
    EXPECT_EQ(&HelperFunc::getFileDataCache(), &cache);
}

} // namespace
