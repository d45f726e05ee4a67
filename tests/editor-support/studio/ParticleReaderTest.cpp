/*
 * Feeds XML elements with a FileData child to the particle reader and checks which node comes
 * back. A readable effect file gives a particle system, an absent one gives a plain node with a
 * label naming the path, and a damaged one gives null. Name and position from the element reach
 * the node in the first two cases.
 */
#include "kite/editor-support/studio/ParticleReader.h"

#include "kite/runtime/ObjectFactory.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/particles/ParticleTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using studio::ParticleReader;

namespace {

class ParticleReaderTest : public kite::test::ParticleFixture
{
protected:
    kite::Node* nodeFromXml(const std::string& fileData)
    {
        // The argument holds only the attributes of FileData. The name and position are fixed, so
        // tests can check them on whatever node results.
        return options.node(*ParticleReader::getInstance(),
                            R"(<X Name="sparks"><Position X="12" Y="8"/><FileData )" + fileData
                                + "/></X>");
    }

    kite::test::ReaderOptionsBuffer options;
};

// The editor places particles with their emitter, whatever the effect file says.
TEST_F(ParticleReaderTest, ASystemFromAPlistMovesItsParticlesWithIt)
{
    using PositionType = kite::ParticleSystem::PositionType;
    // The effect file itself asks for position type 0 and then 1, and both must end up GROUPED, so
    // the reader overrides the file.
    for (int fileType : {0, 1})
    {
        SCOPED_TRACE(fileType);
        writePlist("fx.plist", kite::test::with(kite::test::plainEffect(),
                                                {{"positionType", kite::test::integer(fileType)}}));
        // No other.plist is written: the effect is loaded from Path, whatever Type and Plist say.
        auto* system = dynamic_cast<kite::ParticleSystemQuad*>(
            nodeFromXml(R"(Type="PlistSubImage" Path="fx.plist" Plist="other.plist")"));
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getPositionType(), PositionType::GROUPED);
        EXPECT_EQ(system->getName(), "sparks");
        EXPECT_EQ(system->getPosition(), kite::Vec2(12, 8));
        EXPECT_EQ(system->getTotalParticles(), 10);
        // A label would mean the reader had fallen back to the node it makes for an absent file.
        EXPECT_TRUE(kite::test::labelTexts(system).empty());
    }
}

TEST_F(ParticleReaderTest, AMissingPlistGivesAPlainNodeNamingIt)
{
    kite::Node* node = nodeFromXml(R"(Path="fx/missing.plist")");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(dynamic_cast<kite::ParticleSystem*>(node), nullptr);
    EXPECT_EQ(kite::test::labelTexts(node), std::vector<std::string>{"fx/missing.plist missed"});
    EXPECT_EQ(node->getName(), "sparks");
    EXPECT_EQ(node->getPosition(), kite::Vec2(12, 8));
}

TEST_F(ParticleReaderTest, APlistThatMakesNoSystemGivesNull)
{
    // The text breaks off inside the dict. Since the file does exist, the labelled node for absent
    // files is not used and the result is null.
    folder.writeText("broken.plist", "<plist><dict><key>maxParticles</key>");
    EXPECT_EQ(nodeFromXml(R"(Path="broken.plist")"), nullptr);
}

TEST_F(ParticleReaderTest, RegisteredUnderItsName)
{
    // The factory must hand out the shared instance, not a new reader, so pointers are compared.
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("ParticleReader"),
              ParticleReader::getInstance());
}

} // namespace
