/*
 * Loads node files that hold one bad 3D, camera, model, particle or armature node and checks that
 * the loader drops that node with its subtree and keeps its sibling. Small builders write each
 * kind's options table into a writer's buffer, with flags that leave parts out; other cases finish
 * an intact file first and then overwrite an offset inside its bytes. The first test loads those
 * bytes straight from memory. The second saves intact tables to the resource folder and lets the
 * model or script they name be the part that fails.
 */
#include "kite/editor-support/studio/ArmatureNodeReader.h"
#include "kite/editor-support/studio/Node3DReader.h"
#include "kite/editor-support/studio/Particle3DReader.h"
#include "kite/editor-support/studio/Sprite3DReader.h"
#include "kite/editor-support/studio/UserCameraReader.h"

#include "tests/editor-support/studio/NodeFileFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kite::test {
namespace {

using Names = std::vector<std::string>;
using Options = CsbFileWriter::Options;
using Writer = CsbFileWriter;

// The options table of the root's first child in a finished file, to damage in place.
flatbuffers::Table* firstChildOptions(std::string& file)
{
    // The pointers lead into the string's own storage, so they hold only until the string is
    // resized or destroyed. The damaged node must be the root's child 0, and it must have options.
    auto* root = flatbuffers::GetMutableRoot<flatbuffers::NodeFile>(&file[0]);
    return reinterpret_cast<flatbuffers::Table*>(root->mutable_objectData()
                                                     ->mutable_children()
                                                     ->GetMutableObject(0)
                                                     ->mutable_options()
                                                     ->mutable_readerOptions());
}

// The table a table field refers to.
flatbuffers::Table* tableAt(flatbuffers::Table* table, flatbuffers::voffset_t field)
{
    // GetPointer gives null for a field that was not written, and callers pass the result straight
    // on, so a case may only step through fields its options function wrote.
    return table->GetPointer<flatbuffers::Table*>(field);
}

// Moves a field of the table far past the end of any buffer: an inline struct by its vtable entry,
// a string or table by its offset.
void sendStructAway(flatbuffers::Table* table, flatbuffers::voffset_t field)
{
    // A FlatBuffers table begins with a signed offset that is subtracted from the table's address
    // to find its vtable.
    auto* data = reinterpret_cast<uint8_t*>(table);
    uint8_t* vtable = data - flatbuffers::ReadScalar<flatbuffers::soffset_t>(data);
    // The entry is the field's distance from the start of the table, here 65520 bytes, far more
    // than these small files hold. The builder may share one vtable between tables of the same
    // layout, in which case the change reaches each of them.
    flatbuffers::WriteScalar<flatbuffers::voffset_t>(vtable + field, 0xFFF0);
}

// Unlike the function above, this changes the table's own data and leaves the vtable alone, so no
// other table is affected.
void sendOffsetAway(flatbuffers::Table* table, flatbuffers::voffset_t field)
{
    // The address is null when the field was not written. The ASSERT then leaves only this helper:
    // the test is marked as failed, but the case still goes on to load the file.
    uint8_t* address = table->GetAddressOf(field);
    ASSERT_NE(address, nullptr);
    // An offset counts from its own address, so the target lies almost 2 GiB after the field.
    flatbuffers::WriteScalar<flatbuffers::uoffset_t>(address, 0x7FFFFF00u);
}

// Each case makes one damaged node of a 3D or armature kind with a child "lost"; the root and a
// later sibling "kept" are built, the damaged node and its subtree are not, and one line says so.
class StudioNodeKindRefusalTest : public NodeFileTest
{
protected:
    // Loads from a heap block of exactly the file's size. A read past the last byte then leaves
    // the allocation, where a memory checker can report it, and does not land on the string's
    // terminator or spare capacity.
    Node* loadExact(const std::string& bytes)
    {
        auto* block = static_cast<unsigned char*>(std::malloc(bytes.size()));
        std::memcpy(block, bytes.data(), bytes.size());
        // The callback receives the nodes built below the root; the root itself is returned and
        // does not appear in seen.
        Node* node = CSLoader::getInstance()->nodeWithFlatBuffersBuffer(
            block, bytes.size(), "damaged.csb",
            [this](Ref* built) { seen.push_back(static_cast<Node*>(built)->getName()); });
        // The block is gone before the caller looks at the node, so a built node must not keep
        // pointers into the file's bytes.
        std::free(block);
        return node;
    }

    // Names passed to the callback, in order. One fixture object serves all cases of a test, so it
    // must be cleared before each load.
    Names seen;
};

// Tables as the readers write them, less what a case leaves out.
Options common(Writer& w)
{
    return w.options("NodeReader", R"(<X Name="damaged"/>)");
}

// Without the common options the offset stays null, and FlatBuffers writes no field for a null
// offset. They have to be built before CreateNode3DOptions, because tables cannot be nested while
// one is being written.
flatbuffers::Offset<flatbuffers::Node3DOptions> node3D(Writer& w, bool withCommon = true)
{
    const Options nodeOptions = withCommon ? common(w) : Options();
    // Structs are stored inline whenever a pointer is given, even if they are zero, so the three
    // vectors are present and a case can damage them.
    const flatbuffers::Vector3 zero(0, 0, 0);
    return flatbuffers::CreateNode3DOptions(
        w.builder(), flatbuffers::Offset<flatbuffers::WidgetOptions>(nodeOptions.o), &zero, &zero,
        &zero);
}

// withCommon matters only together with withNode3D; without the 3D options there is no table to
// hold the common ones.
Options camera(Writer& w, bool withNode3D, bool withCommon = true)
{
    const auto inner =
        withNode3D ? node3D(w, withCommon) : flatbuffers::Offset<flatbuffers::Node3DOptions>();
    return Options(flatbuffers::CreateUserCameraOptions(w.builder(), inner, 50).o);
}

// A model's or particle system's table: its 3D options (with or without their common options) and
// its file (with or without a path).
template <class FileOptions>
Options fileNode(Writer& w, bool withNode3D, bool withFile, bool withPath = true)
{
    // The inner table, the path and the file table are finished before the options builder below
    // starts, as FlatBuffers requires.
    const auto inner = withNode3D ? node3D(w) : flatbuffers::Offset<flatbuffers::Node3DOptions>();
    const auto path =
        withPath ? w.builder().CreateString("m.k3b") : flatbuffers::Offset<flatbuffers::String>();
    // With withFile false the path string is still in the buffer, but nothing refers to it.
    const auto file = withFile ? flatbuffers::CreateResourceData(w.builder(), path)
                               : flatbuffers::Offset<flatbuffers::ResourceData>();
    // FileOptions needs a nested Builder with add_node3DOptions and add_fileData, which lets one
    // function serve both models and particle systems.
    typename FileOptions::Builder options(w.builder());
    options.add_node3DOptions(inner);
    options.add_fileData(file);
    return Options(options.Finish().o);
}

// Which parts of an armature's table to write. The defaults give a complete table, and the cases
// fill the flags by position, so reordering the fields would change what each case leaves out.
struct ArmatureParts
{
    bool nodeOptions = true;
    bool fileData = true;
    bool path = true;
    bool animationName = true;
};

Options armature(Writer& w, const ArmatureParts& parts)
{
    const Options nodeOptions = parts.nodeOptions ? common(w) : Options();
    const auto path = parts.path ? w.builder().CreateString("hero.ExportJson")
                                 : flatbuffers::Offset<flatbuffers::String>();
    // An armature's file is a ResourceItemData, a different table from the ResourceData of models
    // and particle systems. A path without fileData stays in the buffer unreferenced.
    const auto fileData = parts.fileData ? flatbuffers::CreateResourceItemData(w.builder(), 0, path)
                                         : flatbuffers::Offset<flatbuffers::ResourceItemData>();
    const auto name = parts.animationName ? w.builder().CreateString("walk")
                                          : flatbuffers::Offset<flatbuffers::String>();
    return Options(flatbuffers::CreateArmatureNodeOptions(
                       w.builder(), flatbuffers::Offset<flatbuffers::WidgetOptions>(nodeOptions.o),
                       fileData, true, true, name)
                       .o);
}

TEST_F(StudioNodeKindRefusalTest, DamagedOptionsDropTheNodeAndItsSubtree)
{
    using N3 = flatbuffers::Node3DOptions;
    using Camera = flatbuffers::UserCameraOptions;
    using Arm = flatbuffers::ArmatureNodeOptions;
    struct Case
    {
        std::string name;
        std::string className;
        // Writes the options into the case's own writer; it runs before the file is finished,
        // damage only afterwards.
        std::function<Options(Writer&)> options;
        // Damage done to the node's options in the finished file.
        std::function<void(flatbuffers::Table*)> damage;
    };
    // Cases without a damage function are valid FlatBuffers that lack something or hold the wrong
    // table type. Those with one start from a complete table and break a single offset.
    const std::vector<Case> cases = {
        {"3D node without nodeOptions", "Node3D",
         [](Writer& w) { return Options(node3D(w, false).o); }},
        {"3D node whose common options lack their position", "Node3D",
         [](Writer& w) {
             // The common options are present here but have no fields, which differs from the case
             // above, where the table itself is absent.
             flatbuffers::WidgetOptionsBuilder bare(w.builder());
             const auto nodeOptions = bare.Finish();
             return Options(flatbuffers::CreateNode3DOptions(w.builder(), nodeOptions).o);
         }},
        {"3D node with its position vector outside the buffer", "Node3D",
         [](Writer& w) { return Options(node3D(w).o); },
         [](flatbuffers::Table* t) { sendStructAway(t, N3::VT_POSITION3D); }},
        {"3D node with the common options' table in its place", "Node3D", common},
        {"camera without node3DOptions", "UserCamera", [](Writer& w) { return camera(w, false); }},
        {"camera whose 3D options lack nodeOptions", "UserCamera",
         [](Writer& w) { return camera(w, true, false); }},
        {"camera whose 3D scale lies outside the buffer", "UserCamera",
         [](Writer& w) { return camera(w, true); },
         [](flatbuffers::Table* t) {
             // Steps from the camera's table into its 3D options, since the vector to break
             // belongs to the inner table.
             sendStructAway(tableAt(t, Camera::VT_NODE3DOPTIONS), N3::VT_SCALE3D);
         }},
        {"camera whose node name lies outside the buffer", "UserCamera",
         [](Writer& w) { return camera(w, true); },
         [](flatbuffers::Table* t) {
             // Goes two tables down, from camera to 3D options to common options, so the bad
             // string is found only if checking reaches the innermost table.
             sendOffsetAway(tableAt(tableAt(t, Camera::VT_NODE3DOPTIONS), N3::VT_NODEOPTIONS),
                            flatbuffers::WidgetOptions::VT_NAME);
         }},
        {"camera with the common options' table in its place", "UserCamera", common},
        {"model without node3DOptions", "Sprite3D",
         [](Writer& w) { return fileNode<flatbuffers::Sprite3DOptions>(w, false, true); }},
        {"model without fileData", "Sprite3D",
         [](Writer& w) { return fileNode<flatbuffers::Sprite3DOptions>(w, true, false); }},
        {"model file without its path", "Sprite3D",
         [](Writer& w) { return fileNode<flatbuffers::Sprite3DOptions>(w, true, true, false); }},
        {"model whose path lies outside the buffer", "Sprite3D",
         [](Writer& w) { return fileNode<flatbuffers::Sprite3DOptions>(w, true, true); },
         [](flatbuffers::Table* t) {
             sendOffsetAway(tableAt(t, flatbuffers::Sprite3DOptions::VT_FILEDATA),
                            flatbuffers::ResourceData::VT_PATH);
         }},
        {"model with the common options' table in its place", "Sprite3D", common},
        {"particle system without node3DOptions", "Particle3D",
         [](Writer& w) { return fileNode<flatbuffers::Particle3DOptions>(w, false, true); }},
        {"particle system without fileData", "Particle3D",
         [](Writer& w) { return fileNode<flatbuffers::Particle3DOptions>(w, true, false); }},
        {"particle script without its path", "Particle3D",
         [](Writer& w) { return fileNode<flatbuffers::Particle3DOptions>(w, true, true, false); }},
        {"particle system whose 3D rotation lies outside the buffer", "Particle3D",
         [](Writer& w) { return fileNode<flatbuffers::Particle3DOptions>(w, true, true); },
         [](flatbuffers::Table* t) {
             sendStructAway(tableAt(t, flatbuffers::Particle3DOptions::VT_NODE3DOPTIONS),
                            N3::VT_ROTATION3D);
         }},
        {"particle system with the common options' table in its place", "Particle3D", common},
        {"armature without nodeOptions", "ArmatureNode",
         [](Writer& w) {
             // The flags stand for nodeOptions, fileData, path and animationName, in that order.
             return armature(w, {false, true, true, true});
         }},
        {"armature without fileData", "ArmatureNode",
         [](Writer& w) {
             return armature(w, {true, false, true, true});
         }},
        {"armature file without its path", "ArmatureNode",
         [](Writer& w) {
             return armature(w, {true, true, false, true});
         }},
        {"armature without currentAnimationName", "ArmatureNode",
         [](Writer& w) {
             return armature(w, {true, true, true, false});
         }},
        {"armature whose movement name lies outside the buffer", "ArmatureNode",
         [](Writer& w) { return armature(w, {}); },
         [](flatbuffers::Table* t) { sendOffsetAway(t, Arm::VT_CURRENTANIMATIONNAME); }},
        {"armature whose file path lies outside the buffer", "ArmatureNode",
         [](Writer& w) { return armature(w, {}); },
         [](flatbuffers::Table* t) {
             // The empty braces above keep the four defaults of true, so both the file table and
             // its path exist to be damaged.
             sendOffsetAway(tableAt(t, Arm::VT_FILEDATA), flatbuffers::ResourceItemData::VT_PATH);
         }},
        {"armature with a sprite's table in its place", "ArmatureNode",
         [](Writer& w) { return w.options("SpriteReader", R"(<X><FileData Path="a.png"/></X>)"); }},
        {"armature with the common options' table in its place", "ArmatureNode", common},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh writer for each case keeps tables and vtables of one file out of the next.
        Writer writer;
        const auto lost = plain(writer, "lost");
        const auto damaged = writer.node(c.className, c.options(writer), {lost});
        // The damaged node comes first because firstChildOptions looks at child 0; "kept" comes
        // after it to show that loading goes on past the refusal.
        std::string file = writer.finish(plain(writer, "root", {damaged, plain(writer, "kept")}));
        if (c.damage)
            c.damage(firstChildOptions(file));
        seen.clear();
        // Capturing starts after the file is written, so only lines logged from loading onwards
        // are counted.
        LogCapture log;
        Node* root = loadExact(file);
        // ASSERT ends the whole test here, cases still to come included, because childNames would
        // dereference the null root.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(childNames(root), (Names{"kept"}));
        // The tree alone would not reveal a "lost" that was built and then thrown away; the
        // callback's list would.
        EXPECT_EQ(seen, (Names{"kept"}));
        EXPECT_EQ(lineCount(log), 1u) << log.text();
        EXPECT_TRUE(log.contains(c.className)) << log.text();
    }
}

// A model or script file that exists but does not load gives no node: the loader leaves it out
// with its subtree, and one line names the file.
TEST_F(StudioNodeKindRefusalTest, FilesThatDoNotLoadDropTheirNode)
{
    // Both files exist and can be read, so the failure comes from their contents: one is no model,
    // the other a script holding only a comment.
    pictures.writeText("junk.k3b", "not a model at all");
    pictures.writeText("junk.pu", "// no system here\n");
    const std::vector<std::pair<std::string, std::string>> kinds = {{"Sprite3D", "junk.k3b"},
                                                                    {"Particle3D", "junk.pu"}};
    for (const auto& [className, path] : kinds)
    {
        SCOPED_TRACE(className);
        Writer writer;
        // The options come from the kind's own reader, named by adding "Reader", so "Sprite3D"
        // gives "Sprite3DReader", and the table itself is well formed.
        const auto broken =
            writer.node(className,
                        writer.options(className + "Reader",
                                       "<X Name=\"broken\"><FileData Type=\"Normal\" Path=\"" + path
                                           + "\"/></X>"),
                        {plain(writer, "lost")});
        // This load goes by file name through the resource folder, unlike loadExact.
        save("broken.csb", writer, plain(writer, "root", {broken, plain(writer, "kept")}));
        LogCapture log;
        Node* root = CSLoader::createNode("broken.csb");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(childNames(root), (Names{"kept"}));
        EXPECT_EQ(lineCount(log), 1u) << log.text();
        // The line has to name the model or script; in the test above it had to name the node's
        // class.
        EXPECT_TRUE(log.contains(path)) << log.text();
    }
}

} // namespace
} // namespace kite::test
