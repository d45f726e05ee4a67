#include "tests/scripting/lua-bindings/manual/LuaStackFixture.h"

#include "kite/platform/FileUtils.h"
#include "kite/scripting/lua-bindings/manual/CompiledChunkCore.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_node_touch_manual.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/scripting/lua-bindings/manual/CorePreloads.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using kite::ScriptFileStatus;
using kite::test::LogRecorder;
using kite::test::writeFile;

const std::string kFixtures = KITE_SCRIPT_FIXTURES_BUILD;
const std::string kSign = KITE_SCRIPT_FIXTURE_SIGN;

std::string fixtureKey()
{
    std::ifstream in(KITE_SCRIPT_FIXTURES_SOURCE "/script.key", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Scripts are found through the file utilities' search paths: the build-time fixtures (source,
// compiled and encrypted) and a temporary folder for scripts made by the test.
class LuaStackFilesTest : public kite::test::LuaStackTest
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        ASSERT_FALSE(tmp.path().empty());
        kite::FileUtils::destroyInstance();
        kite::FileUtils::getInstance()->setSearchPaths(
            {kFixtures + "/scripts", kFixtures + "/encrypted", tmp.path()});
    }
    void TearDown() override
    {
        kite::FileUtils::destroyInstance();
        LuaStackTest::TearDown();
    }

    void setFixtureKey()
    {
        const std::string key = fixtureKey();
        stack->setXXTEAKeyAndSign(key.data(), int(key.size()), kSign.data(), int(kSign.size()));
    }

    void write(const std::string& name, const std::string& contents)
    {
        writeFile(tmp.path() + name, contents);
    }

    void setPackagePath(const std::string& path)
    {
        lua_getglobal(L, "package");
        lua_pushstring(L, path.c_str());
        lua_setfield(L, -2, "path");
        lua_pop(L, 1);
    }

    // The value require gives for the module, as text; the error text when require fails.
    std::string require(const std::string& module)
    {
        lua_getglobal(L, "require");
        lua_pushstring(L, module.c_str());
        const bool failed = lua_pcall(L, 1, 1, 0) != 0;
        std::string result =
            (failed ? "error: " : "") + std::string(luaL_optstring(L, -1, "(not a string)"));
        lua_settop(L, 0);
        return result;
    }

    kite::test::TempFolder tmp;
};

TEST_F(LuaStackFilesTest, ExecuteScriptFilePrefersSourceAndRunsChunksAndEncryptedScripts)
{
    setFixtureKey();
    const struct
    {
        const char* name;
        int result;
        const char* ran;
    } cases[] = {
        {"app/main.luac", 11, "app.main source"}, // both present: ".lua" wins
        {"app/main", 11, "app.main source"},
        {"app/main.luac.old", 11, "app.main source"}, // cut at the last ".luac"
        {"chunkonly", 33, "chunkonly compiled"}, // only a compiled chunk
        {"chunkonly.lua", 33, "chunkonly compiled"},
        {"sealed.luac", 44, "sealed compiled"}, // a compiled chunk, encrypted
    };
    for (const auto& c : cases)
    {
        run("ran = nil");
        ScriptFileStatus status = ScriptFileStatus::NOT_FOUND;
        EXPECT_EQ(stack->executeScriptFile(c.name, &status), c.result) << c.name;
        EXPECT_EQ(status, ScriptFileStatus::OK) << c.name;
        EXPECT_EQ(globalString("ran"), c.ran) << c.name;
        EXPECT_EQ(lua_gettop(L), 0) << c.name;
    }

    run("function __G__TRACKBACK__() end");
    ScriptFileStatus status = ScriptFileStatus::NOT_FOUND;
    EXPECT_EQ(stack->executeScriptFile("hello.luac", &status),
              0); // encrypted source returning a string
    EXPECT_EQ(status, ScriptFileStatus::OK);
}

TEST_F(LuaStackFilesTest, ExecuteScriptFileTellsMissingBrokenAndFailingScriptsApart)
{
    write("broken.lua", "return = 1");
    write("throws.lua", "error('thrown on purpose')");
    write("empty.lua", "");
    write("bare", "return 9");
    write("corrupt.luac", kSign + std::string(12, '\x5a'));
    write("signonly.luac", kSign);
    run("function __G__TRACKBACK__(message) caught = message end");

    const struct
    {
        const char* name;
        bool withKey;
        ScriptFileStatus status;
        int result;
    } cases[] = {
        {"missing", false, ScriptFileStatus::NOT_FOUND, 0},
        {"empty", false, ScriptFileStatus::NOT_FOUND, 0},
        {"bare", false, ScriptFileStatus::OK, 9}, // neither bare.lua nor bare.luac: the file itself
        {"broken", false, ScriptFileStatus::LOAD_FAILED, 0},
        {"throws", false, ScriptFileStatus::RUN_FAILED, 0},
        {"sealed", false, ScriptFileStatus::LOAD_FAILED, 0}, // no key: loaded as it is, not Lua
        {"corrupt", true, ScriptFileStatus::LOAD_FAILED, 0},
        {"signonly", true, ScriptFileStatus::LOAD_FAILED, 0},
    };
    for (const auto& c : cases)
    {
        if (c.withKey)
            setFixtureKey();
        else
            stack->cleanupXXTEAKeyAndSign();
        ScriptFileStatus status = ScriptFileStatus::OK;
        EXPECT_EQ(stack->executeScriptFile(c.name, &status), c.result) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
        stack->clean();
    }
    EXPECT_NE(globalString("caught").find("thrown on purpose"), std::string::npos);

    LogRecorder log;
    setFixtureKey();
    stack->executeScriptFile("corrupt");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[LUA ERROR] cannot decipher the encrypted chunk corrupt.luac");

    // A syntax error is logged with its place: the file's path inside its search path.
    log.lines.clear();
    stack->executeScriptFile("broken");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("[LUA ERROR] broken.lua:1: unexpected symbol", 0), 0u)
        << log.lines[0];
}

// Each Lua core reads only its own compiler's chunks; the other's are refused with one line that
// names both compilers, rather than the core's own words about a damaged header.
TEST_F(LuaStackFilesTest, AChunkOfTheOtherLuaCoreIsRefusedWithOneLineNamingBothCompilers)
{
    const struct
    {
        const char* name;
        const char* compiler;
    } cases[] = {{"cores/reference.luac", "luac5.1"}, {"cores/luajit.luac", "luajit -b"}};
    const std::string own = kite::CompiledChunkCore::ownCompiler();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        run("ran = nil");
        LogRecorder log;
        ScriptFileStatus status = ScriptFileStatus::NOT_FOUND;
        const int result = stack->executeScriptFile(c.name, &status);
        if (own == c.compiler)
        {
            EXPECT_EQ(result, 33);
            EXPECT_EQ(status, ScriptFileStatus::OK);
            EXPECT_EQ(globalString("ran"), "chunkonly compiled");
            EXPECT_TRUE(log.lines.empty());
            continue;
        }
        EXPECT_EQ(status, ScriptFileStatus::LOAD_FAILED);
        EXPECT_TRUE(globalIsNil("ran"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "[LUA ERROR] " + std::string(c.name) + ": a chunk compiled by "
                                    + c.compiler
                                    + ", which this player cannot read: compile it with " + own);
        stack->clean();
    }
}

// With no "__G__TRACKBACK__", the log has the message and the calls that led to it, named after
// the script's path inside its search path; long stacks keep both ends.
TEST_F(LuaStackFilesTest, AnErrorWithoutAHandlerIsLoggedWithWhereItCameFrom)
{
    write("game/out/main.lua", "local function inner()\n"
                               "    error('boom')\n"
                               "end\n"
                               "local function outer()\n"
                               "    inner()\n"
                               "end\n"
                               "outer()\n");
    write("game/out/deep.lua", "local function down(n)\n"
                               "    if n == 0 then error('deep') end\n"
                               "    down(n - 1)\n"
                               "end\n"
                               "down(40)\n");
    LogRecorder log;
    stack->executeScriptFile("game/out/main.lua");
    stack->executeScriptFile("game/out/deep.lua");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "[LUA ERROR] game/out/main.lua:2: boom\n"
                            "stack traceback:\n"
                            "\tgame/out/main.lua:2: in function 'inner'\n"
                            "\tgame/out/main.lua:5: in function 'outer'\n"
                            "\tgame/out/main.lua:7: in main chunk");

    const std::string& deep = log.lines[1];
    EXPECT_EQ(deep.rfind("[LUA ERROR] game/out/deep.lua:2: deep\nstack traceback:\n"
                         "\tgame/out/deep.lua:2: in function 'down'\n",
                         0),
              0u)
        << deep;
    EXPECT_NE(deep.find("\n\t...\n"), std::string::npos) << deep;
    EXPECT_EQ(std::count(deep.begin(), deep.end(), '\t'), 12 + 1 + 10) << deep;
    EXPECT_EQ(deep.substr(deep.rfind('\t')), "\tgame/out/deep.lua:5: in main chunk");
}

TEST_F(LuaStackFilesTest, RequirePrefersCompiledChunks)
{
    setPackagePath(kFixtures + "/scripts/?.lua");
    EXPECT_EQ(require("app.main"), "22");
    EXPECT_EQ(globalString("ran"), "app.main compiled");
    EXPECT_EQ(require("app.main.lua"), "22"); // the extension is cut first
    EXPECT_EQ(require("chunkonly.luac"), "33");

    EXPECT_EQ(require("sealed").rfind("error: ", 0), 0u); // no key yet: not Lua
    setFixtureKey();
    EXPECT_EQ(require("sealed"), "44");
}

TEST_F(LuaStackFilesTest, RequireWalksThePackagePathEntries)
{
    const std::string whereAmI = "return debug.getinfo(1, 'S').source";
    write("mods/where.lua", whereAmI);
    write("mods/there.lua", whereAmI);
    write("one/dup.lua", "return 'one'");
    write("two/dup.lua", "return 'two'");
    write("two/only.lua", "return 'two only'");
    write("barename.lua", whereAmI);
    write("pre_fixed.lua", whereAmI);
    write("mods/broken.lua", "return = 1");

    // "./" is dropped and the name resolved through the search paths; the chunk is named after
    // the candidate as built, as a file ("@").
    setPackagePath("./mods/?.lua");
    EXPECT_EQ(require("where"), "@mods/where.lua");
    const std::string failure = require("broken");
    EXPECT_NE(failure.find("mods/broken.lua:1:"), std::string::npos) << failure;

    setPackagePath("one/?.lua;two/?.lua");
    EXPECT_EQ(require("dup"), "one"); // an earlier entry hides a later one
    EXPECT_EQ(require("only"), "two only");

    // An empty entry leaves the bare name; an entry without "?.lua" is a prefix as a whole.
    setPackagePath("nowhere/?.lua;;");
    EXPECT_EQ(require("barename"), "@barename.lua");
    setPackagePath("pre_");
    EXPECT_EQ(require("fixed"), "@pre_fixed.lua");
    // An absolute entry inside a search path names the module from there.
    setPackagePath(tmp.path() + "mods/?.lua");
    EXPECT_EQ(require("there"), "@mods/there.lua");

    setPackagePath("nowhere/?.lua");
    EXPECT_NE(require("absent").find("module 'absent' not found"), std::string::npos);
}

class LuaStackZipTest : public LuaStackFilesTest
{
protected:
    void SetUp() override
    {
        LuaStackFilesTest::SetUp();
        // What the launch hook registers in the game.
        kite::register_kite_node_touch_manual(L);
    }

    std::string loadZip(const std::string& arguments)
    {
        run("results = {kt.LuaLoadChunksFromZIP(" + arguments
            + ")}; count = select('#', unpack(results));"
              " result = count .. ':' .. tostring(results[1])");
        return globalString("result");
    }

    // The modules the archives preloaded: the core's own are left out.
    std::string preloaded()
    {
        kite::test::setCorePreloads(L, "corePreloads");
        run("names = {}; for name in pairs(package.preload) do"
            " if not corePreloads[name] then names[#names + 1] = name end end;"
            " table.sort(names); names = table.concat(names, ',')");
        return globalString("names");
    }
};

TEST_F(LuaStackZipTest, PreloadsEveryChunkThatLoads)
{
    LogRecorder log;
    EXPECT_EQ(loadZip("'" + kFixtures + "/chunks.zip'"), "1:true");
    EXPECT_EQ(preloaded(), "zipped.first,zipped.third"); // the second has a syntax error
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("[LUA ERROR] [string \"zipped.second\"]", 0), 0u) << log.lines[0];
    EXPECT_EQ(require("zipped.first"), "first");
    EXPECT_EQ(require("zipped.third"), "third");
}

TEST_F(LuaStackZipTest, PreloadsAnEncryptedArchive)
{
    setFixtureKey();
    EXPECT_EQ(loadZip("'" + kFixtures + "/chunks-encrypted.zip'"), "1:true");
    EXPECT_EQ(require("zipped.first"), "first");
}

TEST_F(LuaStackZipTest, ReportsArchivesItCannotUse)
{
    EXPECT_EQ(loadZip(""), "0:nil");
    {
        // Each archive that cannot be used is told once, by its name.
        LogRecorder log;
        EXPECT_EQ(loadZip("'missing.zip'"), "1:false");
        write("notazip.zip", "just some text");
        EXPECT_EQ(loadZip("'notazip.zip'"), "1:false");
        write("empty.zip", "");
        EXPECT_EQ(loadZip("'empty.zip'"), "1:false");
        EXPECT_EQ(log.lines,
                  (std::vector<std::string>{
                      "[LUA ERROR] cannot read the zip archive missing.zip: no such file",
                      "[LUA ERROR] notazip.zip is not a zip archive",
                      "[LUA ERROR] cannot read the zip archive empty.zip: it is empty"}));
    }

    // Without the key the encrypted archive is no zip; with a wrong key it does not decipher.
    EXPECT_EQ(loadZip("'" + kFixtures + "/chunks-encrypted.zip'"), "1:false");
    LogRecorder log;
    stack->setXXTEAKeyAndSign("wrong key", 9, kSign.data(), int(kSign.size()));
    EXPECT_EQ(loadZip("'" + kFixtures + "/chunks-encrypted.zip'"), "1:false");
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"[LUA ERROR] cannot decipher the encrypted zip archive "
                                       + kFixtures + "/chunks-encrypted.zip"});
    EXPECT_EQ(preloaded(), "");
}

} // namespace
