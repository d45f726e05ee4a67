// tools/library-seams, run on a small tree of its own: each outside library's headers may be
// included by its adapter's files alone.
#include "tests/platform/FileUtilsFixture.h"
#include "tests/tools/SourceCheckRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kite {
namespace {

// Holds a tree with the permitted includes in place, so that a test has to add only the file it is
// about.
class LibrarySeamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each adapter, the physics one over several files, and the physics benchmarks' floor,
        // which drives the library alone.
        write("kite/platform/CurlAdapter.cpp", "#include <curl/curl.h>\n");
        // One adapter may include several headers of its library.
        write("kite/audio/OpenALAdapter.cpp", "#include <AL/al.h>\n#include <AL/alc.h>\n");
        write("kite/network/LwsAdapter.cpp", "#include <libwebsockets.h>\n");
        write("kite/physics/ChipmunkAdapter.cpp", "#include <chipmunk/chipmunk_private.h>\n");
        write("kite/physics/ChipmunkAdapterContacts.cpp", "#include <chipmunk/chipmunk.h>\n");
        // A header can belong to a seam as well as a source file can, so permission goes by file
        // and not by extension.
        write("kite/physics/ChipmunkInternals.h", "#include <chipmunk/chipmunk_structs.h>\n");
        // This file lies outside kite/ and is plain C, and may still include the physics library.
        write("bench/PhysicsFloor.c", "#include <chipmunk/chipmunk.h>\n");
        // The engine's own adapter headers are no library's.
        write("kite/physics/PhysicsWorld.cpp", "#include \"kite/physics/ChipmunkAdapter.h\"\n");
    }

    // The path is relative to the root and is joined to it as it stands, so it must not start with
    // a slash of its own.
    void write(const std::string& path, const std::string& text)
    {
        test::writeFile(root.path() + path, text);
    }

    test::TempFolder root;
};

// Expects silence as well as status 0, so a warning about a permitted include would fail the test
// too.
TEST_F(LibrarySeamsTest, PassesWhenOnlyTheAdaptersIncludeTheirLibraries)
{
    const test::SourceCheckRun run = test::runSourceCheck("library-seams", root.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST_F(LibrarySeamsTest, FailsOnEachIncludeOutsideItsSeam)
{
    // The cases vary the spelling as well as the place: angle brackets, quotes, and blanks before
    // and after the hash sign. PhysicsBody.h and SimpleAudioEngine.cpp lie in the same folders as
    // adapters, which shows that the folder alone gives no permission.
    const struct
    {
        const char* path;
        const char* text;
        // The library is named by the prefix of its include path, not by the full header name, so
        // chipmunk_private.h and cpBody.h are reported alike.
        const char* reported;
    } cases[] = {
        {"kite/scene/Node.cpp", "int a;\n#include <chipmunk/chipmunk_private.h>\n",
         "kite/scene/Node.cpp:2: includes <chipmunk...> outside its seam"},
        {"tests/physics/BodyTest.cpp", "#include \"chipmunk/chipmunk.h\"\n",
         "tests/physics/BodyTest.cpp:1: includes <chipmunk...> outside its seam"},
        {"kite/physics/PhysicsBody.h", "  #  include <chipmunk/cpBody.h>\n",
         "kite/physics/PhysicsBody.h:1: includes <chipmunk...> outside its seam"},
        {"app/Player.cpp", "#include <curl/curl.h>\n",
         "app/Player.cpp:1: includes <curl/...> outside its seam"},
        {"kite/audio/SimpleAudioEngine.cpp", "#include <AL/al.h>\n",
         "kite/audio/SimpleAudioEngine.cpp:1: includes <AL/...> outside its seam"},
        {"kite/network/WebSocket.cpp", "#include <libwebsockets.h>\n",
         "kite/network/WebSocket.cpp:1: includes <libwebsockets...> outside its seam"},
    };
    for (const auto& c : cases)
    {
        // Names the case's path in each failure inside this loop pass.
        SCOPED_TRACE(c.path);
        write(c.path, c.text);
        const test::SourceCheckRun run = test::runSourceCheck("library-seams", root.path());
        EXPECT_EQ(run.status, 1) << run.output;
        // Looks for the message within the output, since the tool may print other lines around it.
        EXPECT_TRUE(run.said(c.reported)) << run.output;
        // A file left behind would keep the status at 1, and the next case could then pass that
        // check without its own include being noticed.
        std::remove((root.path() + c.path).c_str());
    }
}

} // namespace
} // namespace kite
