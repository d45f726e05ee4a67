/*
 * Checks that property lists in XML and binary form turn into engine values, that a written map
 * reads back, and that broken input gives an empty result and a log line instead of a crash.
 * Helpers build the input: plistXml wraps a body in the standard header, the fixture's binaryPlist
 * converts such text, and nestedBinaryArrays assembles bytes that the library's own writer could
 * not produce. Input goes in either from memory with an explicit length or through a file under
 * the resource root.
 */
#include "tests/platform/FileUtilsFixture.h"

#include <dirent.h>

using namespace kite;
using kite::test::binaryPlist;
using kite::test::FileUtilsTest;
using kite::test::writeFile;

namespace {

std::string plistXml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">"
           + body + "</plist>\n";
}

// Has eight keys, of which blob and when have no value type to map to, so six survive a read. The
// list likewise drops from three elements to two. The integer wide is 2^32 + 5, so its low 32 bits
// give 5.
const std::string kTypedDict = plistXml(
    "<dict>"
    "<key>wide</key><integer>4294967301</integer>"
    "<key>negative</key><integer>-7</integer>"
    "<key>flag</key><true/>"
    "<key>real</key><real>0.1</real>"
    "<key>name</key><string>caf\xC3\xA9</string>"
    "<key>blob</key><data>AAEC</data>"
    "<key>when</key><date>2020-01-01T00:00:00Z</date>"
    "<key>list</key><array><integer>1</integer><data>AAEC</data><string>two</string></array>"
    "</dict>");

std::string repeated(const std::string& text, size_t times)
{
    std::string out;
    // The deep nesting cases append 100000 copies; reserving up front, 700000 bytes for "<array>",
    // avoids repeated reallocation.
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
    {
        out += text;
    }
    return out;
}

// A binary list whose only key, written in UTF-16, has its second character turned into U+0000.
std::string binaryKeyWithNul()
{
    // The first character, U+0100, is outside ASCII and forces the writer to store the key as
    // UTF-16. In big-endian order the two characters become the bytes 01 00 00 6B.
    std::string bytes =
        binaryPlist(plistXml("<dict><key>\xC4\x80k</key><string>v</string></dict>"));
    const size_t key = bytes.find(std::string("\x01\x00\x00k", 4));
    EXPECT_NE(key, std::string::npos);
    // Offset 3 is the low byte of the second character, the 6B of "k". Clearing it leaves 00 00,
    // which is U+0000, without changing any length or offset in the file.
    bytes[key + 3] = '\0';
    return bytes;
}

// Nested arrays written as a binary list by hand (the writer itself recurses): object i is an
// array holding object i + 1, and the last holds `lastHolds` (or nothing when it is negative).
std::string nestedBinaryArrays(size_t depth, long lastHolds = -1)
{
    // The layout is an eight-byte header, the objects, a table with the offset of each object,
    // then a trailer. With depth 3 and no lastHolds the objects start at 8, 13 and 18 and the
    // table at 19.
    std::string bytes = "bplist00";
    std::vector<uint32_t> offsets;
    // Appends four bytes, highest first. Higher bits of the value are dropped, so the eight-byte
    // trailer fields are written as four zero bytes followed by one word.
    auto putWord = [&bytes](uint64_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            bytes += char((value >> shift) & 0xFF);
        }
    };
    for (size_t i = 0; i < depth; ++i)
    {
        offsets.push_back(uint32_t(bytes.size()));
        const bool last = i + 1 == depth;
        if (last && lastHolds < 0)
        {
            // An array marker carries its element count in the low half: A0 is empty, while A1
            // holds one element and is followed by a reference to it.
            bytes += '\xA0';
            continue;
        }
        bytes += '\xA1';
        // The reference is an object index, not a byte offset. With depth 3 and lastHolds 0,
        // object 2 refers back to object 0 and closes a cycle.
        putWord(last ? uint64_t(lastHolds) : i + 1);
    }
    const size_t table = bytes.size();
    for (uint32_t offset : offsets)
    {
        putWord(offset);
    }
    // The trailer is 32 bytes: six unused, the widths of an offset and of a reference (four bytes
    // each, matching putWord), then the object count, the index of the root object, which is 0,
    // and the position of the offset table.
    bytes += std::string(6, '\0') + '\x04' + '\x04';
    bytes += std::string(4, '\0'), putWord(depth);
    bytes += std::string(8, '\0');
    bytes += std::string(4, '\0'), putWord(table);
    return bytes;
}

} // namespace

// XML and binary lists read into the same values: wide integers keep their low 32 bits,
// booleans stay booleans, reals are doubles, data and dates are left out.
TEST_F(FileUtilsTest, ReadsXmlAndBinaryListsWithTheValueMapping)
{
    for (const std::string& bytes : {kTypedDict, binaryPlist(kTypedDict)})
    {
        // The length is passed along because the binary form contains zero bytes and cannot be
        // measured as a C string.
        const ValueMap map = files->getValueMapFromData(bytes.data(), int(bytes.size()));
        ASSERT_EQ(map.size(), 6u);
        EXPECT_EQ(map.at("wide").getType(), Value::Type::INTEGER);
        EXPECT_EQ(map.at("wide").asInt(), 5);
        EXPECT_EQ(map.at("negative").asInt(), -7);
        EXPECT_EQ(map.at("flag").getType(), Value::Type::BOOLEAN);
        EXPECT_TRUE(map.at("flag").asBool());
        EXPECT_EQ(map.at("real").getType(), Value::Type::DOUBLE);
        // An exact comparison is right here: both forms must give the double nearest to 0.1, and a
        // detour through float would change it.
        EXPECT_EQ(map.at("real").asDouble(), 0.1);
        EXPECT_EQ(map.at("name").asString(), "caf\xC3\xA9");
        const ValueVector& list = map.at("list").asValueVector();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].asInt(), 1);
        EXPECT_EQ(list[1].asString(), "two");
    }
}

TEST_F(FileUtilsTest, WritesAMapAndReadsItBack)
{
    ValueMap nested{{"inner", Value(3)}};
    ValueMap dict{
        {"int", Value(-42)},
        {"float", Value(1.5f)},
        {"double", Value(2.25)},
        {"bool", Value(false)},
        {"string", Value("text")},
        {"vector", Value(ValueVector{Value(1), Value("b"), Value(nested), Value(ValueVector{})})},
        {"map", Value(nested)},
        {"byte", Value(static_cast<unsigned char>(9))},
        {"intKeyMap", Value(ValueMapIntKey{{1, Value(1)}})},
        {"none", Value()},
    };
    const std::string path = writable + "saved.plist";
    // The fixture only names the writable folder. writeToFile does not make missing folders, as
    // the last check of this test shows.
    ASSERT_TRUE(files->createDirectory(writable));
    ASSERT_TRUE(files->writeToFile(dict, path));

    const ValueMap back = files->getValueMapFromFile(path);
    // Ten entries go in and three have no list form, which leaves seven.
    EXPECT_EQ(back.size(), 7u) << "byte, int-keyed map and none are left out";
    EXPECT_EQ(back.at("int").asInt(), -42);
    EXPECT_EQ(back.at("float").asDouble(), 1.5);
    EXPECT_EQ(back.at("double").asDouble(), 2.25);
    EXPECT_EQ(back.at("bool").getType(), Value::Type::BOOLEAN);
    EXPECT_FALSE(back.at("bool").asBool());
    EXPECT_EQ(back.at("string").asString(), "text");
    const ValueVector& vector = back.at("vector").asValueVector();
    ASSERT_EQ(vector.size(), 4u);
    EXPECT_EQ(vector[1].asString(), "b");
    EXPECT_EQ(vector[2].asValueMap().at("inner").asInt(), 3);
    // An empty vector has to come back as a vector, not vanish or turn into an empty value.
    EXPECT_EQ(vector[3].getType(), Value::Type::VECTOR);
    EXPECT_EQ(back.at("map").asValueMap().at("inner").asInt(), 3);

    // Replaced in one step: no temporary file is left beside it.
    ASSERT_TRUE(files->writeToFile({{"only", Value(1)}}, path));
    EXPECT_EQ(files->getValueMapFromFile(path).size(), 1u);
    DIR* dir = opendir(writable.c_str());
    int entries = 0;
    while (const dirent* entry = readdir(dir))
    {
        entries += entry->d_name[0] != '.';
    }
    closedir(dir);
    EXPECT_EQ(entries, 1);

    EXPECT_FALSE(files->writeToFile(dict, tmp.path() + "no/such/folder/x.plist"));
}

TEST_F(FileUtilsTest, ReadsAnArrayListAsAVector)
{
    writeFile(root + "list.plist", plistXml("<array><string>a</string><real>2</real></array>"));
    writeFile(root + "dict.plist", plistXml("<dict><key>a</key><string>b</string></dict>"));

    const ValueVector list = files->getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].asString(), "a");
    EXPECT_EQ(list[1].asDouble(), 2.0);

    // The root type must match the call: a dictionary read as a vector, or an array read as a map,
    // gives an empty container.
    EXPECT_TRUE(files->getValueVectorFromFile("dict.plist").empty());
    EXPECT_TRUE(files->getValueMapFromFile("list.plist").empty());
    EXPECT_EQ(files->getValueMapFromFile("dict.plist").size(), 1u);
    EXPECT_TRUE(files->getValueVectorFromFile("missing.plist").empty());
    EXPECT_TRUE(files->getValueMapFromFile("missing.plist").empty());
}

TEST_F(FileUtilsTest, ABrokenListIsLoggedAndGivesAnEmptyResult)
{
    // Source of the damaged binary cases. One keeps the first half; another overwrites the last
    // eight bytes, which hold the position of the offset table, so that it points far past the
    // end.
    const std::string binary = binaryPlist(kTypedDict);
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"garbage", "not a property list at all"},
        {"truncated xml", kTypedDict.substr(0, kTypedDict.size() / 2)},
        {"unclosed nesting", plistXml("<dict><key>a</key><array><array><dict>")},
        {"truncated binary", binary.substr(0, binary.size() / 2)},
        {"binary header only", "bplist00"},
        {"binary with a wrong trailer",
         binary.substr(0, binary.size() - 8) + std::string(8, '\xff')},
        // The parser recurses per level and would overflow the stack.
        {"xml nested 100000 deep",
         plistXml(repeated("<array>", 100000) + repeated("</array>", 100000))},
        {"binary nested 100000 deep", nestedBinaryArrays(100000)},
        {"binary array holding itself", nestedBinaryArrays(3, 0)},
        // The parser aborts the process on a key holding U+0000.
        {"binary key with a NUL", binaryKeyWithNul()},
    };
    for (const auto& [what, bytes] : broken)
    {
        // The capture starts before both reads and ends in GetCapturedStdout below. Each round
        // must close its own, since only one capture of stdout can be open at a time.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(files->getValueMapFromData(bytes.data(), int(bytes.size())).empty()) << what;
        writeFile(root + "broken.plist", bytes);
        EXPECT_TRUE(files->getValueVectorFromFile("broken.plist").empty()) << what;
        EXPECT_NE(testing::internal::GetCapturedStdout().find("not a valid property list"),
                  std::string::npos)
            << what;
    }
    EXPECT_TRUE(files->getValueMapFromData(nullptr, 0).empty());
    // The length is signed, so a negative one can arrive and must count as no data.
    EXPECT_TRUE(files->getValueMapFromData("x", -5).empty());

    // Within the depth limit, and with tag look-alikes in comments and character data, lists read.
    const std::string deepXml =
        plistXml("<dict><key>a</key>" + repeated("<array>", 200)
                 + "<!-- </array></array> --><string><![CDATA[</array>]]></string>"
                 + repeated("</array>", 200) + "</dict>");
    EXPECT_EQ(files->getValueMapFromData(deepXml.data(), int(deepXml.size())).size(), 1u);
    writeFile(root + "deep.plist", nestedBinaryArrays(200));
    // The size is 1 because the outermost array holds just the next array; the other levels lie
    // inside that element.
    EXPECT_EQ(files->getValueVectorFromFile("deep.plist").size(), 1u);
    // A string holding a NUL reads up to it.
    std::string nulString = plistXml("<dict><key>a</key><string>xZy</string></dict>");
    // The NUL goes in after the text is built, because a C string literal would end at it. The
    // letter Z occurs nowhere else in the text, so find lands inside the string value.
    nulString[nulString.find('Z')] = '\0';
    const ValueMap withNul = files->getValueMapFromData(nulString.data(), int(nulString.size()));
    ASSERT_EQ(withNul.count("a"), 1u);
    EXPECT_EQ(withNul.at("a").asString(), "x");
}
