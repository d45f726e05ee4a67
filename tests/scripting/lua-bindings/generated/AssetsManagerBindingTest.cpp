/*
 * Runs Lua snippets against the kt.AssetsManager binding and compares their results, error texts
 * and recorded notes with fixed strings. SetUp writes a version file and a zip into a temporary
 * folder, serves them through a local server and hands both addresses and a storage path to Lua as
 * globals. The delegate test then takes one manager, kept in the global am, through a failed, a
 * successful and a repeated update. Its Lua callbacks record what they hear with note, and the C++
 * side steps frames until the awaited text turns up.
 */
#include "kite/platform/FileUtils.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "tests/network/NetworkTestFiles.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TemporaryPath.h"

#include <filesystem>
#include <string>

namespace kite {
namespace {

namespace fs = std::filesystem;

// The single-package manager's script class and its Lua delegate through the real Lua engine,
// against a server holding a version file and a package.
class AssetsManagerBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        folder = test::temporaryPath("package-manager-binding") + "/";
        // Clears whatever the path already holds, storage folder included, so an installed version
        // left there cannot change what the update does.
        fs::remove_all(folder);
        test::putFile(folder + "served/version.txt", "7.0");
        test::makeZip(folder + "served/package.zip", {{"hello.txt", "hello"}});
        server.start("", folder + "served");
        // The FileUtils instance is shared between tests, so its paths are saved before a script
        // can create a manager, and TearDown puts them back.
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
        register_extension_module(L);
        // The values are pasted into Lua source between single quotes, so none of them may contain
        // a quote or a backslash.
        run("package = '" + server.url("/files/package.zip") + "' version = '"
            + server.url("/files/version.txt") + "' storage = '" + folder + "storage'");
    }

    void TearDown() override
    {
        // A test that leaves am set must also define busy, because this expression calls it
        // whenever am is not nil.
        EXPECT_TRUE(test::stepFramesUntil(
            [this] { return eval("return tostring(am == nil or not busy())") == "true"; }));
        // The release pairs with the am:retain() in the delegate test. Tests that never set am
        // skip it.
        run("if am then am:release() end am = nil collectgarbage()");
        stepFrames(2);
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        ManualBindingTest::TearDown();
    }

    bool waitForNote(const std::string& text)
    {
        // Compares whole notes, so 'error 1' does not match 'error 12'. A note recorded earlier
        // also counts, so each wait needs a text that has not been noted yet.
        return test::stepFramesUntil([&] {
            return eval("for _, n in ipairs(notes) do if n == '" + text
                        + "' then return 'y' end end return 'n'")
                   == "y";
        });
    }

    std::string folder;
    test::LocalServer server;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(AssetsManagerBindingTest, NewAndCreateTakeTheirArguments)
{
    // The constructor takes zero, two or three arguments. Numbers become strings, and a storage
    // path that is set gains a closing slash: new(1, 2, 3) gives '1', '2' and '3/', hence "123/".
    // A path left out stays empty, as in "a|b|".
    expectResults({
        {"local m = kt.AssetsManager:new() return m:getPackageUrl() .. '|' .. "
         "m:getVersionFileUrl() .. '|' .. "
         "m:getStoragePath() .. '|' .. m:getConnectionTimeout()",
         "|||0"},
        {"local m = kt.AssetsManager:new('a', 'b') return m:getPackageUrl() .. '|' .. "
         "m:getVersionFileUrl() .. '|' .. "
         "m:getStoragePath()",
         "a|b|"},
        {"local m = kt.AssetsManager:new(1, 2, 3) return m:getPackageUrl() .. "
         "m:getVersionFileUrl() .. "
         "m:getStoragePath()",
         "123/"},
        {"local m = kt.AssetsManager:new() "
         "m:setStoragePath('x'):setPackageUrl('p.zip'):setConnectionTimeout(4) "
         "return m:getStoragePath() .. m:getPackageUrl() .. m:getConnectionTimeout()",
         "x/p.zip4"},
        {"return tolua.type(kt.AssetsManager:create('a', 'b', 'c', nil, nil, nil))",
         "kt.AssetsManager"},
    });
    expectErrorsAfterPosition({
        {"kt.AssetsManager:create('a', 'b', 'c')",
         "kt.AssetsManager:create has wrong number of arguments: 3, was expecting 6\n "},
        {"kt.AssetsManager:new('a', 'b', 'c', 'd')",
         "kt.AssetsManager:AssetsManager has wrong number of arguments: 4, was expecting 0 \n"},
        {"kt.AssetsManager:new():setDelegate(print)",
         "kt.AssetsManager:setDelegate has wrong number of arguments: 1, was expecting 2\n"},
    });
}

TEST_F(AssetsManagerBindingTest, TheDelegateHearsEachKindOfNotice)
{
    // Without a delegate set, a failed check is told to nobody.
    run(R"(
        am = kt.AssetsManager:create(package, version .. '.missing', storage, nil, nil, nil)
        am:retain()
        am:deleteVersion()
        busy = function() return false end
        checked = am:checkUpdate()
    )");
    stepFrames(3);
    EXPECT_EQ(eval("return tostring(checked)"), "false");
    EXPECT_EQ(notes(), "");

    // f is replaced by g and let go; another user object leaves the delegate in place.
    run(R"(
        watch = setmetatable({}, {__mode = 'v'})
        local captured = {}
        watch[1] = captured
        am:setDelegate(function(p) note('f', captured ~= nil) end, 0)
        am:setDelegate(function(p) last = p end, 0)
        am:setDelegate(function(...) note('success', select('#', ...)) end, 1)
        am:setDelegate(function(...) note('error', ...) end, 2)
        am:setUserObject(kt.Node:create())
        collectgarbage() collectgarbage()
        am:update()
    )");
    stepFrames(2);
    // The local captured ended with the chunk above, leaving f's closure as its one strong holder.
    // Since watch holds its values weakly, watch[1] can turn nil only once the binding has let go
    // of f.
    run("collectgarbage() collectgarbage()");
    ASSERT_TRUE(waitForNote("error 1"));
    EXPECT_EQ(eval("return tostring(watch[1] == nil)"), "true");

    // The same manager recovers from the failed check once its version address is valid. The
    // success callback counts its arguments, so "success 0" means that it was called with none.
    run("am:setVersionFileUrl(version) am:update()");
    ASSERT_TRUE(waitForNote("success 0"));
    EXPECT_EQ(eval("return tostring(last) .. ' ' .. am:getVersion()"), "100 7.0");
    EXPECT_EQ(test::bytesOf(folder + "storage/hello.txt"), "hello");
    EXPECT_EQ(notes(), "error 1\nsuccess 0");

    // The installed version again: error 2.
    run("am:update()");
    ASSERT_TRUE(waitForNote("error 2"));
}

// Both pairs and rawget see only the class's own table, so methods inherited from kt.Node do not
// add to the count of 15.
TEST_F(AssetsManagerBindingTest, TheModuleRegistersTheClassWithItsBaseAndDelegate)
{
    // The key is the mangled type name, in which each part follows its length: 9 for extension, 13
    // for AssetsManager. A missing entry would read as an empty string and fail the comparison.
    EXPECT_EQ(luaTypeByTypeidName["N4kite9extension13AssetsManagerE"], "kt.AssetsManager");
    // The 14 generated names and the hand-written setDelegate.
    expectResults({
        {"local n = 0 for key, value in pairs(kt.AssetsManager) do "
         "  if type(value) == 'function' and not key:find('^__') and not key:find('^%.') then n = "
         "n + 1 end "
         "end return n",
         "15"},
        {"return tostring(kt.AssetsManager.addChild == kt.Node.addChild)", "true"},
        {"return type(rawget(kt.AssetsManager, 'setDelegate'))", "function"},
    });
}

} // namespace
} // namespace kite
