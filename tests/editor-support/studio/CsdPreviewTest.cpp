/*
 * Checks that editor documents in XML can stand in for the binary node files made from them. The
 * first fixture converts a document with the shared converter and reads the resulting FlatBuffers
 * buffer directly. The second, built on it, loads documents through CSLoader and
 * ActionTimelineCache and compares trees and movement with those of a binary twin, or checks that
 * a refusal leaves one log line. Each conversion has a builder that the converter holds until it
 * is released, so tables may be read only before that, and the tests count the builders to show
 * that none is left over.
 */
#include "kite/editor-support/studio/CSLoader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/scene/Sprite.h"
#include "tests/editor-support/studio/NodeFileFixture.h"
#include "tests/editor-support/studio/WidgetTreeDump.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/CsbActionWriter.h"
#include "tests/support/CsdDocumentWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kite::test::CsdDocumentWriter;
using kite::test::NodeElement;
using studio::CsdToFlatBuffersConverter;
namespace sheet = kite::test::plistxml;

namespace {

// A plain node's element with that name and any more attributes and child elements.
std::string plainElement(const std::string& name, const std::string& more = "")
{
    // The element closes itself here, so what is passed in more lands among its attributes.
    return "<X Name=\"" + name + "\" " + more + "/>";
}

// Converts documents written into a resource folder and reads the buffers back.
class CsdConversionTest : public kite::test::NodeFileTest
{
protected:
    void TearDown() override
    {
        // The converter is one instance shared by all tests, so builders still held and the
        // simulator mode would carry over into the next test. The release without an argument
        // drops the latest builder, so the loop ends when the count reaches 0.
        while (converter()->getBuilderCount() > 0)
            converter()->releaseBuilder();
        converter()->setSimulatorMode(false);
        NodeFileTest::TearDown();
    }

    static CsdToFlatBuffersConverter* converter()
    {
        return CsdToFlatBuffersConverter::getInstance();
    }

    // The node file the document converts to; the builder stays held until TearDown.
    const flatbuffers::NodeFile* convert(const std::string& name, const std::string& document)
    {
        // The document has to be on disk first, as the converter takes a file name. A refused
        // document gives a null builder, which is passed on as a null node file, so callers assert
        // on the result before they read it.
        pictures.writeText(name, document);
        flatbuffers::FlatBufferBuilder* builder = converter()->createFlatBuffersFromCsdFile(name);
        return builder ? flatbuffers::GetNodeFile(builder->GetBufferPointer()) : nullptr;
    }

    static std::vector<std::string> plistsOf(const flatbuffers::NodeFile* file)
    {
        // Copies the names out of the buffer, so the list stays valid after the builder is
        // released.
        std::vector<std::string> plists;
        for (const flatbuffers::String* plist : *file->plistFiles())
            plists.push_back(plist->str());
        return plists;
    }

    // The name in the root's common options, which the plain node reader writes.
    static std::string rootName(const flatbuffers::NodeFile* file)
    {
        // The reader options carry no type of their own, so nothing checks this cast. It holds
        // because the root is written as a plain node whatever its ctype, and a plain node's
        // options are WidgetOptions.
        return reinterpret_cast<const flatbuffers::WidgetOptions*>(
                   file->objectData()->options()->readerOptions())
            ->name()
            ->str();
    }

    static const flatbuffers::TimelineTable* onlyTimeline(const flatbuffers::NodeFile* file)
    {
        // For documents with an animation and at least one timeline; the first is returned without
        // a check.
        return file->animation()->timelines()->Get(0);
    }
};

TEST_F(CsdConversionTest, TreeClassesAndReadersFollowTheCtype)
{
    // Each element is a ctype, the XML of the node and its children. The class name is the ctype
    // without "ObjectData", so "SpriteObjectData" gives "Sprite", and an empty ctype gives "Node".
    // The root gets a sprite's ctype to show that it is ignored there.
    const NodeElement root{
        "SpriteObjectData",
        plainElement("root"),
        {{"SpriteObjectData", "<X Name=\"s\"><FileData Type=\"Normal\" Path=\"a.png\"/></X>"},
         {"PanelObjectData", plainElement("p", "ClipAble=\"True\"")},
         {"", plainElement("plain")},
         {"MysteryObjectData", plainElement("m", "CustomClassName=\"Mine\"")}}};
    const flatbuffers::NodeFile* file =
        convert("classes.csd", CsdDocumentWriter().version("3.10.0.0").finish(root));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->version()->str(), "3.10.0.0");

    const flatbuffers::NodeTree* tree = file->objectData();
    // The root is a plain node whatever its ctype.
    EXPECT_EQ(tree->className()->str(), "Node");
    const auto* children = tree->children();
    ASSERT_EQ(children->size(), 4u);
    const char* const classes[] = {"Sprite", "Panel", "Node", "Mystery"};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(children->Get(i)->className()->str(), classes[i]);

    // The options must be cast to the type that the class's reader wrote: SpriteOptions for
    // "Sprite", and LayoutOptions for "Panel", which keeps the common options in a nested table.
    const auto* sprite = reinterpret_cast<const flatbuffers::SpriteOptions*>(
        children->Get(0)->options()->readerOptions());
    EXPECT_EQ(sprite->fileData()->path()->str(), "a.png");
    // "Panel" is read by the layout reader.
    const auto* panel = reinterpret_cast<const flatbuffers::LayoutOptions*>(
        children->Get(1)->options()->readerOptions());
    EXPECT_TRUE(panel->clipAble());
    EXPECT_EQ(panel->widgetOptions()->name()->str(), "p");
    // A class without a reader keeps its place, with no options.
    EXPECT_NE(children->Get(3)->options(), nullptr);
    EXPECT_EQ(children->Get(3)->options()->readerOptions(), nullptr);
    EXPECT_EQ(children->Get(3)->customClassName()->str(), "Mine");
}

TEST_F(CsdConversionTest, TheWalkFindsTheContentWithoutAttributes)
{
    // The editor's documents hold the content inside a "Content" that carries a ctype.
    const flatbuffers::NodeFile* file =
        convert("nested.csd", CsdDocumentWriter().finish({"", plainElement("inside")}));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(rootName(file), "inside");

    kite::test::LogCapture log;
    // A Content element that has attributes but nothing inside gives no node file and one log
    // line. The count of 1 below is the builder of nested.csd, still held, so the refused
    // conversion left none of its own.
    EXPECT_EQ(convert("attributes.csd", CsdDocumentWriter::contentWithAttributesOnly()), nullptr);
    EXPECT_EQ(lineCount(log), 1u) << log.text();
    EXPECT_EQ(converter()->getBuilderCount(), 1u);
}

TEST_F(CsdConversionTest, TextureFramesListTheirSheetsByResourceKind)
{
    struct Case
    {
        const char* type;
        bool simulatorMode;
        bool listed;
    };
    // All the frames name a sheet, so the type and the mode alone decide: PlistSubImage lists it
    // in both modes, MarkedSubImage only outside simulator mode, the other two not at all.
    const Case cases[] = {
        {"Normal", false, false},        {"Default", false, false},
        {"PlistSubImage", false, true},  {"MarkedSubImage", false, true},
        {"MarkedSubImage", true, false}, {"PlistSubImage", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.simulatorMode ? " simulated" : ""));
        // Set before the conversion, since the mode changes what the converter writes for a
        // MarkedSubImage.
        converter()->setSimulatorMode(c.simulatorMode);
        const std::string frame = CsdDocumentWriter::frame(
            3, "", true,
            "<TextureFile Path=\"f.png\" Type=\"" + std::string(c.type) + "\" Plist=\"s.plist\"/>");
        const flatbuffers::NodeFile* file =
            convert("texture.csd",
                    CsdDocumentWriter()
                        .animation(10, "1.0", {CsdDocumentWriter::timeline(4, "FileData", {frame})})
                        .finish({"", plainElement("root")}));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(plistsOf(file),
                  c.listed ? std::vector<std::string>{"s.plist"} : std::vector<std::string>{});
        const auto* texture = onlyTimeline(file)->frames()->Get(0)->textureFrame();
        EXPECT_EQ(texture->frameIndex(), 3);
        EXPECT_EQ(texture->textureFile()->path()->str(), "f.png");
        // The resource type goes with the list: 1 for a frame taken from a sheet, 0 for a picture
        // of its own. A simulated MarkedSubImage therefore reads 0.
        EXPECT_EQ(texture->textureFile()->resourceType(), c.listed ? 1 : 0);
        // Each conversion starts its own list.
        EXPECT_TRUE(converter()->getPlistFiles().empty());
        // Comes last in the pass, because file and texture point into this builder's buffer.
        converter()->releaseBuilder();
    }
}

TEST_F(CsdConversionTest, FramesOfEveryProperty)
{
    // One timeline for each property, and the checks below find them by their place in this list,
    // so a new one belongs at the end or the indexes must move with it.
    const std::vector<std::string> timelines = {
        CsdDocumentWriter::timeline(
            1, "CColor", {CsdDocumentWriter::frame(0, "", false, "<Color A=\"10\" G=\"300\"/>")}),
        CsdDocumentWriter::timeline(
            2, "ActionValue",
            {CsdDocumentWriter::frame(0, "InnerActionType=\"LoopAction\""),
             CsdDocumentWriter::frame(1, "InnerActionType=\"NoLoopAction\""),
             CsdDocumentWriter::frame(2, "InnerActionType=\"SingleFrame\" "
                                         "CurrentAniamtionName=\"walk\" SingleFrameIndex=\"6\""),
             CsdDocumentWriter::frame(3, "InnerActionType=\"Sideways\"")}),
        CsdDocumentWriter::timeline(3, "Position",
                                    {CsdDocumentWriter::frame(5, "X=\"1.5\" Y=\"-2\"")}),
        CsdDocumentWriter::timeline(4, "VisibleForFrame",
                                    {CsdDocumentWriter::frame(0, "Value=\"true\"")}),
        CsdDocumentWriter::timeline(5, "FrameEvent",
                                    {CsdDocumentWriter::frame(0, "Value=\"hit\"")}),
        CsdDocumentWriter::timeline(6, "ZOrder", {CsdDocumentWriter::frame(0, "Value=\"-4\"")}),
        CsdDocumentWriter::timeline(7, "Wobble", {CsdDocumentWriter::frame(0, "Value=\"1\"")}),
    };
    const flatbuffers::NodeFile* file = convert("frames.csd", CsdDocumentWriter()
                                                                  .animation(60, "0.5", timelines)
                                                                  .range("a", 0, 10)
                                                                  .range("b", 11, 20)
                                                                  .finish({"", plainElement("r")}));
    ASSERT_NE(file, nullptr);
    const flatbuffers::NodeAction* action = file->animation();
    EXPECT_EQ(action->duration(), 60);
    EXPECT_FLOAT_EQ(action->speed(), 0.5f);
    // The two ranges keep their order, so "b", which starts at 11, is at index 1.
    ASSERT_EQ(file->animationList()->size(), 2u);
    EXPECT_EQ(file->animationList()->Get(1)->name()->str(), "b");
    EXPECT_EQ(file->animationList()->Get(1)->startIndex(), 11);
    const auto* lines = action->timelines();
    ASSERT_EQ(lines->size(), 7u);

    // Colours start from black; alpha is always 255.
    const auto* color = lines->Get(0)->frames()->Get(0)->colorFrame();
    EXPECT_FALSE(color->tween());
    EXPECT_EQ(color->color()->a(), 255);
    EXPECT_EQ(color->color()->r(), 0);
    // Only the low byte of a channel is kept: 300 is 0x12C, which leaves 0x2C, or 44. R and B are
    // missing from the element and read 0, and the A of 10 is ignored.
    EXPECT_EQ(color->color()->g(), 300 & 0xFF);
    EXPECT_EQ(color->color()->b(), 0);

    const auto* inner = lines->Get(1)->frames();
    // In the order of the frames: loop is 0, no loop 1 and single frame 2, and the unknown
    // "Sideways" falls back to 0.
    const int types[] = {0, 1, 2, 0};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(inner->Get(i)->innerActionFrame()->innerActionType(), types[i]) << i;
    // The name comes from the attribute "CurrentAniamtionName", spelled just so. That spelling is
    // the key the converter looks up, so it has to stay as it is in the document.
    EXPECT_EQ(inner->Get(2)->innerActionFrame()->animationName()->str(), "walk");
    EXPECT_EQ(inner->Get(2)->innerActionFrame()->singleFrameIndex(), 6);

    const auto* point = lines->Get(2)->frames()->Get(0)->pointFrame();
    EXPECT_EQ(point->frameIndex(), 5);
    EXPECT_TRUE(point->tween());
    EXPECT_FLOAT_EQ(point->position()->x(), 1.5f);
    EXPECT_FLOAT_EQ(point->position()->y(), -2);
    // Only the exact "True" is true.
    EXPECT_FALSE(lines->Get(3)->frames()->Get(0)->boolFrame()->value());
    EXPECT_EQ(lines->Get(4)->frames()->Get(0)->eventFrame()->value()->str(), "hit");
    EXPECT_EQ(lines->Get(5)->frames()->Get(0)->intFrame()->value(), -4);
    // A property of no known word keeps its timeline without frames.
    EXPECT_EQ(lines->Get(6)->property()->str(), "Wobble");
    EXPECT_EQ(lines->Get(6)->frames()->size(), 0u);
}

TEST_F(CsdConversionTest, ProjectNodesKeepTheDocumentAndDefaultTheirSpeed)
{
    // The first project node names a document and gives no speed, the second gives a speed and no
    // document, so each shows the default of what the other sets.
    const NodeElement root{"",
                           plainElement("root"),
                           {{"ProjectNodeObjectData",
                             "<X Name=\"a\"><FileData Type=\"Normal\" Path=\"in/a.csd\"/></X>"},
                            {"ProjectNodeObjectData", "<X Name=\"b\" InnerActionSpeed=\"0\"/>"}}};
    const flatbuffers::NodeFile* file = convert("project.csd", CsdDocumentWriter().finish(root));
    ASSERT_NE(file, nullptr);
    const auto options = [&](unsigned i) {
        return reinterpret_cast<const flatbuffers::ProjectNodeOptions*>(
            file->objectData()->children()->Get(i)->options()->readerOptions());
    };
    // The path keeps its .csd ending, which is what lets a preview go on to load the nested
    // document instead of a binary file.
    EXPECT_EQ(options(0)->fileName()->str(), "in/a.csd");
    EXPECT_FLOAT_EQ(options(0)->innerActionSpeed(), 1.0f);
    EXPECT_EQ(options(1)->fileName()->str(), "");
    // A written 0 is kept and not mistaken for a missing attribute, which would read 1. Without
    // FileData the name is an empty string and not null.
    EXPECT_FLOAT_EQ(options(1)->innerActionSpeed(), 0.0f);
}

// A nested preview converts while the outer buffer is still read: each keeps its own.
TEST_F(CsdConversionTest, EachConversionKeepsItsBufferUntilItsCallerReleasesIt)
{
    pictures.writeText("outer.csd", CsdDocumentWriter().finish({"", plainElement("outer")}));
    pictures.writeText("inner.csd", CsdDocumentWriter().finish({"", plainElement("inner")}));
    // Both builders are held at once, the outer one older than the inner one.
    flatbuffers::FlatBufferBuilder* outer = converter()->createFlatBuffersFromCsdFile("outer.csd");
    flatbuffers::FlatBufferBuilder* inner = converter()->createFlatBuffersFromCsdFile("inner.csd");
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(converter()->getBuilderCount(), 2u);

    const auto nameOf = [](flatbuffers::FlatBufferBuilder* builder) {
        return rootName(flatbuffers::GetNodeFile(builder->GetBufferPointer()));
    };
    // Released by its own caller, the outer one leaves the inner one whole, and back.
    converter()->releaseBuilder(outer);
    EXPECT_EQ(nameOf(inner), "inner");
    // Releasing the same pointer again changes nothing: the count stays at 1 and the inner buffer
    // is untouched.
    converter()->releaseBuilder(outer);
    EXPECT_EQ(converter()->getBuilderCount(), 1u);
    // Converted again, the outer document is now the later of the two, so the release without an
    // argument has to take it and leave the inner one.
    outer = converter()->createFlatBuffersFromCsdFile("outer.csd");
    ASSERT_NE(outer, nullptr);
    // The argument-less release takes the latest.
    converter()->releaseBuilder();
    EXPECT_EQ(nameOf(inner), "inner");
    converter()->releaseBuilder();
    EXPECT_EQ(converter()->getBuilderCount(), 0u);
}

// Builds preview trees of documents and their .csb twins.
class CsdPreviewTest : public CsdConversionTest
{
protected:
    kite::Node* preview(const std::string& name, const std::string& document)
    {
        // The loader converts the file, builds the tree and releases the builder itself, so no
        // test has to release anything after a preview. It also switches the converter to
        // simulator mode, which TearDown undoes.
        pictures.writeText(name, document);
        return kite::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator(name);
    }

    // A document whose root holds project nodes naming those documents.
    static std::string nesting(const std::string& name, const std::vector<std::string>& documents)
    {
        // Each project node is named after the document it loads, so nesting("b-root", {"c.csd"})
        // shows up in names() with a child called "c.csd".
        std::vector<NodeElement> projects;
        for (const std::string& document : documents)
            projects.push_back({"ProjectNodeObjectData",
                                "<X Name=\"" + document + "\"><FileData Type=\"Normal\" Path=\""
                                    + document + "\"/></X>"});
        return CsdDocumentWriter().finish({"", plainElement(name), projects});
    }

    // The names of the tree, depth first, each node's children in brackets.
    static std::string names(const kite::Node* node)
    {
        // A leaf is its bare name; a root with leaves a and b gives "root[a b]". The space is left
        // out after the last child, which is recognised by comparing pointers.
        std::string text = node->getName();
        if (node->getChildrenCount() == 0)
            return text;
        text += "[";
        for (const kite::Node* child : node->getChildren())
            text += names(child) + (child == node->getChildren().back() ? "" : " ");
        return text + "]";
    }
};

TEST_F(CsdPreviewTest, ADocumentAndItsNodeFileGiveTheSameTree)
{
    pictures.writeSolidPng("red.png", 8, 8, 0xFF0000FFu);
    pictures.writeSolidPng("sheet.png", 8, 8, 0x00FF00FFu);
    pictures.writeText("sheet.plist",
                       sheet::sheet(2,
                                    sheet::dict({{"f.png", sheet::format2Frame("{{0,0},{8,8}}")}}),
                                    "sheet.png"));
    // Starts inside an opening tag: first attributes, then the closing bracket, then child
    // elements. Whoever uses it writes "<X Name=..." before it and may add more children, such as
    // FileData, before "</X>".
    const std::string common = "Tag=\"3\" ActionTag=\"12\" RotationSkewX=\"15\" Alpha=\"200\">"
                               "<Position X=\"10\" Y=\"12\"/><Scale ScaleX=\"2\" ScaleY=\"1\"/>"
                               "<AnchorPoint ScaleX=\"0.5\" ScaleY=\"0.5\"/>"
                               "<CColor A=\"255\" R=\"200\" G=\"100\" B=\"50\"/>"
                               "<Size X=\"30\" Y=\"20\"/>";
    // The same description goes to the binary writer and to the document writer, so a difference
    // between the two trees can only come from the way they are written or loaded.
    const NodeElement root{
        "",
        "<X Name=\"root\" " + common + "</X>",
        {{"SpriteObjectData",
          "<X Name=\"picture\" " + common + "<FileData Type=\"Normal\" Path=\"red.png\"/></X>"},
         {"SpriteObjectData", "<X Name=\"frame\" " + common
                                  + "<FileData Type=\"PlistSubImage\" Path=\"f.png\" "
                                    "Plist=\"sheet.plist\"/></X>"},
         {"PanelObjectData",
          "<X Name=\"panel\" ClipAble=\"True\" " + common + "</X>",
          {{"ButtonObjectData", "<X Name=\"button\" ButtonText=\"go\" " + common + "</X>"},
           {"ImageViewObjectData",
            "<X Name=\"image\" " + common + "<FileData Type=\"Normal\" Path=\"red.png\"/></X>"}}},
         {"SingleNodeObjectData", "<X Name=\"single\" " + common + "</X>"}}};

    kite::test::CsbFileWriter writer;
    save("twin.csb", writer, writer.tree(root));
    kite::Node* fromFile = kite::CSLoader::createNode("twin.csb");
    // Loading the file has put the sheet's frame in the cache. Emptying it makes the document load
    // the sheet on its own; otherwise the check for "f.png" below would pass on what the file left
    // behind.
    kite::SpriteFrameCache::destroyInstance();
    kite::Node* fromDocument = preview("twin.csd", CsdDocumentWriter().finish(root));
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromDocument, nullptr);
    // The names are compared first, since a missing or misplaced node is easier to read here than
    // in the full dumps.
    EXPECT_EQ(names(fromDocument), "root[picture frame panel[button image] single]");
    EXPECT_EQ(kite::test::dumpNodeTree(fromDocument), kite::test::dumpNodeTree(fromFile));
    // The sheet the document names was loaded for its frame.
    EXPECT_NE(kite::SpriteFrameCache::getInstance()->getSpriteFrameByName("f.png"), nullptr);
    // The preview leaves simulator mode on, but has released its builder.
    EXPECT_TRUE(converter()->isSimulatorMode());
    EXPECT_EQ(converter()->getBuilderCount(), 0u);
}

TEST_F(CsdPreviewTest, ThePreviewActionMovesTheNodeAsTheFilesActionDoes)
{
    // The ActionTag 7 links the node to the timelines, which carry the same number in the document
    // and in the binary action.
    const NodeElement root{
        "", plainElement("root"), {{"", plainElement("mover", "ActionTag=\"7\"")}}};
    const std::vector<std::string> frames = {CsdDocumentWriter::frame(0, "X=\"0\" Y=\"0\""),
                                             CsdDocumentWriter::frame(10, "X=\"100\" Y=\"50\"")};
    pictures.writeText(
        "moving.csd",
        CsdDocumentWriter()
            .animation(10, "1.0", {CsdDocumentWriter::timeline(7, "Position", frames)})
            .finish(root));
    kite::test::CsbFileWriter writer;
    kite::test::CsbActionWriter action(writer.builder());
    const auto timeline =
        action.timeline("Position", 7, {action.point(0, 0, 0), action.point(10, 100, 50)});
    // The action is built with the writer's own builder and has to be set before save writes the
    // file.
    writer.setAnimation(action.action(10, 1.0f, {timeline}));
    save("moving.csb", writer, writer.tree(root));

    auto* cache = studio::timeline::ActionTimelineCache::getInstance();
    kite::Node* fileTree = kite::CSLoader::createNode("moving.csb");
    kite::Node* documentTree =
        kite::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator("moving.csd");
    ASSERT_NE(fileTree, nullptr);
    ASSERT_NE(documentTree, nullptr);
    studio::timeline::ActionTimeline* fileAction =
        cache->createActionWithFlatBuffersFile("moving.csb");
    studio::timeline::ActionTimeline* first =
        cache->createActionWithFlatBuffersForSimulator("moving.csd");
    studio::timeline::ActionTimeline* second =
        cache->createActionWithFlatBuffersForSimulator("moving.csd");
    ASSERT_NE(fileAction, nullptr);
    ASSERT_NE(first, nullptr);
    // Each call gives a new action for a document, not one shared instance kept under its name, so
    // two trees can run their own.
    EXPECT_NE(first, second);

    fileTree->runAction(fileAction);
    documentTree->runAction(first);
    // Both keys and the middle are compared. At frame 5 the node is halfway between them, so an
    // action that only jumped from key to key would differ there.
    for (int frame : {0, 5, 10})
    {
        SCOPED_TRACE(frame);
        fileAction->gotoFrameAndPause(frame);
        first->gotoFrameAndPause(frame);
        EXPECT_EQ(documentTree->getChildByName("mover")->getPosition(),
                  fileTree->getChildByName("mover")->getPosition());
    }
    // An absolute check: two actions that both left their node at the origin would agree in the
    // loop above.
    EXPECT_EQ(documentTree->getChildByName("mover")->getPosition(), kite::Vec2(100, 50));
}

// The editor leaves out a frame's "Tween" and a visibility frame's "Value" when they hold: a
// missing one holds, and only the exact "True" written out does too. A node keyed from x 0 to 100
// over 10 frames stands at x 50 at frame 5 when the first key tweens, and at 0 when it does not.
TEST_F(CsdPreviewTest, AFrameWithoutItsFlagTweensAndShows)
{
    // A null flag means the attribute is left out altogether. The lower-case "true" counts as
    // false, like any text other than "True".
    const struct
    {
        const char* flag;
        bool holds;
    } cases[] = {{nullptr, true}, {"True", true}, {"False", false}, {"true", false}};
    int serial = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flag ? c.flag : "missing");
        // Gives Tween="False" and the like with a space after it, or nothing at all for the
        // missing flag. One flag drives both Tween and Value, so each case tests the two defaults
        // together.
        const auto written = [&c](const char* name) {
            return c.flag ? std::string(name) + "=\"" + c.flag + "\" " : std::string();
        };
        const std::vector<std::string> timelines = {
            CsdDocumentWriter::timeline(
                7, "Position",
                {"<Frame FrameIndex=\"0\" " + written("Tween") + "X=\"0\" Y=\"0\"/>",
                 "<Frame FrameIndex=\"10\" X=\"100\" Y=\"0\"/>"}),
            CsdDocumentWriter::timeline(
                7, "VisibleForFrame",
                {"<Frame FrameIndex=\"0\" Tween=\"False\" " + written("Value") + "/>"}),
        };
        // Each case gets its own file, flags-1.csd to flags-4.csd, so nothing kept under a name
        // can pass from one case to the next.
        const std::string name = "flags-" + std::to_string(++serial) + ".csd";
        pictures.writeText(name, CsdDocumentWriter()
                                     .animation(10, "1.0", timelines)
                                     .finish({"",
                                              plainElement("root"),
                                              {{"", plainElement("mover", "ActionTag=\"7\"")}}}));
        kite::Node* tree =
            kite::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator(name);
        studio::timeline::ActionTimeline* action =
            studio::timeline::ActionTimelineCache::getInstance()
                ->createActionWithFlatBuffersForSimulator(name);
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(action, nullptr);
        kite::Node* mover = tree->getChildByName("mover");
        // Starts from the opposite of the expected visibility, so the check below passes only if
        // the frame has really set it.
        mover->setVisible(!c.holds);
        tree->runAction(action);
        action->gotoFrameAndPause(5);
        EXPECT_EQ(mover->getPosition(), kite::Vec2(c.holds ? 50 : 0, 0));
        EXPECT_EQ(mover->isVisible(), c.holds);
    }
}

// Two project nodes, one nesting a third: each nested conversion reads and releases its own
// buffer while the outer ones are still being read.
TEST_F(CsdPreviewTest, NestedDocumentsLoadWhole)
{
    // The documents are written from the innermost outwards, and all of them must exist before the
    // preview of top.csd starts to load them. The deepest line is top, b and c: the conversion of
    // c runs while the other two are still being read.
    pictures.writeText("c.csd", CsdDocumentWriter().finish(
                                    {"", plainElement("c-root"), {{"", plainElement("c1")}}}));
    pictures.writeText("b.csd", nesting("b-root", {"c.csd"}));
    pictures.writeText("a.csd", CsdDocumentWriter().finish(
                                    {"", plainElement("a-root"), {{"", plainElement("a1")}}}));
    kite::Node* root = preview("top.csd", nesting("top", {"a.csd", "b.csd"}));
    ASSERT_NE(root, nullptr);
    // Each project node's own name lands on the nested root.
    EXPECT_EQ(names(root), "top[a.csd[a1] b.csd[c.csd[c1]]]");
    EXPECT_EQ(converter()->getBuilderCount(), 0u);
}

// NaN and infinite numbers once built nodes of scale (inf, nan) without a word.
TEST_F(CsdPreviewTest, NonFiniteNumbersRefuseTheDocumentNamingTheAttribute)
{
    struct Case
    {
        const char* what;
        std::string child;
        const char* said;
    };
    // Three ways to a number no float can hold: a written nan; 1e999, which is past a double as
    // well; and -1e39, which fits a double but is past the float limit of about 3.4e38.
    const Case cases[] = {
        {"a NaN scale", "<X Name=\"s\"><Scale ScaleX=\"nan\" ScaleY=\"1\"/></X>",
         "ScaleX=\"nan\" of <Scale>"},
        {"an infinite position", "<X Name=\"p\"><Position X=\"1e999\" Y=\"0\"/></X>",
         "X=\"1e999\" of <Position>"},
        {"a skew past a float", plainElement("k", "RotationSkewX=\"-1e39\""),
         "RotationSkewX=\"-1e39\" of <AbstractNodeData>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        kite::test::LogCapture log;
        // One bad number in a child refuses the whole document, not just that node, and the log
        // line names the file, the attribute with its text and the element.
        EXPECT_EQ(preview("odd.csd",
                          CsdDocumentWriter().finish({"", plainElement("root"), {{"", c.child}}})),
                  nullptr);
        EXPECT_EQ(lineCount(log), 1u) << log.text();
        EXPECT_TRUE(log.contains("'odd.csd' is refused: ") && log.contains(c.said)) << log.text();
    }
    // Texts are no numbers: a node named "inf" loads, and so does an event named "info".
    const std::string texts = "<X Name=\"inf\"><EventFrame FrameIndex=\"0\" Value=\"info\"/></X>";
    // Guards against a search for "nan" or "inf" in raw attribute texts: only values read as
    // numbers may cause a refusal.
    kite::Node* named =
        preview("named.csd", CsdDocumentWriter().finish({"", plainElement("root"), {{"", texts}}}));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(names(named), "root[inf]");
}

TEST_F(CsdPreviewTest, DocumentsThatCannotBeBuiltAreRefusedWithOneLogLine)
{
    std::string chain;
    // Writes chain0.csd to chain16.csd, seventeen documents: each names the next, and the last is
    // a plain node.
    for (int i = 0; i < 17; ++i)
        pictures.writeText(
            "chain" + std::to_string(i) + ".csd",
            i == 16 ? CsdDocumentWriter().finish({"", plainElement("last")})
                    : nesting("c" + std::to_string(i), {"chain" + std::to_string(i + 1) + ".csd"}));
    struct Case
    {
        const char* what;
        std::string name;
        std::string text;
        // The names of the tree expected, or null where nothing is built. Only the document naming
        // itself still gives a tree: its root loads, and the nested use of itself becomes an empty
        // node.
        const char* tree;
    };
    const Case cases[] = {
        {"not XML", "bad.csd", "<GameFile><Content>", nullptr},
        {"no content", "none.csd", "<GameFile><PropertyGroup Version=\"1\"/></GameFile>", nullptr},
        {"content with attributes only", "attributes.csd",
         CsdDocumentWriter::contentWithAttributesOnly(), nullptr},
        {"150 elements deep", "deep.csd", CsdDocumentWriter::nestedElements(150), nullptr},
        {"naming itself", "self.csd", nesting("self", {"self.csd"}), "self[self.csd]"},
        {"missing", "", "", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case without a name writes nothing and asks for absent.csd, a file that does not
        // exist.
        if (!c.name.empty())
            pictures.writeText(c.name, c.text);
        kite::test::LogCapture log;
        kite::Node* node = kite::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator(
            c.name.empty() ? "absent.csd" : c.name);
        EXPECT_EQ(node ? names(node) : "null", c.tree ? c.tree : "null");
        EXPECT_EQ(lineCount(log), 1u) << log.text();
        // A refusal at any stage must also give back the builder of a conversion already begun, as
        // must the self-naming document, which still builds a tree.
        EXPECT_EQ(converter()->getBuilderCount(), 0u);
    }

    // Sixteen documents' roots, then the empty node standing for the seventeenth.
    kite::test::LogCapture log;
    kite::Node* node =
        kite::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator("chain0.csd");
    size_t depth = 0;
    // Follows the first child down and counts one node per document. The depth alone does not
    // prove the limit: chain16's root has no children, so it would give 17 as well. It is the
    // single log line that tells the empty node from a loaded document.
    for (; node; ++depth)
        node = node->getChildrenCount() ? node->getChildren().at(0) : nullptr;
    EXPECT_EQ(depth, 17u);
    EXPECT_EQ(lineCount(log), 1u) << log.text();
    // The action side refuses a missing document in the same way, with a null action.
    EXPECT_EQ(studio::timeline::ActionTimelineCache::getInstance()
                  ->createActionWithFlatBuffersForSimulator("absent.csd"),
              nullptr);
}

} // namespace
