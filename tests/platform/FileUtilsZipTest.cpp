/*
 * Writes small archives with minizip and reads their entries back through getFileDataFromZip,
 * checking the bytes and the reported size together. One test covers well-formed deflated entries
 * and lookups that must miss, the other stored entries whose headers disagree with their bytes.
 * readEntry turns a null result into a marker text, so that success and failure are compared in
 * the same way. The second test also changes the shared inflate limit, which it must put back.
 */
#include "tests/platform/FileUtilsFixture.h"

#include "kite/runtime/ZipUtils.h"

#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

using namespace kite;
using kite::test::FileUtilsTest;

namespace {

// An entry stored as given, with its stated size and CRC free to lie.
struct RawEntry
{
    std::string name;
    std::string stored;
    // Size after unpacking, as the header gives it. The bytes are stored uncompressed, so an
    // honest entry states stored.size().
    uint64_t statedSize;
    unsigned long statedCrc;
};

unsigned long crcOf(const std::string& bytes)
{
    return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
}

// Writes a zip with one deflated entry per (name, contents) and the raw entries after them.
void writeZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& deflated,
              const std::vector<RawEntry>& raw = {})
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // ASSERT_NE returns from the function it stands in, so this helper has to return void, and a
    // failure here does not stop the calling test.
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info{};
    for (const auto& [name, contents] : deflated)
    {
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        zipWriteInFileInZip(zip, contents.data(), unsigned(contents.size()));
        zipCloseFileInZip(zip);
    }
    for (const auto& entry : raw)
    {
        // Method 0 stores the bytes as they are. The raw flag (the 1 before last) stops minizip
        // from working out size and CRC itself, so the close call below can state false ones.
        ASSERT_EQ(zipOpenNewFileInZip2_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                          nullptr, 0, 0, 1, 1),
                  ZIP_OK);
        zipWriteInFileInZip(zip, entry.stored.data(), unsigned(entry.stored.size()));
        zipCloseFileInZipRaw64(zip, entry.statedSize, entry.statedCrc);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Sets size to -1 before the call, so a later check for 0 proves that the call wrote it, even on
// failure.
std::string readEntry(FileUtils& files, const std::string& zip, const std::string& name,
                      ssize_t* size)
{
    *size = -1;
    unsigned char* bytes = files.getFileDataFromZip(zip, name, size);
    if (!bytes)
    {
        return "<null>";
    }
    // Built from the reported length, so an entry may hold zero bytes and needs no terminator.
    std::string text(reinterpret_cast<char*>(bytes), size_t(*size));
    // The buffer belongs to the caller and is released with free, not delete.
    std::free(bytes);
    return text;
}

} // namespace

TEST_F(FileUtilsTest, ReadsAZipEntryByItsExactName)
{
    const std::string zip = tmp.path() + "assets.zip";
    const std::string big(100000, 'k');
    writeZip(zip, {{"dir/a.txt", "hello zip"}, {"big.bin", big}, {"empty.txt", ""}});

    ssize_t size = 0;
    EXPECT_EQ(readEntry(*files, zip, "dir/a.txt", &size), "hello zip");
    EXPECT_EQ(size, 9);
    EXPECT_EQ(readEntry(*files, zip, "big.bin", &size), big);
    // An empty entry is a success: a non-null buffer with size 0, unlike the misses below, which
    // give null.
    EXPECT_EQ(readEntry(*files, zip, "empty.txt", &size), "");
    EXPECT_EQ(size, 0);

    // Names must match in case and in full, so DIR/A.TXT and a.txt both miss dir/a.txt. The other
    // rows fail on the archive path.
    for (const auto& [zipPath, name] :
         std::vector<std::pair<std::string, std::string>>{{zip, "DIR/A.TXT"},
                                                          {zip, "a.txt"},
                                                          {tmp.path() + "none.zip", "dir/a.txt"},
                                                          {"", "dir/a.txt"},
                                                          {root, "dir/a.txt"}})
    {
        EXPECT_EQ(readEntry(*files, zipPath, name, &size), "<null>") << zipPath << " " << name;
        EXPECT_EQ(size, 0);
    }
}

// Damaged entries give null and size 0 with a log line; an entry stating more than the inflate
// limit is refused before its bytes are allocated.
TEST_F(FileUtilsTest, RefusesDamagedAndOversizedZipEntries)
{
    const std::string good = "stored bytes";
    // Only the first entry is consistent. The contents are 12 bytes, so the size rows state 17 and
    // 9, and the last states 512 MiB. Flipping one bit of the CRC makes it surely differ.
    const std::vector<RawEntry> entries = {
        {"fine", good, good.size(), crcOf(good)},
        {"wrong crc", good, good.size(), crcOf(good) ^ 1},
        {"states more", good, good.size() + 5, crcOf(good)},
        {"states less", good, good.size() - 3, crcOf(good)},
        {"oversized", good, uint64_t(512) << 20, crcOf(good)},
    };
    const std::string zip = tmp.path() + "damaged.zip";
    writeZip(zip, {}, entries);

    ssize_t size = 0;
    EXPECT_EQ(readEntry(*files, zip, "fine", &size), good);
    for (size_t i = 1; i < entries.size(); ++i)
    {
        // Captured afresh for each entry, so the log line found must name this entry and not an
        // earlier one.
        testing::internal::CaptureStdout();
        EXPECT_EQ(readEntry(*files, zip, entries[i].name, &size), "<null>") << entries[i].name;
        EXPECT_EQ(size, 0) << entries[i].name;
        EXPECT_NE(testing::internal::GetCapturedStdout().find(entries[i].name), std::string::npos)
            << entries[i].name;
    }

    // The limit is the engine's inflate setting.
    const size_t defaultLimit = ZipUtils::getInflateLimit();
    // The limit is inclusive: at 11 the 12-byte entry is refused, at 12 it is read.
    ZipUtils::setInflateLimit(good.size() - 1);
    EXPECT_EQ(readEntry(*files, zip, "fine", &size), "<null>");
    ZipUtils::setInflateLimit(good.size());
    EXPECT_EQ(readEntry(*files, zip, "fine", &size), good);
    // The limit is static and outlasts this test, so later tests would otherwise read with a limit
    // of 12 bytes.
    ZipUtils::setInflateLimit(defaultLimit);
}
