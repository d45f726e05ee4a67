/*
 * Feeds damaged, missing and oversized skeleton files and atlases to the loader and checks that it
 * returns null with a single log line. expectRefused holds the shared checks, among them that a
 * failed load leaves no allocation behind, and its callers pair one bad file with an intact one so
 * that the cause is known. A region that the atlas lacks is the milder case: the skeleton still
 * loads, without that attachment.
 */
#include "kite/editor-support/spine/runtime/Allocation.h"
#include "kite/editor-support/spine/runtime/spRegionAttachment.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "tests/editor-support/spine/SpineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace spine::test {
namespace {

class SpineRefusalTest : public SpineFixture
{
protected:
    // Loads the pair, expecting null and exactly one log line naming the skeleton file.
    void expectRefused(const std::string& skeletonFile, const std::string& atlasFile,
                       const std::string& label)
    {
        // Counted before the load, so blocks that the fixture already holds do not matter.
        const long blocksBefore = liveAllocationCount();
        kite::test::LogCapture log;
        EXPECT_EQ(SkeletonRenderer::createWithFile(skeletonFile, atlasFile), nullptr) << label;
        const std::string text = log.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << label << ":\n" << text;
        EXPECT_NE(text.find("cannot load \"" + skeletonFile + "\""), std::string::npos)
            << label << ":\n"
            << text;
        // Objects waiting in the autorelease pool still hold their blocks, so the pool is emptied
        // before the counts are compared.
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_EQ(liveAllocationCount(), blocksBefore) << label;
    }
};

TEST_F(SpineRefusalTest, DamagedSkeletonFilesGiveNull)
{
    writeFiles("figure", SpineFixtureWriter::figure(), SpineFixtureWriter::figurePages());
    for (const auto& [label, json] : SpineFixtureWriter::damagedSkeletons())
    {
        // Each case overwrites the same file while the atlas stays intact, so only the skeleton
        // can cause the refusal.
        SpineFixtureWriter::writeText(folderPath() + "damaged.json", json);
        expectRefused("damaged.json", "figure.atlas", label);
    }
    expectRefused("absent.json", "figure.atlas", "a missing skeleton file");
}

TEST_F(SpineRefusalTest, DamagedAtlasesGiveNull)
{
    writeFiles("figure", SpineFixtureWriter::figure(), SpineFixtureWriter::figurePages());
    for (const auto& [label, text] : SpineFixtureWriter::damagedAtlases())
    {
        SpineFixtureWriter::writeText(folderPath() + "damaged.atlas", text);
        // The log line has to name the skeleton file even when the atlas is at fault.
        expectRefused("figure.json", "damaged.atlas", label);
    }
    expectRefused("figure.json", "absent.atlas", "a missing atlas");
}

// The atlas is read whole before any page's picture: a broken one is told in its one line, saying
// why, whatever its pages name (this first one names a FIFO, which the reader would refuse).
TEST_F(SpineRefusalTest, ABrokenAtlasSaysWhyInItsOneLineBeforeAnyPictureIsRead)
{
    writeFiles("figure", SpineFixtureWriter::figure(), SpineFixtureWriter::figurePages());
    // mkfifo fails when the name is taken, so nothing may write a first.png into the folder before
    // this.
    ASSERT_EQ(mkfifo((folderPath() + "first.png").c_str(), 0600), 0);
    SpineFixtureWriter::writeText(folderPath() + "garbage.atlas",
                                  "first.png\n\nfigure.png\nsize: eight, 8\n");
    kite::test::LogCapture log;
    EXPECT_EQ(SkeletonRenderer::createWithFile("figure.json", "garbage.atlas"), nullptr);
    // The whole text is compared, so a second line would fail the test. The message names the
    // second page, which shows that reading went on past first.png.
    EXPECT_EQ(log.text(), "SkeletonRenderer: cannot load \"figure.json\" with atlas "
                          "\"garbage.atlas\": the atlas: page \"figure.png\": size is not two "
                          "numbers\n");
}

TEST_F(SpineRefusalTest, ARegionTheAtlasLacksLeavesOnlyThatAttachmentOut)
{
    SpineFigure figure = rootFigure({region("kept", "red", 0, 0), region("lost", "nowhere", 0, 0),
                                     squareMesh("mesh", "nowhere", 0, 0)});
    kite::test::LogCapture log;
    SkeletonRenderer* skeleton = load("lacking", figure, {solidPage("lacking.png")});
    ASSERT_NE(skeleton, nullptr);
    const std::string text = log.text();
    // One line for the region and one for the mesh.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("no region \"nowhere\" for attachment \"lost\""), std::string::npos)
        << text;
    const spSkeleton& pose = *skeleton->getSkeleton();
    // Slots keep the order of the attachments given above, and a slot whose attachment was left
    // out stays in its place, empty.
    EXPECT_NE(pose.slots[0].attachment, nullptr);
    EXPECT_EQ(pose.slots[1].attachment, nullptr);
    EXPECT_EQ(pose.slots[2].attachment, nullptr);
}

TEST_F(SpineRefusalTest, AMeshOfMoreVerticesThanSixteenBitIndicesReachIsRefused)
{
    SpineAttachment mesh{"mesh", "mesh", "mesh", "red"};
    // Sixteen-bit indices run from 0 to 65535, enough for 65536 vertices, and this is one more.
    // The uvs match in number and the triangle uses low indices, so the count alone is at fault.
    mesh.vertices.assign(65537 * 2, 0.0f);
    mesh.uvs.assign(65537 * 2, 0.0f);
    mesh.triangles = {0, 1, 2};
    writeFiles("huge", rootFigure({mesh}), {solidPage("huge.png")});
    expectRefused("huge.json", "huge.atlas", "65537 vertices");
}

} // namespace
} // namespace spine::test
