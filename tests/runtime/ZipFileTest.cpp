/*
 * Checks ZipFile against an archive that minizip's writer builds afresh for each test, so the
 * right names and contents are known from ENTRIES. SetUp writes the archive to a temporary path
 * and keeps its bytes; the tests then open those bytes, damaged copies of them, or the path
 * itself. A successful read hands over a block that the caller must free, while a failed one gives
 * null. The inflate limit outlives a ZipFile, so TearDown sets it back for the tests that follow.
 */
#include "kite/runtime/ZipFile.h"

#include "kite/runtime/ZipUtils.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using kite::ZipFile;

namespace {

using Bytes = std::vector<unsigned char>;

struct Entry
{
    std::string name;
    std::string content;
    bool stored;
};

// The order matters, since the walk is compared index by index and the filter test reads
// ENTRIES[0]. The name "scripts" is the filter prefix without its slash, and the empty entry
// checks that no content is not taken for a failure.
const std::vector<Entry> ENTRIES = {
    {"scripts/main.lua", std::string(3000, 'm') + "print('main')", false},
    {"scripts/STORED-ENTRY", "STORED-PAYLOAD-0123456789", true},
    {"scripts", "not in the folder", false},
    {"readme.txt", "", false},
};

// Writes the entries into a zip file with minizip's writer and returns the file's bytes.
Bytes buildZip(const std::string& path)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    for (const Entry& entry : ENTRIES)
    {
        zip_fileinfo info{};
        // Method 0 stores the content unchanged, which lets a test find the payload in the
        // archive's bytes and alter it.
        EXPECT_EQ(zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, entry.stored ? 0 : Z_DEFLATED,
                                      entry.stored ? 0 : Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zip, entry.content.data(), unsigned(entry.content.size())),
                  ZIP_OK);
        EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, so the file can be read back only after this.
    EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string read(ZipFile* zip, const std::string& name, ssize_t* size)
{
    unsigned char* data = zip->getFileData(name, size);
    if (!data)
    {
        // A marker keeps a failed read apart from an empty entry, which gives "".
        return "<null>";
    }
    std::string content(reinterpret_cast<char*>(data), size_t(*size));
    free(data);
    return content;
}

size_t find(const Bytes& bytes, const std::string& text, size_t from = 0)
{
    auto at = std::search(bytes.begin() + ssize_t(from), bytes.end(), text.begin(), text.end());
    return at == bytes.end() ? std::string::npos : size_t(at - bytes.begin());
}

void putLittleEndian32(unsigned char* p, uint32_t value)
{
    // Zip headers put the lowest byte first: 114 is written as 72 00 00 00 in hexadecimal.
    for (int i = 0; i < 4; ++i)
    {
        p[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

class ZipFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _path = kite::test::temporaryPath("archive.zip");
        _bytes = buildZip(_path);
        ASSERT_FALSE(_bytes.empty());
    }
    void TearDown() override
    {
        unlink(_path.c_str());
        kite::ZipUtils::setInflateLimit(256u * 1024u * 1024u);
    }

    std::string _path;
    Bytes _bytes;
};

} // namespace

TEST_F(ZipFileTest, ReadsEveryEntryFromMemory)
{
    ZipFile* zip = ZipFile::createWithBuffer(_bytes.data(), _bytes.size());
    ASSERT_NE(zip, nullptr);
    for (const Entry& entry : ENTRIES)
    {
        ssize_t size = -1;
        EXPECT_EQ(read(zip, entry.name, &size), entry.content) << entry.name;
        EXPECT_EQ(size, ssize_t(entry.content.size()));
    }
    ssize_t size = -1;
    EXPECT_EQ(zip->getFileData("missing", &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(zip->getFileData("", &size), nullptr);
    delete zip;
}

TEST_F(ZipFileTest, WalksNamesInArchiveOrder)
{
    ZipFile* zip = ZipFile::createWithBuffer(_bytes.data(), _bytes.size());
    ASSERT_NE(zip, nullptr);
    std::vector<std::string> names;
    for (std::string name = zip->getFirstFilename(); !name.empty(); name = zip->getNextFilename())
    {
        names.push_back(name);
        ssize_t size = 0;
        // Reading an entry between two steps must not disturb the position of the walk.
        free(zip->getFileData(name, &size));
    }
    ASSERT_EQ(names.size(), ENTRIES.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ(names[i], ENTRIES[i].name);
    }
    delete zip;
}

TEST_F(ZipFileTest, FilterKeepsNamesUnderThePrefix)
{
    ZipFile* zip = ZipFile::createWithBuffer(_bytes.data(), _bytes.size());
    ASSERT_NE(zip, nullptr);
    ASSERT_TRUE(zip->setFilter("scripts/"));
    ssize_t size = 0;
    EXPECT_EQ(read(zip, "scripts/main.lua", &size), ENTRIES[0].content);
    EXPECT_EQ(read(zip, "scripts", &size), "<null>");
    EXPECT_EQ(read(zip, "readme.txt", &size), "<null>");
    // The walk follows the archive and ignores the filter.
    EXPECT_EQ(zip->getFirstFilename(), "scripts/main.lua");
    delete zip;
}

TEST_F(ZipFileTest, RefusesBuffersThatAreNotArchives)
{
    EXPECT_EQ(ZipFile::createWithBuffer(_bytes.data(), 0), nullptr);
    EXPECT_EQ(ZipFile::createWithBuffer(nullptr, 10), nullptr);
    const Bytes garbage(200, 0x5A);
    EXPECT_EQ(ZipFile::createWithBuffer(garbage.data(), garbage.size()), nullptr);
    // A zip file ends with its central directory, so the front half has none to open.
    const Bytes truncated(_bytes.begin(), _bytes.begin() + ssize_t(_bytes.size() / 2));
    EXPECT_EQ(ZipFile::createWithBuffer(truncated.data(), truncated.size()), nullptr);
}

TEST_F(ZipFileTest, OpensAnArchiveOnDisk)
{
    ZipFile* zip = ZipFile::createWithFile(_path);
    ASSERT_NE(zip, nullptr);
    ssize_t size = 0;
    EXPECT_EQ(read(zip, "scripts", &size), "not in the folder");
    delete zip;
    EXPECT_EQ(ZipFile::createWithFile(_path + ".missing"), nullptr);
}

TEST_F(ZipFileTest, CorruptEntriesGiveNullAndSizeZero)
{
    const std::string payload = "STORED-PAYLOAD";
    const size_t data = find(_bytes, payload);
    ASSERT_NE(data, std::string::npos);

    // A flipped byte fails the CRC check.
    Bytes badCrc = _bytes;
    // Turns the R of STORED into r. The entry is not compressed, so the byte reads through and
    // only the checksum can tell.
    badCrc[data + 3] ^= 0x20;
    // Both headers claim more bytes than the entry holds: the read comes up short.
    Bytes shortRead = _bytes;
    const std::string name = "scripts/STORED-ENTRY";
    // The name follows a fixed part of 30 bytes in the local header and 46 in the central one, so
    // subtracting gives each header's start. The second search begins at the payload, beyond the
    // local copy of the name.
    const size_t local = find(shortRead, name) - 30;
    const size_t central = find(shortRead, name, data) - 46;
    // The uncompressed size lies at offset 22 of the local header and 24 of the central one. Both
    // get 14 + 100 = 114, so they still agree with each other, while the entry holds 25 bytes.
    putLittleEndian32(&shortRead[local + 22], uint32_t(payload.size() + 100));
    putLittleEndian32(&shortRead[central + 24], uint32_t(payload.size() + 100));

    for (const Bytes* archive : {&badCrc, &shortRead})
    {
        ZipFile* zip = ZipFile::createWithBuffer(archive->data(), archive->size());
        ASSERT_NE(zip, nullptr);
        ssize_t size = -1;
        EXPECT_EQ(zip->getFileData(name, &size), nullptr);
        EXPECT_EQ(size, 0);
        // A failed read must leave the other entries readable.
        EXPECT_EQ(read(zip, "scripts", &size), "not in the folder");
        delete zip;
    }
}

TEST_F(ZipFileTest, EntryAboveTheInflateLimitIsRefused)
{
    ZipFile* zip = ZipFile::createWithBuffer(_bytes.data(), _bytes.size());
    ASSERT_NE(zip, nullptr);
    // Set after opening, so the limit must apply at the read: the script's 3000 + 13 = 3013 bytes
    // exceed 100, while the 17 bytes of "scripts" pass.
    kite::ZipUtils::setInflateLimit(100);
    ssize_t size = -1;
    EXPECT_EQ(zip->getFileData("scripts/main.lua", &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(read(zip, "scripts", &size), "not in the folder");
    delete zip;
}
