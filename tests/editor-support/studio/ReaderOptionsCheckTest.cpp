/*
 * Checks that each reader's verification stands between raw bytes and node creation. Tables are
 * built by hand with parts left out, cut short at every length, or handed to a different reader,
 * and each is either refused or read without leaving the buffer. The bytes are copied into vectors
 * of their own, and the reader is asked to make something only after passes() has accepted them.
 * Where a table is expected to pass, that is asserted too, so a check that refused everything
 * would fail.
 */
#include "kite/editor-support/studio/ComAudioReader.h"
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/GameMapReader.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/ParticleReader.h"
#include "kite/editor-support/studio/SpriteReader.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/support/CsbFileWriter.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Builder = flatbuffers::FlatBufferBuilder;
using studio::NodeReaderProtocol;

// The readers whose tables hold a resource, by name for the traces.
struct NamedReader
{
    const char* name;
    NodeReaderProtocol* reader;
};

// The pointers refer to shared instances that the list does not own, so copying or dropping the
// list is harmless, and comparing pointers identifies a reader.
std::vector<NamedReader> resourceReaders()
{
    return {{"sprite", studio::SpriteReader::getInstance()},
            {"particle", studio::ParticleReader::getInstance()},
            {"map", studio::GameMapReader::getInstance()},
            {"audio", studio::ComAudioReader::getInstance()}};
}

// Every reader of this file, plain nodes included.
std::vector<NamedReader> allReaders()
{
    std::vector<NamedReader> readers = resourceReaders();
    readers.push_back({"node", studio::NodeReader::getInstance()});
    return readers;
}

// The common options of an element without attributes, as the node reader writes them.
flatbuffers::Offset<flatbuffers::WidgetOptions> commonOptions(Builder& builder)
{
    // The node reader's root table is the common options table itself, so its generic offset can
    // be rewrapped under that type. The document may go when the function returns, since the
    // values have been written into the builder.
    tinyxml2::XMLDocument document;
    document.Parse("<X/>");
    return flatbuffers::Offset<flatbuffers::WidgetOptions>(
        studio::NodeReader::getInstance()
            ->createOptionsWithFlatBuffers(document.RootElement(), &builder)
            .o);
}

flatbuffers::Offset<flatbuffers::ResourceData> someFile(Builder& builder)
{
    // Only the path is given. The other fields keep their defaults, so this is the least a
    // resource can hold and still name a file.
    return flatbuffers::CreateResourceData(builder, builder.CreateString("a.png"));
}

// Whether the reader's check passes the buffer's root table. The buffer may be too short even for
// the root offset.
bool passes(NodeReaderProtocol& reader, const std::vector<uint8_t>& bytes)
{
    // The root offset fills the first bytes of the buffer. Without this test, reading it from a
    // shorter or empty vector would already go outside.
    if (bytes.size() < sizeof(flatbuffers::uoffset_t))
        return false;
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    // The root offset comes from the bytes under test, so it can point anywhere. A table starts
    // with a signed offset to its field list, and a root that is not aligned for that value is
    // refused before it is used.
    if (!verifier.VerifyAlignment(flatbuffers::ReadScalar<flatbuffers::uoffset_t>(bytes.data()),
                                  sizeof(flatbuffers::soffset_t)))
        return false;
    // Getting the root only adds the stored offset to the start of the buffer. Whether the table
    // lies inside is for the reader's check to decide.
    return reader.verifyOptions(verifier, flatbuffers::GetRoot<flatbuffers::Table>(bytes.data()));
}

std::vector<uint8_t> finished(Builder& builder, flatbuffers::uoffset_t root)
{
    // The raw offset is rewrapped as a generic table because the cases build tables of different
    // types. The result is a copy, so it stays valid after the builder is cleared or destroyed.
    builder.Finish(flatbuffers::Offset<flatbuffers::Table>(root));
    return std::vector<uint8_t>(builder.GetBufferPointer(),
                                builder.GetBufferPointer() + builder.GetSize());
}

class ReaderOptionsCheckTest : public kite::test::SceneWithoutDirector
{};

// A table from a file must hold what its reader uses without a test: the common options, the
// resource, and an audio component's name.
TEST_F(ReaderOptionsCheckTest, TablesLackingWhatTheReaderUsesAreRefused)
{
    using Parts = std::function<flatbuffers::uoffset_t(Builder&)>;
    // One table and the expected verdict. The build function writes into a fresh builder and
    // returns the offset of its root, without finishing the buffer.
    struct Case
    {
        const char* what;
        NodeReaderProtocol* reader;
        Parts build;
        bool passes;
    };
    auto* sprite = studio::SpriteReader::getInstance();
    auto* particle = studio::ParticleReader::getInstance();
    auto* map = studio::GameMapReader::getInstance();
    auto* audio = studio::ComAudioReader::getInstance();
    // Returns a build function for an audio table with the chosen parts. The flags are captured by
    // value because the returned function runs long after this call has ended.
    const auto audioTable = [](bool common, bool name, bool file) {
        return [=](Builder& b) {
            // A zero offset stands for a field that is not written, so a false flag leaves the
            // part out of the table instead of storing an empty one.
            const auto nodeOptions = common ? commonOptions(b) : 0;
            const auto nameText = name ? b.CreateString("a") : 0;
            const auto fileData = file ? someFile(b) : 0;
            return flatbuffers::CreateComAudioOptions(b, nodeOptions, nameText, false, false, 0,
                                                      fileData)
                .o;
        };
    };
    // A common options table without its name.
    const auto nameless = [](Builder& b) {
        // The structs are passed by address below, so they need a named object that lives until
        // the call has copied them.
        const kite::test::NewNodeStructs structs;
        // Apart from the name, the structs and the last string are filled in, so that a refusal
        // can be put down to the missing name.
        return flatbuffers::CreateWidgetOptions(b, 0, 0, &structs.rotationSkew, 0, true, 255, 0,
                                                &structs.position, &structs.scale, &structs.anchor,
                                                &structs.color, &structs.size, false, false, false,
                                                false, 0, b.CreateString(""));
    };
    const Case cases[] = {
        {"sprite", sprite,
         [](Builder& b) {
             // The inner tables are arguments and so are complete before the outer one is begun.
             // FlatBuffers does not allow one table to be started inside another.
             return flatbuffers::CreateSpriteOptions(b, commonOptions(b), someFile(b)).o;
         },
         true},
        {"sprite without file", sprite,
         [](Builder& b) { return flatbuffers::CreateSpriteOptions(b, commonOptions(b)).o; }, false},
        {"sprite without common options", sprite,
         [](Builder& b) { return flatbuffers::CreateSpriteOptions(b, 0, someFile(b)).o; }, false},
        {"sprite with nameless common options", sprite,
         [&](Builder& b) {
             // The damage sits one level down: the sprite table has both of its parts, so the
             // check has to look inside the common options to refuse it.
             return flatbuffers::CreateSpriteOptions(b, nameless(b), someFile(b)).o;
         },
         false},
        {"particle without file", particle,
         [](Builder& b) { return flatbuffers::CreateParticleOptions(b, commonOptions(b)).o; },
         false},
        {"particle without common options", particle,
         [](Builder& b) { return flatbuffers::CreateParticleOptions(b, 0, someFile(b)).o; }, false},
        {"map without file", map,
         [](Builder& b) { return flatbuffers::CreateGameMapOptions(b, commonOptions(b)).o; },
         false},
        {"map", map,
         [](Builder& b) {
             return flatbuffers::CreateGameMapOptions(b, commonOptions(b), someFile(b)).o;
         },
         true},
        {"audio", audio, audioTable(true, true, true), true},
        {"audio without name", audio, audioTable(true, false, true), false},
        {"audio without file", audio, audioTable(true, true, false), false},
        {"audio without common options", audio, audioTable(false, true, true), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new builder, since offsets and contents of a finished one must not mix
        // with the next table.
        Builder builder;
        EXPECT_EQ(passes(*c.reader, finished(builder, c.build(builder))), c.passes);
    }
}

// Absent fields read as the schema's defaults.
TEST_F(ReaderOptionsCheckTest, EmptyTablesReadTheirDefaults)
{
    Builder builder;
    // The table has no fields at all, so each value read below comes from the accessor's default.
    // Strings have no default and read as null, which is why the checks above have to require
    // them.
    builder.Finish(flatbuffers::ComAudioOptionsBuilder(builder).Finish());
    const auto* audio =
        flatbuffers::GetRoot<flatbuffers::ComAudioOptions>(builder.GetBufferPointer());
    EXPECT_EQ(audio->volume(), 0);
    EXPECT_FALSE(audio->loop());
    EXPECT_FALSE(audio->enabled());
    EXPECT_EQ(audio->name(), nullptr);

    Builder resourceBuilder;
    resourceBuilder.Finish(flatbuffers::ResourceDataBuilder(resourceBuilder).Finish());
    const auto* resource =
        flatbuffers::GetRoot<flatbuffers::ResourceData>(resourceBuilder.GetBufferPointer());
    EXPECT_EQ(resource->resourceType(), 0);
    EXPECT_EQ(resource->path(), nullptr);
}

// Each cut of a table, in a block of exactly its size, is either refused or still makes a node:
// the check never lets a reader read outside the buffer.
TEST_F(ReaderOptionsCheckTest, EveryTruncationIsRefusedOrStaysInside)
{
    // The element sets strings, a position, an edge and a resource, so the cuts fall in many kinds
    // of field. The picture it names is not created here, so readers that accept a cut also go
    // through their handling of an absent file.
    const std::string xml = R"(<X Name="cut" Loop="True" UserData="k=v" HorizontalEdge="LeftEdge">
        <Position X="1" Y="2"/><FileData Type="Normal" Path="img/none.png" Plist="a.plist"/></X>)";
    for (const NamedReader& named : resourceReaders())
    {
        SCOPED_TRACE(named.name);
        kite::test::ReaderOptionsBuffer options;
        options.build(*named.reader, xml);
        // The pointer refers to the builder's own memory, so the options must not be rebuilt while
        // the cuts are taken.
        const uint8_t* whole = options.builder.GetBufferPointer();
        const size_t size = options.builder.GetSize();
        size_t passed = 0;
        kite::test::LogCapture quiet;
        for (size_t length = 0; length < size; ++length)
        {
            // Each cut is copied into an allocation of its own length. A view into the whole
            // buffer would hide a read past the end, because the bytes after the cut would still
            // be there.
            const std::vector<uint8_t> cut(whole, whole + length);
            if (!passes(*named.reader, cut))
                continue;
            ++passed;
            // What comes back does not matter here. The call is made so that the reader touches
            // everything it would use from the accepted cut.
            named.reader->createNodeWithFlatBuffers(
                flatbuffers::GetRoot<flatbuffers::Table>(cut.data()));
        }
        // Only cuts of trailing padding can keep every field.
        EXPECT_LT(passed, 8u);
        // The uncut table must pass, otherwise a check that refused everything would satisfy the
        // loop above.
        EXPECT_TRUE(passes(*named.reader, std::vector<uint8_t>(whole, whole + size)));
    }
}

// A table written by one reader and handed to another is refused or read inside the buffer.
TEST_F(ReaderOptionsCheckTest, AnotherReadersTableNeverReadsOutside)
{
    // Volume matters to the audio reader, while Size and Name give the node readers values that
    // can be recognised after the exchange.
    const std::string xml = R"(<X Name="swap" Volume="3"><Size X="4" Y="4"/>
        <FileData Path="img/none.png" Plist="a.plist"/></X>)";
    kite::test::LogCapture quiet;
    for (const NamedReader& writer : allReaders())
    {
        kite::test::ReaderOptionsBuffer options;
        options.build(*writer.reader, xml);
        const std::vector<uint8_t> bytes(options.builder.GetBufferPointer(),
                                         options.builder.GetBufferPointer()
                                             + options.builder.GetSize());
        // Five writers and five readers make 25 pairs, including each reader with its own table.
        for (const NamedReader& reader : allReaders())
        {
            SCOPED_TRACE(std::string(writer.name) + " read as " + reader.name);
            const bool own = writer.reader == reader.reader;
            if (!passes(*reader.reader, bytes))
            {
                // Refusal is fine for a foreign table, since the layouts differ, but a reader has
                // to accept what it wrote itself.
                EXPECT_FALSE(own) << "a reader refuses its own table";
                continue;
            }
            kite::Node* node = reader.reader->createNodeWithFlatBuffers(
                flatbuffers::GetRoot<flatbuffers::Table>(bytes.data()));
            // Audio makes a component, never a node; every other reader finds the element's
            // common options where each table keeps them.
            if (reader.reader == studio::ComAudioReader::getInstance())
            {
                EXPECT_EQ(node, nullptr);
                continue;
            }
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getName(), "swap");
            EXPECT_EQ(node->getContentSize(), kite::Size(4, 4));
        }
    }
}

} // namespace
