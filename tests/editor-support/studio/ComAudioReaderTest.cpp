/*
 * Follows an audio element from editor XML into an options table, and from there into a ComAudio
 * component or the common options of a node. The table is built into a buffer that the fixture
 * keeps, checked with the reader's own check, and then read both directly and through the reader.
 * Comparing the two stages shows what the table stores and what the component takes from it.
 */
#include "kite/editor-support/studio/ComAudioReader.h"

#include "kite/editor-support/studio/ComAudio.h"
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/scene/Node.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using studio::ComAudio;
using studio::ComAudioReader;

namespace {

class ComAudioReaderTest : public kite::test::SceneWithoutDirector
{
protected:
    // Gives null if the table can't be built, so callers must assert before using it. A failed
    // check is reported but still returns the table. The pointer refers into the options buffer,
    // so it should not be used after the next build.
    const flatbuffers::ComAudioOptions* audioOptions(const std::string& xml)
    {
        if (!options.build(*ComAudioReader::getInstance(), xml))
            return nullptr;
        EXPECT_TRUE(options.passesCheckOf(*ComAudioReader::getInstance())) << xml;
        return options.as<flatbuffers::ComAudioOptions>();
    }

    kite::test::ReaderOptionsBuffer options;
};

TEST_F(ComAudioReaderTest, AComponentCarriesNameFileAndLoop)
{
    // The volume, position, type and plist are given on purpose, to show which of them the
    // component and the node pick up.
    const auto* table = audioOptions(R"(<X Name="theme" Loop="True" Volume="0.8">
        <Position X="5" Y="6"/><FileData Type="PlistSubImage" Path="audio/theme.ogg"
        Plist="unused.plist"/></X>)");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name()->str(), "theme");
    EXPECT_TRUE(table->loop());
    // The element says nothing about being enabled, and the table then reads false.
    EXPECT_FALSE(table->enabled());
    // The type is ignored: a sound is always a file.
    EXPECT_EQ(table->fileData()->resourceType(), 0);
    EXPECT_EQ(table->fileData()->plistFile()->str(), "unused.plist");

    auto* reader = ComAudioReader::getInstance();
    const auto* asTable = options.table();
    // The reader returns a more general type, so the cast also proves that a ComAudio was made.
    auto* audio = dynamic_cast<ComAudio*>(reader->createComAudioWithFlatBuffers(asTable));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->getName(), "theme");
    EXPECT_EQ(audio->getFile(), "audio/theme.ogg");
    EXPECT_TRUE(audio->isLoop());

    // The loader builds the node; the reader only sets its common options.
    EXPECT_EQ(reader->createNodeWithFlatBuffers(asTable), nullptr);
    kite::Node* node = kite::Node::create();
    // The same table serves a plain node: its name and position come from the element, and it
    // gains extension data as its user object.
    reader->setPropsWithFlatBuffers(node, asTable);
    EXPECT_EQ(node->getName(), "theme");
    EXPECT_EQ(node->getPosition(), kite::Vec2(5, 6));
    EXPECT_NE(dynamic_cast<studio::ObjectExtensionData*>(node->getUserObject()), nullptr);
}

TEST_F(ComAudioReaderTest, AnElementWithoutAttributesGivesASilentUnnamedComponent)
{
    const auto* table = audioOptions("<X/>");
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->loop());
    // A missing volume is stored as 0, not as full volume.
    EXPECT_EQ(table->volume(), 0);
    auto* audio = dynamic_cast<ComAudio*>(
        ComAudioReader::getInstance()->createComAudioWithFlatBuffers(options.table()));
    ASSERT_NE(audio, nullptr);
    // The missing name is stored as an empty text and replaces the default "KTComAudio" that a new
    // component has.
    EXPECT_EQ(audio->getName(), "");
    EXPECT_EQ(audio->getFile(), "");
    EXPECT_FALSE(audio->isLoop());
}

// The volume is cut toward zero and held to the int range, whatever the text says.
TEST_F(ComAudioReaderTest, VolumeTextsStoreDefinedIntegers)
{
    // Converting a double outside the int range is undefined in C++, so the extremes are fixed
    // here: "1e30" gives INT_MAX and "-1e30" gives INT_MIN. Text that is no number gives 0, as
    // does "nan", while "-3.9" is cut to -3 rather than rounded to -4.
    struct Case
    {
        const char* text;
        int volume;
    };
    const Case cases[] = {{"0.8", 0},        {"3.9", 3},         {"-3.9", -3}, {"100", 100},
                          {"1e30", INT_MAX}, {"-1e30", INT_MIN}, {"nan", 0},   {"loud", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto* table = audioOptions(std::string("<X Volume=\"") + c.text + "\"/>");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->volume(), c.volume);
    }
}

TEST_F(ComAudioReaderTest, OnlyTheExactTrueLoops)
{
    // The match is exact and minds the case: "True" loops in the first test of this fixture, and
    // these near spellings don't.
    for (const char* text : {"true", "TRUE", "1", "False"})
    {
        SCOPED_TRACE(text);
        const auto* table = audioOptions(std::string("<X Loop=\"") + text + "\"/>");
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(table->loop());
    }
}

TEST_F(ComAudioReaderTest, NoOptionsGiveNoComponent)
{
    // The capture has to exist before the call, or the message would be missed.
    kite::test::LogCapture log;
    EXPECT_EQ(ComAudioReader::getInstance()->createComAudioWithFlatBuffers(nullptr), nullptr);
    EXPECT_TRUE(log.contains("no audio options"));
}

TEST_F(ComAudioReaderTest, ANewComponentHasItsDefaultName)
{
    ComAudio* audio = ComAudio::create();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->getName(), "KTComAudio");
    EXPECT_EQ(audio->getFile(), "");
    EXPECT_FALSE(audio->isLoop());
}

} // namespace
