/*
 * Feeds the binary JSON loader cut, altered and hand-built files, and checks that each is either
 * refused with a single log line or loads into a tree that can be walked. Well-formed bytes come
 * from CsbWriter, node layouts with one wrong field from RawCsb. All but one direct call with a
 * null pointer go through readExactly, which copies the bytes to a block of their exact size,
 * loads and walks them, and hands back the verdict and the log.
 */
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/runtime/ZipUtils.h"
#include "tests/editor-support/studio/CsbFixtures.h"
#include "tests/support/CsbWalk.h"
#include "tests/support/CsbWriter.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using kite::test::CsbWriter;
using kite::test::ExactBlock;
using kite::test::LogCapture;
using kite::test::RawCsb;
using kite::test::setU32;
using studio::CsbLoader;
using studio::stExpCsbNode;

namespace {

// Small enough to damage byte by byte, yet it nests arrays and objects and holds a number, a true,
// a null and the text "null", which the format treats apart.
const char* kSmallJson = R"({"a":[1,"x",{"b":true}],"c":{"d":"null"},"e":null})";

std::vector<char> smallFile(CsbWriter::Body body)
{
    std::vector<char> file;
    EXPECT_TRUE(CsbWriter::write(kSmallJson, body, file));
    return file;
}

size_t lineCount(const std::string& text)
{
    // Counts newlines, so a last line without one would not be counted.
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

// Reads the bytes from a block of exactly their size: false with one log line, or a load whose
// walk stays inside the block.
bool readExactly(const std::vector<char>& bytes, size_t size, std::string* log)
{
    // Declared before the loader so that it outlives it: a stored body is read in place, and the
    // loader's pointers then lead into this copy. size may be smaller than bytes.size(), which
    // makes a prefix, but must not be larger.
    const ExactBlock block(bytes, size);
    LogCapture capture;
    CsbLoader loader;
    // Size 0 goes in as a null pointer, so the zero-length prefix and the "empty buffer" case take
    // the same path.
    const bool read = loader.readBinaryBuffer(size ? block.data() : nullptr, size);
    if (read)
        kite::test::walkCsbTree(loader, *loader.getRootNode());
    else
        EXPECT_EQ(loader.getRootNode(), nullptr);
    *log = capture.text();
    return read;
}

} // namespace

TEST(CsbLoaderDamageTest, EveryProperPrefixIsRefusedWithOneLine)
{
    for (auto body : {CsbWriter::Body::Stored, CsbWriter::Body::Compressed})
    {
        const std::vector<char> file = smallFile(body);
        // Stops one byte short of the whole file, which would load.
        for (size_t size = 0; size < file.size(); ++size)
        {
            SCOPED_TRACE(size);
            std::string log;
            EXPECT_FALSE(readExactly(file, size, &log));
            EXPECT_EQ(lineCount(log), 1u) << log;
        }
    }
}

TEST(CsbLoaderDamageTest, EveryDamagedByteIsRefusedOrReadsInsideTheFile)
{
    const std::vector<char> file = smallFile(CsbWriter::Body::Stored);
    for (size_t at = 0; at < file.size(); ++at)
        for (char damage : {char(0x00), char(0x7F), char(0xFF)})
        {
            // The cast through uint8_t makes 0xFF print as 255 where char is signed, instead of
            // -1.
            SCOPED_TRACE(testing::Message() << "byte " << at << " set to " << int(uint8_t(damage)));
            std::vector<char> damaged = file;
            damaged[at] = damage;
            std::string log;
            // Either outcome is accepted: the new value may equal the old one, or change a text
            // without harming the structure. A load must then be silent.
            if (!readExactly(damaged, damaged.size(), &log))
                EXPECT_EQ(lineCount(log), 1u) << log;
            else
                EXPECT_EQ(log, "");
        }
}

namespace {

struct DamagedCase
{
    const char* name;
    std::vector<char> bytes;
    // A fragment the log line must contain, so that a case refused by some other check than the
    // intended one still fails.
    const char* reason;
};

// A root array of one plain element, with one kind; each case breaks one field of it.
RawCsb rootWithChildren(int object, int attribute, uint8_t count, uint32_t children)
{
    RawCsb file;
    file.kind("K", {{'S', "s"}});
    // Node records take 16 bytes, so offset 16 is the second record, the element under test.
    file.node(-1, -1, 1, "", 16);
    file.node(object, attribute, count, "v", children);
    return file;
}

std::vector<DamagedCase> damagedCases()
{
    std::vector<DamagedCase> cases;
    const std::vector<char> stored = smallFile(CsbWriter::Body::Stored);
    const std::vector<char> compressed = smallFile(CsbWriter::Body::Compressed);
    // Table offsets count from the end of the header, so their limit is the body's size and not
    // the file's.
    const uint32_t bodySize = uint32_t(stored.size() - CsbLoader::kHeaderSize);

    cases.push_back({"short header", std::vector<char>(stored.begin(), stored.begin() + 87),
                     "shorter than the 88-byte header"});
    std::vector<char> bytes = compressed;
    // Byte 68 holds the compressed size, here one more than the bytes that follow the header.
    setU32(bytes, 68, uint32_t(compressed.size() - CsbLoader::kHeaderSize + 1));
    cases.push_back({"compressed past the end", bytes, "runs past the end of the buffer"});
    bytes = stored;
    setU32(bytes, 84, bodySize + 1);
    cases.push_back({"string table past the body", bytes, "past the end of the body"});
    bytes = stored;
    setU32(bytes, 76, 0xFFFFFFFF);
    cases.push_back({"attribute table past the body", bytes, "past the end of the body"});
    bytes = stored;
    setU32(bytes, 80, bodySize);
    cases.push_back({"empty node table", bytes, "node table is empty"});
    cases.push_back({"kind outside", rootWithChildren(3, -1, 0, 0).bytes(), "kind lies outside"});
    cases.push_back({"key outside", rootWithChildren(0, 1, 0, 0).bytes(), "key lies outside"});
    // Two children at offset 16 would fill bytes 16 to 48, but the table's two records end at 32.
    cases.push_back({"child block outside", rootWithChildren(-1, -1, 2, 16).bytes(),
                     "child block lies outside"});
    bytes = rootWithChildren(0, 0, 0, 0).bytes();
    // "v" is the last string added, so the file's last byte is its NUL.
    bytes.pop_back();
    cases.push_back({"string without its NUL", bytes, "not a string of the string table"});
    {
        RawCsb file;
        file.kind("K", {{'Z', "s"}});
        file.node(0, -1, 1, "", 16);
        file.node(0, 0, 0, "v");
        cases.push_back({"type letter", file.bytes(), "type letter lies outside"});
    }
    // Offset 0 is the root's own record: the element would be its parent's parent, and a walk
    // would never end.
    cases.push_back(
        {"child block at the root", rootWithChildren(-1, -1, 1, 0).bytes(), "reached twice"});
    {
        RawCsb file;
        // Records 1 and 2 both name offset 48, record 3, as their child block.
        file.node(-1, -1, 2, "", 16);
        file.node(-1, -1, 1, "", 48);
        file.node(-1, -1, 1, "", 48);
        file.node(-1, 0, 6, "1", file.str(""));
        cases.push_back({"shared child block", file.bytes(), "reached twice"});
    }
    bytes = compressed;
    setU32(bytes, 64, 0xFFFFFFFF);
    cases.push_back({"4 GiB declared", bytes, "above the inflate limit"});
    bytes = compressed;
    std::fill(bytes.begin() + CsbLoader::kHeaderSize, bytes.end(), char(0x55));
    cases.push_back({"broken zlib stream", bytes, "does not inflate"});
    bytes = compressed;
    setU32(bytes, 64, kite::test::getU32(compressed, 64) + 1);
    cases.push_back({"inflates short", bytes, "inflates shorter"});
    cases.push_back({"empty buffer", {}, "no buffer"});
    return cases;
}

} // namespace

TEST(CsbLoaderDamageTest, NamedDamageIsRefusedWithItsReason)
{
    for (const DamagedCase& c : damagedCases())
    {
        SCOPED_TRACE(c.name);
        std::string log;
        EXPECT_FALSE(readExactly(c.bytes, c.bytes.size(), &log));
        EXPECT_EQ(lineCount(log), 1u) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
    LogCapture capture;
    CsbLoader loader;
    EXPECT_FALSE(loader.readBinaryBuffer(nullptr, 100));
    EXPECT_TRUE(capture.contains("no buffer"));
}
