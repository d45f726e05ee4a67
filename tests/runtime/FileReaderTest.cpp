/*
 * Checks a reader that accepts only regular files within a byte limit, either as a malloc'd block,
 * as text or as an open descriptor. Each test works in a fresh temporary folder and compares both
 * the reported kind and the log. The kind separates missing, regular and refused files, and only a
 * refusal writes a line.
 */
#include "kite/runtime/FileReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NotFiles.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {
namespace {

using Kind = FileReader::Kind;

class FileReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = test::temporaryPath("reader-XXXXXX");
        // mkdtemp writes the generated name over the X's in place, so it needs the string's own
        // writable buffer; the slash is added only afterwards.
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        folder += "/";
    }
    // Removes the folder with whatever a test left in it.
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0); }

    std::string folder;
};

// Whichever way it is read, what is no regular file within the bound gives nothing at once, with
// one line naming it, and stays where it was.
TEST_F(FileReaderTest, RefusesWhatIsNoRegularFileWithoutBlocking)
{
    for (const test::NotAFile& planted : test::notFiles())
    {
        SCOPED_TRACE(planted.name);
        const std::string path = folder + "planted";
        planted.make(path);
        struct stat before;
        // lstat looks at a link itself and not at its target, so the comparison below covers the
        // planted entry.
        ASSERT_EQ(lstat(path.c_str(), &before), 0);

        test::LogCapture log;
        // The size, the kind and later the text start with values a refusal must not leave, which
        // proves that each of them is overwritten.
        size_t size = 7;
        Kind kind = Kind::Regular;
        EXPECT_EQ(FileReader::readBlock(path, FileReader::kAssetLimit, "Test", true, &size, &kind),
                  nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(kind, Kind::Refused);
        std::string text = "old";
        EXPECT_EQ(FileReader::readText(path, FileReader::kRecordLimit, "Test", &text),
                  Kind::Refused);
        EXPECT_EQ(text, "");
        EXPECT_EQ(FileReader::openRegular(path, FileReader::kAssetLimit, "Test"), -1);
        // Three reads were made, through readBlock, readText and openRegular, and each writes
        // exactly one line.
        EXPECT_EQ(log.count("Test: " + path + " refused: "), 3) << log.text();
        EXPECT_EQ(log.count(planted.refusal), 3) << log.text();

        struct stat after;
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        // The next round plants its entry at the same path, so this one has to go first, even if
        // it is a directory.
        ASSERT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0);
    }
}

TEST_F(FileReaderTest, ReadsRegularFilesWithinTheirBound)
{
    const std::string path = folder + "file";
    test::LogCapture log;
    std::string text = "old";
    EXPECT_EQ(FileReader::readText(path, FileReader::kRecordLimit, "Test", &text), Kind::Missing);
    EXPECT_EQ(text, "");
    EXPECT_EQ(FileReader::probe("", FileReader::kRecordLimit, "Test"), Kind::Missing);
    EXPECT_EQ(log.text(), "") << "a missing file is no fault";

    // The explicit length keeps the zero byte in the middle, which a plain literal would end at.
    const std::string bytes("ab\0cd", 5);
    std::ofstream(path, std::ios::binary) << bytes;
    size_t size = 0;
    // A limit equal to the size is accepted: 5 bytes pass with 5 and are refused with 4 below.
    unsigned char* block = FileReader::readBlock(path, 5, "Test", true, &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), size), bytes);
    // The terminating zero lies one past the reported size and is not counted in it.
    EXPECT_EQ(block[size], '\0');
    std::free(block);
    EXPECT_EQ(FileReader::readText(path, 4, "Test", &text), Kind::Refused);
    EXPECT_TRUE(log.contains("5 bytes, above the limit of 4")) << log.text();

    const int descriptor = FileReader::openRegular(path, FileReader::kNoLimit, "Test");
    ASSERT_GE(descriptor, 0);
    // A descriptor left non-blocking would change how its later user's reads behave.
    EXPECT_EQ(fcntl(descriptor, F_GETFL) & O_NONBLOCK, 0) << "handed on blocking";
    close(descriptor);

    // An empty file is there, and holds nothing.
    std::ofstream(path, std::ios::trunc);
    EXPECT_EQ(FileReader::readText(path, 4, "Test", &text), Kind::Regular);
    // An empty file gives a null block just as a missing one does, so a caller has to look at the
    // kind to tell them apart.
    EXPECT_EQ(FileReader::readBlock(path, 4, "Test", false, &size), nullptr);
}

// Files of the system state no size: they are read to their end, and the bound still holds.
TEST_F(FileReaderTest, ReadsFilesThatStateNoSizeToTheirEndWithinTheBound)
{
    std::string text;
    for (const uint64_t limit : {FileReader::kRecordLimit, FileReader::kNoLimit})
    {
        SCOPED_TRACE(limit);
        ASSERT_EQ(FileReader::readText("/proc/self/status", limit, "Test", &text), Kind::Regular);
        // This field stands some way into the file, so finding it shows that reading did not stop
        // at the stated size of zero.
        EXPECT_NE(text.find("VmRSS:"), std::string::npos) << "read to its end";
    }
    test::LogCapture log;
    // With no size to check beforehand, the limit can only be noticed while reading, hence the
    // different wording of the refusal.
    EXPECT_EQ(FileReader::readText("/proc/self/status", 16, "Test", &text), Kind::Refused);
    EXPECT_TRUE(log.contains("grew past the limit of 16 bytes")) << log.text();
}

// Every read says what it found, so that the caller logs a missing file it needed and adds nothing
// to a refusal, whose line the reader wrote: by the result, not by watching the log.
TEST_F(FileReaderTest, EveryReadSaysWhatItFoundAndOnlyARefusalIsLogged)
{
    const std::string fifo = folder + "fifo";
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
    // blocking open would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string regular = folder + "regular";
    std::ofstream(regular) << "text";
    const std::string empty = folder + "empty";
    std::ofstream{empty};
    const struct
    {
        std::string path;
        Kind kind;
        // Null for a refusal, because the reader has already logged the reason and the caller has
        // nothing to add.
        const char* whyNoBytes;
    } cases[] = {
        {folder + "missing", Kind::Missing, "no such file"},
        {regular, Kind::Regular, "it is empty"},
        {empty, Kind::Regular, "it is empty"},
        {fifo, Kind::Refused, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        test::LogCapture log;
        // Both kinds start as Missing, so the regular and refused cases pass only if the reader
        // sets them.
        Kind opened = Kind::Missing;
        const int descriptor =
            FileReader::openRegular(c.path, FileReader::kAssetLimit, "Test", &opened);
        EXPECT_EQ(opened, c.kind);
        EXPECT_EQ(descriptor >= 0, c.kind == Kind::Regular);
        if (descriptor >= 0)
            close(descriptor);
        size_t size = 0;
        Kind read = Kind::Missing;
        // The block may be null, which free accepts.
        std::free(
            FileReader::readBlock(c.path, FileReader::kAssetLimit, "Test", false, &size, &read));
        EXPECT_EQ(read, c.kind);
        std::string text;
        EXPECT_EQ(FileReader::readText(c.path, FileReader::kAssetLimit, "Test", &text), c.kind);
        // One line for each of the three reads if refused; missing and empty files stay silent.
        EXPECT_EQ(log.count(" refused: "), c.kind == Kind::Refused ? 3 : 0) << log.text();
        EXPECT_STREQ(FileReader::whyNoBytes(c.kind), c.whyNoBytes);
    }
}

} // namespace
} // namespace kite
