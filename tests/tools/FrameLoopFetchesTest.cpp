// tools/frame-loop-fetches, run on a small tree of its own: a frame-loop handle below the frame layer
// fails it, and so does a call up through the narrow interfaces that docs/internals.md does not list.
#include "tests/platform/FileUtilsFixture.h"
#include "tests/tools/SourceCheckRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kite {
namespace {

// The order of the lines matters: the cases below treat kite/runtime and kite/scene as below the
// frame layer, and kite/scripting as above it.
const char* const kLayers = "core runtime\nscene scene\nframe frame\nscripting scripting\n";
// Only Transition.cpp stands under the heading that lists callers. Mentioned.cpp is named after
// the next heading, so a check that read the whole document for file names would wrongly let it
// call up.
const char* const kDocs = "# Internals\n\n### Calls up to the frame loop\n\n"
                          "- the scene switch: `kite/scene/Transition.cpp`\n\n"
                          "## Next section\n\n`kite/scene/Mentioned.cpp` is not a caller.\n";
// Keeps the entry for Transition.cpp true. A listed file without such a call is a fault of its
// own, so the clean tree needs this text.
const char* const kListedCall = "void f() { _sceneSwitch->replaceScene(scene); }\n";

class FrameLoopFetchesTest : public ::testing::Test
{
protected:
    // Builds the smallest tree that passes. Each test gets a new fixture and so a new folder, and
    // adds its own files to this base.
    void SetUp() override
    {
        write("kite/layers.txt", kLayers);
        write("docs/internals.md", kDocs);
        write("kite/scene/Transition.cpp", kListedCall);
    }

    // The path is relative to the root and joined without a separator, so root.path() has to end
    // in one. Writing to a path that exists replaces the file, which the last fault case relies
    // on.
    void write(const std::string& path, const std::string& text)
    {
        test::writeFile(root.path() + path, text);
    }

    // The status is -1 if the tool could not be started or did not exit normally, so such a run
    // matches neither the 0 nor the 1 expected below.
    test::SourceCheckRun check() const
    {
        return test::runSourceCheck("frame-loop-fetches", root.path());
    }

    test::TempFolder root;
};

TEST_F(FrameLoopFetchesTest, PassesWhenOnlyListedFilesCallUp)
{
    // Above the frame layer anything goes.
    write("kite/scripting/Bindings.cpp", "void g() { _director->getRenderer(); frameLoop(); }\n");
    // The file just written does both things that fail further down, fetching through the director
    // and naming the frame loop, and passes because of its folder alone.
    const test::SourceCheckRun run = check();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST_F(FrameLoopFetchesTest, FailsOnEachFault)
{
    const struct
    {
        const char* fault;
        const char* path;
        const char* text;
        const char* reported;
    } cases[] = {
        {"a stored frame loop", "kite/scene/Sprite.cpp",
         "int a;\nvoid h() { _director->getRenderer(); }\n",
         "kite/scene/Sprite.cpp:2: reaches the frame loop"},
        {"a frame loop taken from the services", "kite/runtime/Clock.cpp",
         "auto* loop = services.frameLoop;\n", "kite/runtime/Clock.cpp:1: reaches the frame loop"},
        {"the old locator", "kite/scene/Old.cpp", "FrameLoop::current()->mainLoop();\n",
         "kite/scene/Old.cpp:1: reaches the frame loop"},
        {"a call up from a file not listed", "kite/scene/Mentioned.cpp",
         "GLView* view = _glViewHolder->getOpenGLView();\n",
         "kite/scene/Mentioned.cpp:1: calls up to the frame loop, and docs/internals.md does not "
         "list the file"},
        {"a listed file that no longer calls up", "kite/scene/Transition.cpp", "void f() {}\n",
         "docs/internals.md lists kite/scene/Transition.cpp under \"Calls up to the frame loop\", "
         "which no longer calls up"},
    };
    for (const auto& c : cases)
    {
        write(c.path, c.text);
        const test::SourceCheckRun run = check();
        // Expectations rather than assertions, so that the clean-up at the end of the loop still
        // runs after a failed case.
        EXPECT_EQ(run.status, 1) << c.fault << "\n" << run.output;
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << c.fault << "\n" << run.output;
        // Back to the clean tree for the next case.
        if (std::string(c.path) == "kite/scene/Transition.cpp")
            write(c.path, kListedCall);
        else
            std::remove((root.path() + c.path).c_str());
    }
    // Passing again shows that each case was undone, and that the failures came from the case
    // files and not from the base tree.
    EXPECT_EQ(check().status, 0);
}

} // namespace
} // namespace kite
