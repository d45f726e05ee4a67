/*
 * Checks reading, creating, renaming, measuring and removing files and folders, plus the bounded
 * atomic write and the default writable and caches folders, on a real disk. Tests start from the
 * fixture's new singleton with an empty temporary folder: bare names such as nul.txt resolve under
 * root, while paths built from tmp.path() are absolute. The helper exists() asks the system
 * directly, so what the engine reports about a removal is compared with the disk itself. ScopedEnv
 * redirects the base directories for one test and puts the environment back at the end of the
 * scope.
 */
#include "tests/platform/FileUtilsFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>
#include <vector>

using namespace kite;
using kite::test::FileUtilsTest;
using kite::test::writeFile;

namespace {

bool exists(const std::string& path)
{
    // lstat looks at the link itself, so a symlink counts as present even when its target is gone.
    // The word struct is needed because a function of the same name hides the type.
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

// Sets (or with null, unsets) an environment variable for one scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value)
        : _name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Copied before set() runs, because a later setenv or unsetenv may invalidate the
            // pointer that getenv returned. _hadOld tells a variable that was set to an empty
            // string from one that was not set.
            _old = old;
            _hadOld = true;
        }
        set(value);
    }
    ~ScopedEnv() { set(_hadOld ? _old.c_str() : nullptr); }
    void set(const char* value) { value ? setenv(_name, value, 1) : unsetenv(_name); }

private:
    // Held as a pointer and used again in the destructor, so the name must outlive the object;
    // string literals do.
    const char* _name;
    std::string _old;
    bool _hadOld = false;
};

} // namespace

TEST_F(FileUtilsTest, ReadsWholeFilesAsTextAndBytes)
{
    // The explicit length keeps the bytes after the NUL: the file holds five bytes, yet reading it
    // as text gives only the two before the NUL.
    writeFile(root + "nul.txt", std::string("ab\0cd", 5));
    writeFile(root + "empty.txt", "");
    writeFile(root + "bytes.bin", std::string("\x01\x00\x02", 3));

    EXPECT_EQ(files->getStringFromFile("nul.txt"), "ab");
    EXPECT_EQ(files->getStringFromFile("missing.txt"), "");
    EXPECT_EQ(files->getStringFromFile(""), "");

    const Data bytes = files->getDataFromFile("bytes.bin");
    ASSERT_EQ(bytes.getSize(), 3);
    EXPECT_EQ(bytes.getBytes()[2], 2);
    EXPECT_TRUE(files->getDataFromFile("empty.txt").isNull());
    EXPECT_TRUE(files->getDataFromFile(root + "bytes.bin").getSize() == 3);
    // A directory opens like a file but has no length to read.
    EXPECT_TRUE(files->getDataFromFile(root).isNull());

    // The buffer belongs to the caller and is released with free. By the failing call size holds
    // 3, so the 0 afterwards shows that a failed read resets it.
    ssize_t size = -1;
    unsigned char* buffer = files->getFileData("bytes.bin", "rb", &size);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(size, 3);
    std::free(buffer);
    EXPECT_EQ(files->getFileData("missing.bin", "rb", &size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(FileUtilsTest, CreatesEveryMissingLevelOfADirectory)
{
    const std::string deep = tmp.path() + "a/b/c";
    EXPECT_TRUE(files->createDirectory(deep));
    EXPECT_TRUE(files->isDirectoryExist(deep));
    EXPECT_TRUE(files->createDirectory(deep + "/")) << "all levels exist";

    writeFile(tmp.path() + "plain", "x");
    EXPECT_FALSE(files->createDirectory(tmp.path() + "plain/inner")) << "middle level is a file";
    EXPECT_FALSE(files->createDirectory(tmp.path() + "plain")) << "last level is a file";
}

TEST_F(FileUtilsTest, RemovesADirectoryTreeWithoutFollowingLinks)
{
    const std::string tree = tmp.path() + "tree/";
    const std::string outside = tmp.path() + "outside/kept.txt";
    writeFile(tree + "one/two/file.txt", "x");
    writeFile(tree + "top.txt", "x");
    writeFile(outside, "x");
    // The link points at a folder outside the tree. A removal that walked through it would delete
    // kept.txt.
    ASSERT_EQ(symlink((tmp.path() + "outside").c_str(), (tree + "link").c_str()), 0);

    EXPECT_FALSE(files->removeDirectory(tmp.path() + "tree")) << "needs the final slash";
    EXPECT_TRUE(exists(tree + "top.txt"));

    EXPECT_TRUE(files->removeDirectory(tree));
    EXPECT_FALSE(exists(tree));
    EXPECT_TRUE(exists(outside));
    EXPECT_FALSE(files->removeDirectory(tree)) << "already gone";
    EXPECT_FALSE(files->removeDirectory(""));
}

TEST_F(FileUtilsTest, RemovesRenamesAndMeasuresFiles)
{
    const std::string dir = tmp.path() + "d/";
    writeFile(dir + "old.txt", "12345");

    EXPECT_TRUE(files->renameFile(dir, "old.txt", "new.txt"));
    EXPECT_TRUE(exists(dir + "new.txt"));
    EXPECT_FALSE(files->renameFile(dir, "old.txt", "again.txt"));
    // The folder is joined as passed: without its slash the names run into it.
    writeFile(tmp.path() + "dold.txt", "x");
    EXPECT_TRUE(files->renameFile(tmp.path() + "d", "old.txt", "new.txt"));
    EXPECT_TRUE(exists(tmp.path() + "dnew.txt"));

    // A missing file is reported in two ways: -1 for an absolute path, 0 for a bare name that the
    // search does not find.
    EXPECT_EQ(files->getFileSize(dir + "new.txt"), 5);
    EXPECT_EQ(files->getFileSize(dir + "absent.txt"), -1);
    writeFile(root + "sized.bin", "123");
    EXPECT_EQ(files->getFileSize("sized.bin"), 3);
    EXPECT_EQ(files->getFileSize("absent.bin"), 0);

    EXPECT_TRUE(files->removeFile(dir + "new.txt"));
    EXPECT_FALSE(files->removeFile(dir + "new.txt"));
}

// The engine never writes a file its reader would refuse: bytes past the reader's bound leave the
// file as it was, and every failed write says so in one line naming its writer.
TEST_F(FileUtilsTest, AnAtomicWriteKeepsWithinItsReadersBound)
{
    const std::string path = tmp.path() + "record.txt";
    writeFile(path, "old");
    const uint64_t limit = 8;
    const struct
    {
        std::string path;
        std::string bytes;
        bool written;
        std::string said;
    } writes[] = {
        {path, std::string(limit, 'a'), true, ""},
        {path, std::string(limit + 1, 'b'), false, "Record: " + path + " is not written: 9 bytes"},
        {tmp.path() + "missing/record.txt", "c", false, "Record: could not write "},
    };
    // The order of the cases matters. Eight bytes meet the limit exactly and replace "old"; the
    // nine-byte write comes next and must fail, so finding eight 'a' characters afterwards shows
    // that it left the file alone.
    for (const auto& write : writes)
    {
        test::LogCapture log;
        EXPECT_EQ(FileUtils::writeFileAtomically(write.path, write.bytes.data(), write.bytes.size(),
                                                 limit, "Record"),
                  write.written)
            << write.bytes;
        EXPECT_EQ(log.count("\n"), write.said.empty() ? 0 : 1) << log.text();
        EXPECT_TRUE(log.contains(write.said)) << log.text();
    }
    EXPECT_EQ(files->getStringFromFile(path), std::string(limit, 'a'));
    // Nothing half-written is left beside it.
    DIR* folder = opendir(tmp.path().c_str());
    ASSERT_NE(folder, nullptr);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder))
        names.push_back(entry->d_name);
    closedir(folder);
    // readdir returns names in no particular order, so they are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "record.txt"}));
}

TEST_F(FileUtilsTest, WritableAndCachesFoldersFollowTheBaseDirectories)
{
    files->setWritablePath(tmp.path() + "mine");
    EXPECT_EQ(files->getWritablePath(), tmp.path() + "mine") << "an explicit folder is kept as is";

    // An empty setting gives up the explicit folder, and the next lookup falls back to the
    // environment.
    files->setWritablePath("");
    files->setCachesPath("");
    ScopedEnv data("XDG_DATA_HOME", (tmp.path() + "data").c_str());
    ScopedEnv cache("XDG_CACHE_HOME", (tmp.path() + "cache/").c_str());
    ScopedEnv home("HOME", (tmp.path() + "home").c_str());
    // One base directory was given without a final slash and the other with it; both results have
    // exactly one slash before kite.
    EXPECT_EQ(files->getWritablePath(), tmp.path() + "data/kite/");
    EXPECT_EQ(files->getCachesPath(), tmp.path() + "cache/kite/");
    EXPECT_TRUE(files->isDirectoryExist(tmp.path() + "data/kite/")) << "made on first use";
    EXPECT_TRUE(files->isDirectoryExist(tmp.path() + "cache/kite/"));

    // Relative settings are ignored in favour of the home folder's defaults.
    data.set("relative");
    // One variable is now relative and the other unset, which covers both ways to reach the home
    // defaults. The paths are not set again, so the changed answers show that the environment is
    // read anew on lookup.
    cache.set(nullptr);
    EXPECT_EQ(files->getWritablePath(), tmp.path() + "home/.local/share/kite/");
    EXPECT_EQ(files->getCachesPath(), tmp.path() + "home/.cache/kite/");
    EXPECT_TRUE(files->isDirectoryExist(tmp.path() + "home/.local/share/kite/"));
}
