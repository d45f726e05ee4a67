/*
 * Compiles small particle scripts and checks the abstract node trees that come out. A
 * CompiledScript holds the script path, the compiler and the resulting nodes, and two recursive
 * walkers serve the structural tests: one gathers every text for comparison, the other checks
 * parent links. Tests that compile a path again rewrite the file first and look at both the
 * returned list and the first-compile flag. Node casts are unchecked static casts, so a changed
 * script text must keep its statements in the places the tests read.
 */
#include "tests/particle3d/pu/CompiledScript.h"
#include "tests/support/ParticleScriptSamples.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kite {
namespace {

using test::CompiledScript;
using test::nodeAt;

// Every text of a tree: class keywords, names, property names and atom values.
void collectTexts(const PUAbstractNodeList& nodes, std::string& out)
{
    for (const PUAbstractNode* node : nodes)
    {
        // The space in front keeps neighbouring texts apart, so a caller can search for a whole
        // word.
        out += " " + node->getValue();
        if (node->type == ANT_OBJECT)
        {
            auto* object = static_cast<const PUObjectAbstractNode*>(node);
            // getValue gives only the class keyword of an object, so its name is added separately.
            out += " " + object->name;
            collectTexts(object->values, out);
            collectTexts(object->children, out);
        }
        else if (node->type == ANT_PROPERTY)
            collectTexts(static_cast<const PUPropertyAbstractNode*>(node)->values, out);
    }
}

// Every node below `nodes` has its parent set to the node holding it.
void expectParentsWithin(const PUAbstractNodeList& nodes, const PUAbstractNode* parent)
{
    for (const PUAbstractNode* node : nodes)
    {
        EXPECT_EQ(node->parent, parent);
        if (node->type == ANT_OBJECT)
        {
            expectParentsWithin(static_cast<const PUObjectAbstractNode*>(node)->values, node);
            expectParentsWithin(static_cast<const PUObjectAbstractNode*>(node)->children, node);
        }
        else if (node->type == ANT_PROPERTY)
            expectParentsWithin(static_cast<const PUPropertyAbstractNode*>(node)->values, node);
    }
}

TEST(PUScriptCompiler, CompilesEachFileOnce)
{
    CompiledScript script("rate 10\n");
    ASSERT_NE(script.nodes, nullptr);
    // Starts as the opposite of the expected result, so a compile that left the flag alone would
    // fail the test.
    bool isFirstCompile = true;
    EXPECT_EQ(script.compiler.compile(script.path, isFirstCompile), script.nodes);
    EXPECT_FALSE(isFirstCompile);

    // The cache keys the name as given: the file is not read again even when it changed.
    std::ofstream(script.path) << "other 1\n";
    ASSERT_EQ(script.compiler.compile(script.path, isFirstCompile), script.nodes);
    // An equal pointer alone would not show that the list kept its content, so a name from the
    // first text is read too.
    EXPECT_EQ(script.property(0)->name, "rate");
}

TEST(PUScriptCompiler, FileWithoutStatementsGivesNullAndIsReadAgain)
{
    for (const char* text : {"", "// nothing\n/* at all */\n", "\n\n"})
    {
        CompiledScript script(text);
        EXPECT_EQ(script.nodes, nullptr) << text;
        std::ofstream(script.path) << "rate 10\n";
        bool isFirstCompile = false;
        // A null result is not remembered, so the same path is read anew once it holds a
        // statement.
        EXPECT_NE(script.compiler.compile(script.path, isFirstCompile), nullptr) << text;
        EXPECT_TRUE(isFirstCompile);
    }
    CompiledScript missing("");
    bool isFirstCompile = false;
    EXPECT_EQ(missing.compiler.compile(missing.path + ".missing", isFirstCompile), nullptr);
    EXPECT_TRUE(isFirstCompile);
}

TEST(PUScriptCompiler, BuildsObjectsPropertiesAndAtoms)
{
    CompiledScript script("emitter \"quoted\" {\n}\n"
                          "emitter Box n : b {\nrate $v\n}\n"
                          "lonely\n"
                          "set $v 12\n"
                          "import * x \"f.pu\"\n");
    ASSERT_NE(script.nodes, nullptr);
    ASSERT_EQ(script.nodes->size(), 5u);

    PUObjectAbstractNode* quoted = script.object(0);
    EXPECT_EQ(quoted->type, ANT_OBJECT);
    EXPECT_EQ(quoted->cls, "emitter");
    // A quoted word after the class does not become the name; it stays among the values.
    EXPECT_EQ(quoted->name, "");
    ASSERT_EQ(quoted->values.size(), 1u);
    EXPECT_EQ(quoted->values.front()->getValue(), "quoted");

    PUObjectAbstractNode* box = script.object(1);
    EXPECT_EQ(box->getValue(), "emitter");
    EXPECT_EQ(box->name, "Box");
    EXPECT_EQ(box->line, 3u);
    // Of the header part "n : b" only n and the colon become values.
    ASSERT_EQ(box->values.size(), 2u);
    EXPECT_EQ(nodeAt(box->values, 0)->getValue(), "n");
    EXPECT_EQ(nodeAt(box->values, 1)->getValue(), ":");
    ASSERT_EQ(box->children.size(), 1u);
    auto* rate = static_cast<PUPropertyAbstractNode*>(box->children.front());
    EXPECT_EQ(rate->type, ANT_PROPERTY);
    EXPECT_EQ(rate->line, 4u);
    ASSERT_EQ(rate->values.size(), 1u);
    EXPECT_EQ(rate->values.front()->type, ANT_ATOM);
    EXPECT_EQ(rate->values.front()->getValue(), "$v");
    std::string texts;
    collectTexts(*script.nodes, texts);
    // The spaces make b match only as a whole word, so Box does not count, and the one added at
    // the end covers a b in last place.
    EXPECT_EQ((texts + " ").find(" b "), std::string::npos) << texts;

    EXPECT_EQ(script.at(2)->type, ANT_ATOM);
    EXPECT_EQ(script.at(2)->getValue(), "lonely");
    // Variables and imports are kept as plain properties.
    EXPECT_EQ(script.property(3)->name, "set");
    EXPECT_EQ(nodeAt(script.property(3)->values, 0)->getValue(), "$v");
    EXPECT_EQ(script.property(4)->name, "import");
    // The source has index 1 because the word x takes no place; only the star comes before it.
    EXPECT_EQ(nodeAt(script.property(4)->values, 1)->getValue(), "f.pu");
    expectParentsWithin(*script.nodes, nullptr);
}

TEST(PUScriptCompiler, CloneCopiesTheWholeSubtree)
{
    CompiledScript script(test::PARTICLE_SCRIPT_SAMPLE);
    ASSERT_NE(script.nodes, nullptr);
    PUObjectAbstractNode* system = nullptr;
    for (PUAbstractNode* node : *script.nodes)
    {
        if (node->getValue() == "system")
            system = static_cast<PUObjectAbstractNode*>(node);
    }
    ASSERT_NE(system, nullptr);
    PUObjectAbstractNode* technique = static_cast<PUObjectAbstractNode*>(system->children.front());

    PUAbstractNode* copy = technique->clone();
    // The copy itself points at the original's parent, while its children must point at the copy
    // and not at technique.
    EXPECT_EQ(copy->parent, system);
    std::string original, copied;
    collectTexts({technique}, original);
    collectTexts({copy}, copied);
    EXPECT_EQ(copied, original);
    // Two walks that both missed the deeper nodes would also compare equal, so a text known to be
    // in the sample must turn up.
    EXPECT_NE(original.find("control_point"), std::string::npos);
    expectParentsWithin(static_cast<PUObjectAbstractNode*>(copy)->children, copy);
    delete copy;
}

} // namespace
} // namespace kite
