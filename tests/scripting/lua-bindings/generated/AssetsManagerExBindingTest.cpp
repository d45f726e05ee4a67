/*
 * Drives kt.AssetsManagerEx from Lua together with its manifest, events and listeners. SetUp
 * writes a small project manifest, from which the scripts create a manager in the global m.
 * Calling m:update() sends an event through the dispatcher global to Lua listeners, which record
 * what they read from it with note. The tests then check how long handles and callback functions
 * stay valid once the manager, the event or the last listener has gone.
 */
#include "kite/platform/FileUtils.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_extension.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/TemporaryPath.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace kite {
namespace {

// The hot updater's script classes through the real Lua engine. The manager reads a built-in
// manifest with two search paths and no remote URLs, so every update fails at once with event 1.
class AssetsManagerExBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        folder = test::temporaryPath("assets-manager-binding") + "/";
        // The folder must exist before the next statement, because an ofstream does not create
        // missing folders.
        std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a manager reads it.
        std::ofstream(folder + "project.manifest")
            << R"({"version": "1.0", "packageUrl": "http://127.0.0.1:1/", "searchPaths": ["res"]})";
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
        register_extension_module(L);
        run("folder = '" + folder + "'");
    }

    void TearDown() override
    {
        // Listeners go before m, and the collection runs before the search paths are restored and
        // the base fixture is torn down.
        run("dispatcher:removeAllEventListeners() m = nil collectgarbage()");
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        ManualBindingTest::TearDown();
    }

    std::string folder;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(AssetsManagerExBindingTest, ScriptsDriveTheManagerAndReadItsEvents)
{
    // The cases run in order and share the global m set by the first one. The storage path gains a
    // closing slash, and the manifest's file address is empty, so nothing stands before the '|'.
    expectResults({
        {"m = kt.AssetsManagerEx:create(folder .. 'project.manifest', folder .. 's') return "
         "m:getState()",
         "0"},
        {"return m:getStoragePath() == folder .. 's/'", "true"},
        {"local l = m:getLocalManifest() return tolua.type(l) .. ' ' .. l:getVersion() .. ' ' .. "
         "l:getPackageUrl() .. ' ' .. tostring(l:isLoaded()) .. ' ' .. l:getManifestFileUrl() .. "
         "'|'",
         "kt.Manifest 1.0 http://127.0.0.1:1/ true |"},
        // The built-in manifest's folder, then its one entry under it.
        {"local p = m:getLocalManifest():getSearchPaths() return #p .. ' ' .. tostring(p[1] == "
         "folder) .. ' ' .. "
         "tostring(p[2] == folder .. 'res/')",
         "2 true true"},
        {"return tostring(m:getRemoteManifest():isLoaded())", "false"},
    });
    // The event is stored in kept so that it can be tried again after its dispatch. The clone is
    // registered beside its original, so a single update should call the function twice.
    run(R"(
        heard = {}
        listener = kt.EventListenerAssetsManagerEx:create(m, function(event)
            kept = event
            note(event:getEventCode(), event:getAssetId() .. '|', event:getMessage() .. '|',
                 event:getCURLECode(), event:getCURLMCode(), event:getPercent(), event:getPercentByFile(),
                 tostring(rawequal(event:getAssetsManagerEx(), m)))
        end)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
        copy = listener:clone()
        dispatcher:addEventListenerWithFixedPriority(copy, 2)
        m:update()
    )");
    // No frames are stepped first, so the event has to arrive within m:update() itself. Each line
    // holds code 1, an empty asset id and message before their bars, four zeros, and true because
    // the event returns the very user data held in m.
    EXPECT_EQ(notes(), "1 | | 0 0 0 0 true\n1 | | 0 0 0 0 true");
    EXPECT_EQ(eval("return m:getState()"), "0");
    // The doubled backslash makes the expected text end in a backslash and the letter n, not in a
    // newline.
    expectShownErrors({
        {"kt.EventListenerAssetsManagerEx:create(m)",
         "create has wrong number of arguments: 1, was expecting 2 \\n"},
    });
    // The script still holds kept, but the event behind it was valid only during its dispatch, so
    // the call is refused.
    expectErrorsAfterPosition({
        {"kt.AssetsManagerEx:create('a')",
         "kt.AssetsManagerEx:create has wrong number of arguments: 1, was expecting 2\n "},
        {"kept:getMessage()",
         "invalid 'self' in function 'lua_kite_extension_EventAssetsManagerEx_getMessage'"},
    });
    // A manifest handle outlives nothing: once its manager is gone it is refused.
    run("manifest = m:getLocalManifest() dispatcher:removeAllEventListeners() listener = nil copy "
        "= nil "
        "m = nil collectgarbage()");
    stepFrames(2);
    // The global manifest is still set, so this error comes from the object behind the handle
    // having gone, not from a nil global.
    EXPECT_EQ(errorAfterPosition("manifest:getVersion()"),
              "invalid 'self' in function 'lua_kite_extension_Manifest_getVersion'");
}

TEST_F(AssetsManagerExBindingTest, AListenersFunctionIsReleasedWithItsLastCopy)
{
    // After this chunk captured is reachable only through the listener's function, and watch
    // refers to it weakly. Dropping listener leaves the registered clone as the one that must keep
    // the function alive.
    run(R"(
        m = kt.AssetsManagerEx:create(folder .. 'project.manifest', folder .. 's')
        m:retain()
        watch = setmetatable({}, {__mode = 'v'})
        local captured = {}
        watch[1] = captured
        listener = kt.EventListenerAssetsManagerEx:create(m, function() note(captured ~= nil) end)
        copy = listener:clone()
        dispatcher:addEventListenerWithFixedPriority(copy, 1)
        listener = nil
    )");
    stepFrames(2);
    run("collectgarbage() m:update()");
    // The note proves that the function still runs with its captured table after the original
    // listener was dropped and a collection ran.
    EXPECT_EQ(notes(), "true");
    // Both holders of the clone have to go, the dispatcher's registration and the Lua global,
    // before the function can be collected.
    run("dispatcher:removeEventListener(copy) copy = nil");
    stepFrames(2);
    run("collectgarbage() collectgarbage()");
    EXPECT_EQ(eval("return tostring(watch[1] == nil)"), "true");
    // Pairs with the m:retain() at the start of the test.
    run("m:release()");
}

TEST_F(AssetsManagerExBindingTest, TheModuleRegistersTheClassesWithTheirBases)
{
    EXPECT_EQ(luaTypeByTypeidName["N4kite9extension15AssetsManagerExE"], "kt.AssetsManagerEx");
    // An inherited method is the same function value as its base's, so equality shows which base a
    // class was registered with. The rawget case instead requires create to be stored in the
    // listener class itself.
    expectResults({
        {"return getmetatable(kt.AssetsManagerEx).__index == kt.Ref or "
         "tostring(kt.AssetsManagerEx.retain == kt.Ref.retain)",
         "true"},
        {"return tostring(kt.EventAssetsManagerEx.getEventName == kt.EventCustom.getEventName)",
         "true"},
        {"return tostring(kt.EventListenerAssetsManagerEx.setEnabled == "
         "kt.EventListener.setEnabled)",
         "true"},
        {"return tostring(kt.Manifest.retain == kt.Ref.retain)", "true"},
        {"return type(rawget(kt.EventListenerAssetsManagerEx, 'create'))", "function"},
    });
}

} // namespace
} // namespace kite
