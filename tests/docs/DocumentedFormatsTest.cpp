// Every example of docs/formats.md loads through the engine and gives the value the page promises.
// The examples are read out of the page itself, so the page and the engine cannot drift apart.

#include "kite/3d/Sprite3D.h"
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/SceneReader.h"
#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/ui/Text.h"
#include "tests/docs/DocumentedExamples.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace kite;

namespace {

// The compiler joins the two strings, so KITE_SOURCE_DIR has to be a string literal.
const char* const kFormatsPage = KITE_SOURCE_DIR "/docs/formats.md";

// One example the page shows: the file a script loads, the files it reads alongside, and what the
// loaded object must show.
struct DocumentedExample
{
    // Spelled exactly as after "file=" on the page: it is both the key into the examples and the
    // path below the test's root folder.
    const char* file;
    // These are not handed to loadAndCheck, since the loader finds them itself, as tri.obj does
    // tri.mtl. They are listed so that the coverage test counts them as used.
    std::vector<const char*> companions;
    // A failed ASSERT inside returns from this function only, so the remaining examples are still
    // checked.
    std::function<void(const std::string& fullPath)> loadAndCheck;
};

// The table is built on the first call and kept, so both tests walk the same entries and the
// reference stays valid. A new example on the page needs an entry here, or a place among an
// entry's companions.
const std::vector<DocumentedExample>& documentedExamples()
{
    static const std::vector<DocumentedExample> examples = {
        {"res/hud.json",
         {},
         [](const std::string& path) {
             ui::Widget* hud = studio::GUIReader::getInstance()->widgetFromJsonFile(path.c_str());
             ASSERT_NE(hud, nullptr);
             // The cast gives null both when no child has the name and when the child is not a
             // Text, so the next assertion covers both.
             auto* score = dynamic_cast<ui::Text*>(hud->getChildByName("score"));
             ASSERT_NE(score, nullptr);
             EXPECT_EQ(score->getString(), "Score: 0");
         }},
        {"res/level.json",
         {},
         [](const std::string& path) {
             Node* level = studio::SceneReader::getInstance()->createNodeWithSceneFile(path);
             ASSERT_NE(level, nullptr);
             Node* enemy = level->getChildByTag(7);
             ASSERT_NE(enemy, nullptr);
             EXPECT_EQ(enemy->getName(), "enemy");
             EXPECT_FLOAT_EQ(enemy->getPositionX(), 100);
         }},
        {"res/title.json",
         {},
         [](const std::string& path) {
             Node* title = CSLoader::createNode(path);
             ASSERT_NE(title, nullptr);
             ASSERT_NE(title->getChildByTag(5), nullptr);
             EXPECT_FLOAT_EQ(title->getChildByTag(5)->getRotation(), 30);
             auto* ready = dynamic_cast<ui::Text*>(title->getChildByTag(7));
             ASSERT_NE(ready, nullptr);
             EXPECT_EQ(ready->getString(), "Ready");
         }},
        {"res/scripts/glow.pu",
         {"res/materials/glow.material"},
         [](const std::string& path) {
             PUParticleSystem3D* glow = PUParticleSystem3D::create(path);
             ASSERT_NE(glow, nullptr);
             // The count is asserted before at(0), which needs a child to be there. The quota and
             // the emitter are read from that child, the technique, and not from the system that
             // holds it.
             ASSERT_EQ(glow->getChildrenCount(), 1u);
             auto* technique = static_cast<PUParticleSystem3D*>(glow->getChildren().at(0));
             EXPECT_EQ(technique->getParticleQuota(), 40u);
             ASSERT_NE(technique->getEmitter("spark"), nullptr);
             EXPECT_EQ(technique->getEmitter("spark")->getEmitterType(), "Point");
         }},
        {"res/tri.obj",
         {"res/tri.mtl"},
         [](const std::string& path) {
             Sprite3D* tri = Sprite3D::create(path);
             ASSERT_NE(tri, nullptr);
             ASSERT_EQ(tri->getMeshCount(), 1);
             // A right edge at x = 1 shows that the vertices were read, and not just that a mesh
             // was made.
             EXPECT_FLOAT_EQ(tri->getAABB()._max.x, 1);
         }},
    };
    return examples;
}

class DocumentedFormatsTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the view is attached to its director. The examples
        // are written to disk before a test body runs, so a loader finds companions whatever the
        // order of the table.
        DirectorFixture::SetUp();
        test::attachHeadlessView(director);
        examples = test::namedExamplesOf(kFormatsPage);
        // A fatal failure here skips the test body, so a page that cannot be read is reported once
        // and not as a failure for each example.
        ASSERT_FALSE(examples.empty()) << "no examples read from " << kFormatsPage;
        root = test::temporaryPath("documented-formats");
        test::writeExamples(examples, root);
    }

    void TearDown() override
    {
        // The reader is destroyed while the director is still up, and the files go last, after
        // whatever might use them.
        studio::GUIReader::destroyInstance();
        DirectorFixture::TearDown();
        std::filesystem::remove_all(root);
    }

    std::map<std::string, std::string> examples;
    std::string root;
};

TEST_F(DocumentedFormatsTest, EveryExampleIsCheckedAndNoCheckLacksItsExample)
{
    // How often the table names each file, as a main file or a companion; glow.pu and
    // glow.material both come to 1.
    std::map<std::string, int> named;
    for (const DocumentedExample& example : documentedExamples())
    {
        ++named[example.file];
        for (const char* companion : example.companions)
            ++named[companion];
    }
    // Looking up a file that no check names inserts it with 0, which fails the comparison just as
    // 2 does. Such entries pass the next loop, since the page does show them.
    for (const auto& [name, text] : examples)
        EXPECT_EQ(named[name], 1) << name << " on the page is loaded by no check, or by two";
    for (const auto& [name, count] : named)
        EXPECT_EQ(examples.count(name), 1u) << name << " is checked but not shown on the page";
}

TEST_F(DocumentedFormatsTest, EveryExampleLoadsAndShowsItsValue)
{
    for (const DocumentedExample& example : documentedExamples())
    {
        // The assertions sit in lambdas far from this loop, so the trace tells which example a
        // failure belongs to.
        SCOPED_TRACE(example.file);
        example.loadAndCheck(root + "/" + example.file);
    }
}

} // namespace
