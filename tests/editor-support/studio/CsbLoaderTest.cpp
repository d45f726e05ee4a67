/*
 * Checks what the binary JSON loader makes of sound files: node types, names, values and children,
 * and which memory it reads them from. One reference file is laid out by hand with RawCsb, so that
 * the loader is measured against the tables and not only against CsbWriter. For files from the
 * writer, the loaded tree is turned back into JSON through the node accessors and compared with a
 * normalised parse of the source. Nodes hold offsets and not pointers, which is why their
 * accessors take the loader as an argument.
 */
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "tests/editor-support/studio/CsbFixtures.h"
#include "tests/support/CsbWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using kite::test::CsbWriter;
using kite::test::RawCsb;
using studio::CsbLoader;
using studio::stExpCsbNode;

namespace {

// {"name":"kite","size":12.5,"visible":false,"tags":["a",true],"points":[{"x":3}]}, laid out by
// hand from the format's tables: two kinds, the root object first, then its members, then the
// plain array's elements and the object array's element.
std::vector<char> referenceFile()
{
    // Record 0 is the root, 1 to 5 are its members, 6 and 7 the elements of tags, 8 the point and
    // 9 its x. A child offset is the first child's record number times 16, so points, whose
    // element is record 8, stores 128. Adding a record in the middle means renumbering the offsets
    // after it.
    RawCsb file;
    file.kind("Root",
              {{'S', "name"}, {'T', "size"}, {'O', "visible"}, {'R', "tags"}, {'R', "points"}});
    file.kind("Point", {{'T', "x"}});
    file.node(0, -1, 5, "", 1 * 16);
    file.node(0, 0, 0, "kite");
    file.node(0, 1, 0, "12.5");
    file.node(0, 2, 0, "0");
    file.node(0, 3, 2, "", 6 * 16);
    file.node(0, 4, 1, "", 8 * 16);
    // A plain element has no children, so its count byte carries its type instead, 5 for a string
    // and 2 for true, and its children field the string offset of its name.
    file.node(-1, 0, 5, "a", file.str("tags"));
    file.node(-1, 0, 2, "1", file.str("tags"));
    file.node(1, -1, 1, "", 9 * 16);
    // Key indexes count within the kind: 0 is Point's first key, "x", although five keys of Root
    // stand before it in the attribute table.
    file.node(1, 0, 0, "3");
    return file.bytes();
}

std::vector<char> written(const std::string& json, CsbWriter::Body body = CsbWriter::Body::Stored)
{
    std::vector<char> file;
    EXPECT_TRUE(CsbWriter::write(json, body, file)) << json;
    return file;
}

// Rebuilds JSON from the loaded tree through the node accessors alone.
void toJson(const CsbLoader& loader, const stExpCsbNode& node, rapidjson::Value& out,
            rapidjson::Document::AllocatorType& allocator)
{
    // The numbers are those of rapidjson::Type, from 0 for null to 6 for a number.
    const int type = node.getType(&loader);
    switch (type)
    {
    case 0:
        out.SetNull();
        break;
    case 1:
        out.SetBool(false);
        break;
    case 2:
        out.SetBool(true);
        break;
    case 5:
        // With the allocator RapidJSON copies the text, so the result does not point into the
        // loader's strings.
        out.SetString(node.getValue(&loader), allocator);
        break;
    case 6:
        out.SetDouble(std::strtod(node.getValue(&loader), nullptr));
        break;
    case 3:
    case 4:
    {
        type == 3 ? out.SetObject() : out.SetArray();
        const stExpCsbNode* children = node.getChildArray(&loader);
        for (int i = 0; i < node.getChildNum(); ++i)
        {
            // A new value for each child, since AddMember and PushBack move it into the parent and
            // leave it null.
            rapidjson::Value child;
            toJson(loader, children[i], child, allocator);
            if (type == 3)
                out.AddMember(rapidjson::Value(children[i].getName(&loader), allocator), child,
                              allocator);
            else
                out.PushBack(child, allocator);
        }
        break;
    }
    default:
        // FAIL returns from the function it stands in and needs that function to return void,
        // which is why the result goes out through a parameter.
        FAIL() << "type " << type;
    }
}

// The source as the format keeps it: every number by value, and a string "null" as "".
void normalise(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator)
{
    // Turns 3 into 3.0, the same double that strtod gives for the stored text "3".
    if (value.IsNumber())
        value.SetDouble(value.GetDouble());
    else if (value.IsString() && std::string(value.GetString()) == "null")
        value.SetString("");
    else if (value.IsArray())
        for (auto& element : value.GetArray())
            normalise(element, allocator);
    else if (value.IsObject())
        for (auto& member : value.GetObject())
            normalise(member.value, allocator);
}

bool sameJson(const CsbLoader& loader, const std::string& json)
{
    // The loader must have read a file already, as its root is dereferenced. RapidJSON compares
    // objects by member name, so the order of members is not checked here.
    rapidjson::Document source;
    source.Parse(json.c_str());
    normalise(source, source.GetAllocator());
    rapidjson::Document walked;
    toJson(loader, *loader.getRootNode(), walked, walked.GetAllocator());
    return walked == source;
}

} // namespace

TEST(CsbLoaderTest, ReferenceFileReadsAsItsTablesSay)
{
    const std::vector<char> file = referenceFile();
    CsbLoader loader;
    ASSERT_TRUE(loader.readBinaryBuffer(file.data(), file.size()));
    const stExpCsbNode* root = loader.getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getType(&loader), 3);
    EXPECT_STREQ(root->getName(&loader), "Root");
    // An ASSERT and not an EXPECT: the loop below indexes five members and must not run on fewer.
    ASSERT_EQ(root->getChildNum(), 5);

    const stExpCsbNode* members = root->getChildArray(&loader);
    struct Expected
    {
        const char* name;
        int type;
        const char* value;
        int children;
    };
    const Expected expected[] = {{"name", 5, "kite", 0},
                                 {"size", 6, "12.5", 0},
                                 {"visible", 1, "0", 0},
                                 {"tags", 4, "", 2},
                                 {"points", 4, "", 1}};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(members[i].getName(&loader), expected[i].name);
        EXPECT_EQ(members[i].getType(&loader), expected[i].type);
        EXPECT_STREQ(members[i].getValue(&loader), expected[i].value);
        EXPECT_EQ(members[i].getChildNum(), expected[i].children);
    }
    // A string member answers null for its children.
    EXPECT_EQ(members[0].getChildArray(&loader), nullptr);

    const stExpCsbNode* tags = members[3].getChildArray(&loader);
    EXPECT_EQ(tags[0].getType(&loader), 5);
    EXPECT_STREQ(tags[0].getValue(&loader), "a");
    EXPECT_STREQ(tags[0].getName(&loader), "tags");
    // The record's count byte is 5 here, but that is the type of a plain element, so the number of
    // children must still read 0.
    EXPECT_EQ(tags[0].getChildNum(), 0);
    EXPECT_EQ(tags[0].getChildArray(&loader), nullptr);
    EXPECT_EQ(tags[1].getType(&loader), 2);

    const stExpCsbNode* point = members[4].getChildArray(&loader);
    EXPECT_EQ(point->getType(&loader), 3);
    EXPECT_STREQ(point->getName(&loader), "Point");
    ASSERT_EQ(point->getChildNum(), 1);
    EXPECT_STREQ(point->getChildArray(&loader)->getName(&loader), "x");
    EXPECT_STREQ(point->getChildArray(&loader)->getValue(&loader), "3");

    EXPECT_TRUE(sameJson(loader, R"({"name":"kite","size":12.5,"visible":false,
        "tags":["a",true],"points":[{"x":3}]})"));
}

TEST(CsbLoaderTest, WrittenJsonWalksBackToTheSameJson)
{
    // The rows cover deep nesting and empty containers, numbers beyond 32 bits and a very small
    // one, a root array of mixed elements, and texts with escapes.
    const char* cases[] = {
        R"({"name":"kite","size":12.5,"visible":false,"tags":["a",true],"points":[{"x":3}]})",
        R"({"a":{"b":{"c":[1,2,[3,[4]],{"d":null}]}},"e":[],"f":{},"g":null})",
        R"({"big":4000000000,"neg":-5000000000,"tiny":1e-300,"text":"null","t":true})",
        R"([{"x":1,"y":2},{"x":3,"y":4},{"x":"5","y":6},[],"",0.5,false,null])",
        R"({"unicode":"\u00e9\u6f22","empty":"","quote":"a\"b"})",
    };
    for (const char* json : cases)
        for (auto body : {CsbWriter::Body::Stored, CsbWriter::Body::Compressed})
        {
            SCOPED_TRACE(json);
            const std::vector<char> file = written(json, body);
            CsbLoader loader;
            ASSERT_TRUE(loader.readBinaryBuffer(file.data(), file.size()));
            EXPECT_TRUE(sameJson(loader, json));
        }
}

TEST(CsbLoaderTest, WriterRefusesWhatTheFormatCannotHold)
{
    // A node record counts its children in one byte, so 255 is the most it can hold and 256
    // elements must be refused, with the output left empty.
    std::string wide = "[";
    for (int i = 0; i < 256; ++i)
        wide += (i ? ",1" : "1");
    wide += "]";
    std::vector<char> file;
    EXPECT_FALSE(CsbWriter::write(wide, CsbWriter::Body::Stored, file));
    EXPECT_TRUE(file.empty());
}

TEST(CsbLoaderTest, CompressedFileInflatesToItsDeclaredSize)
{
    const std::vector<char> file =
        written(R"({"a":[1,2,3],"b":"text"})", CsbWriter::Body::Compressed);
    // The header word at 68 is the compressed size and is 0 in a stored file. Without this check a
    // writer that skipped the compression would still pass.
    ASSERT_NE(kite::test::getU32(file, 68), 0u);
    CsbLoader loader;
    ASSERT_TRUE(loader.readBinaryBuffer(file.data(), file.size()));
    EXPECT_EQ(loader.getBodySize(), kite::test::getU32(file, 64));
    // The inflated body lies outside the file's bytes, while the header is still the caller's
    // memory, so the caller's buffer has to stay alive in the compressed case too.
    EXPECT_TRUE(loader.getBody() < file.data() || loader.getBody() >= file.data() + file.size());
    EXPECT_EQ(loader.getHeader(), file.data());
}

TEST(CsbLoaderTest, StoredFileIsReadInPlaceAndNeverWritten)
{
    const std::vector<char> file = written(R"({"s":"null","n":["null"],"v":"value"})");
    const std::vector<char> original = file;
    {
        // The inner scope destroys the loader before the bytes are compared, so a write made by
        // its destructor would show as well.
        CsbLoader loader;
        ASSERT_TRUE(loader.readBinaryBuffer(file.data(), file.size()));
        EXPECT_EQ(loader.getBody(), file.data() + CsbLoader::kHeaderSize);
        const stExpCsbNode* members = loader.getRootNode()->getChildArray(&loader);
        const char* value = members[2].getValue(&loader);
        EXPECT_TRUE(value >= file.data() && value < file.data() + file.size());
        // The second pass shows that reading "null" as empty does not depend on whether it was
        // read before.
        for (int read = 0; read < 2; ++read)
        {
            EXPECT_STREQ(members[0].getValue(&loader), "");
            EXPECT_STREQ(members[1].getChildArray(&loader)->getValue(&loader), "");
        }
        EXPECT_TRUE(sameJson(loader, R"({"s":"","n":[""],"v":"value"})"));
    }
    EXPECT_EQ(file, original);
}

TEST(CsbLoaderTest, SecondReadKeepsTheFirstFileAndARefusalLeavesTheLoaderEmpty)
{
    const std::vector<char> first = written(R"({"first":1})");
    const std::vector<char> second = written(R"({"second":2})");
    CsbLoader loader;
    ASSERT_TRUE(loader.readBinaryBuffer(first.data(), first.size()));
    // A second read answers true but changes nothing: the header and the tree are still those of
    // the first file. A new file needs a new loader.
    EXPECT_TRUE(loader.readBinaryBuffer(second.data(), second.size()));
    EXPECT_EQ(loader.getHeader(), first.data());
    EXPECT_STREQ(loader.getRootNode()->getChildArray(&loader)->getName(&loader), "first");

    CsbLoader refusing;
    // 40 bytes are less than the 88-byte header. The refusal leaves neither root nor body behind,
    // and the same loader can then read another file.
    EXPECT_FALSE(refusing.readBinaryBuffer(first.data(), 40));
    EXPECT_EQ(refusing.getRootNode(), nullptr);
    EXPECT_EQ(refusing.getBody(), nullptr);
    ASSERT_TRUE(refusing.readBinaryBuffer(second.data(), second.size()));
    EXPECT_STREQ(refusing.getRootNode()->getChildArray(&refusing)->getName(&refusing), "second");
}

// The root is an array; child i of it is the case under test.
struct NodeCase
{
    int object;
    int attribute;
    // The number of children, or the type byte for a plain element, such as 6 for the number "7".
    uint8_t count;
    const char* value;
    const char* child; // the children field as a string, for plain elements
    int type;
    const char* name;
};

TEST(CsbLoaderTest, TypeAndNameFollowTheSignsOfTheIndexes)
{
    const NodeCase cases[] = {
        {0, 0, 0, "text", "", 5, "s"}, // attribute: the key's letter and name
        {0, -1, 0, "", "", 3, "K"}, // object without text: the kind's name
        {0, -1, 0, "named", "", 3, "named"}, // object with text: the text
        {-1, -1, 0, "arr", "", 4, "arr"}, // array: its text
        {-1, 0, 6, "7", "elem", 6, "elem"}, // plain element: the string at its children field
        {-1, 0, 5, "s", "elem", 5, "elem"},
        {0, 1, 0, "0", "", 1, "o"}, // "O" and "P" decided by the text
        {0, 1, 0, "0.5", "", 1, "o"},
        {0, 2, 0, "0", "", 1, "p"},
        {0, 1, 0, "1", "", 2, "o"},
        {0, 2, 0, "true", "", 2, "p"},
        {0, 2, 0, "", "", 2, "p"},
        {-1, 0, 1, "0", "e", 1, "e"}, // plain booleans: the type byte gives way to the text
        {-1, 0, 2, "0.5", "e", 1, "e"},
        {-1, 0, 1, "1", "e", 2, "e"},
        {-1, 0, 2, "", "e", 2, "e"},
        {0, 3, 0, "5", "", 6, "t"},
        {0, 4, 0, "", "", 0, "n"},
    };
    RawCsb file;
    file.kind("K", {{'S', "s"}, {'O', "o"}, {'P', "p"}, {'T', "t"}, {'N', "n"}});
    const int count = int(sizeof(cases) / sizeof(cases[0]));
    // The count is a single byte, so the table above may grow to 255 cases at most.
    file.node(-1, -1, uint8_t(count), "", 16);
    // Only a plain element, with a negative object index and an attribute index of 0 or more,
    // stores a string offset in its children field. The others store 0, which names no child block
    // because their count is 0.
    for (const NodeCase& c : cases)
        file.node(c.object, c.attribute, c.count, c.value,
                  c.object < 0 && c.attribute >= 0 ? file.str(c.child) : 0);
    const std::vector<char> bytes = file.bytes();
    CsbLoader loader;
    ASSERT_TRUE(loader.readBinaryBuffer(bytes.data(), bytes.size()));
    const stExpCsbNode* nodes = loader.getRootNode()->getChildArray(&loader);
    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i].getType(&loader), cases[i].type);
        EXPECT_STREQ(nodes[i].getName(&loader), cases[i].name);
    }
}

TEST(CsbLoaderTest, OnlyAStringNullReadsEmpty)
{
    RawCsb file;
    file.kind("K", {{'S', "s"}, {'T', "t"}});
    file.node(0, -1, 3, "", 16);
    file.node(0, 0, 0, "null");
    file.node(0, 1, 0, "null");
    // An array member of the object; its single element is record 4, a plain string.
    file.node(-1, -1, 1, "", 4 * 16);
    file.node(-1, 0, 5, "null", file.str(""));
    // RawCsb stores equal texts once, so the string, the number and the array element all share
    // one "null". Blanking it in place for the strings would also empty the number, which has to
    // keep reading "null".
    const std::vector<char> bytes = file.bytes();
    const std::vector<char> original = bytes;
    CsbLoader loader;
    ASSERT_TRUE(loader.readBinaryBuffer(bytes.data(), bytes.size()));
    const stExpCsbNode* members = loader.getRootNode()->getChildArray(&loader);
    for (int read = 0; read < 2; ++read)
    {
        EXPECT_STREQ(members[0].getValue(&loader), "");
        EXPECT_STREQ(members[1].getValue(&loader), "null");
        EXPECT_STREQ(members[2].getChildArray(&loader)->getValue(&loader), "");
    }
    EXPECT_EQ(bytes, original);
}
