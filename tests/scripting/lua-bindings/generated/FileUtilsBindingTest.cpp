/*
 * Runs Lua chunks against kt.FileUtils and compares the text they return, or the error they raise,
 * with what is expected. The fixture lays out folders inside one temporary folder, recreates the
 * FileUtils singleton on them and leaves the Lua globals fu and writable for the chunks. Tests
 * write game files under root from C++ and read them by relative name, while scripts write by full
 * path under writable. The singleton and the game root are shared by the process, which is why
 * SetUp follows a fixed order and TearDown resets both.
 */
#include "kite/platform/linux/FileUtilsLinux.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

// kt.FileUtils over a game folder, a writable folder and a caches folder of a test's own. The game
// folder is the process's game root, as the player sets it.
class FileUtilsBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the view is attached to its director, and run() below needs its Lua
        // state.
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
        root = folder.path() + "game/";
        writable = folder.path() + "writable/";
        test::makeFoldersBefore(root);
        test::makeFoldersBefore(writable);
        // The old instance goes before the root changes, so the next getInstance() builds one with
        // the new root in place. The writable and caches paths are set on that new instance and
        // would be lost if the destroy came after them.
        FileUtils::destroyInstance();
        FileUtilsLinux::setGameResourceRootPath(root);
        FileUtils::getInstance()->setWritablePath(writable);
        FileUtils::getInstance()->setCachesPath(folder.path() + "caches/");
        // The path is pasted into a single-quoted Lua string, so it must hold no quote or
        // backslash.
        run("fu = kt.FileUtils:getInstance() writable = '" + writable + "'");
    }

    void TearDown() override
    {
        // The static root and the singleton outlive the fixture object. Without this reset a later
        // test could pick up an instance whose paths point into this test's folder.
        FileUtilsLinux::setGameResourceRootPath("");
        FileUtils::destroyInstance();
        ManualBindingTest::TearDown();
    }

    test::TempFolder folder;
    // Both strings are built from the folder's path and end in a slash, so tests append a relative
    // name directly.
    std::string root;
    std::string writable;
};

TEST_F(FileUtilsBindingTest, SearchPathsFollowTheCallsInOrder)
{
    // The rows share one instance. In the third, b/ and c/ are appended after the empty entry and
    // a/, added with true, goes to the front, which gives "a/,,b/,c/": the two commas in a row
    // enclose the empty entry.
    expectResults({
        {"return fu == kt.FileUtils:getInstance()", "true"},
        {"return tolua.type(fu)", "kt.FileUtils"},
        // The resource root, named by the empty entry, always stays on the list.
        {"fu:setSearchPaths({}) fu:addSearchPath('b/') fu:addSearchPath('c/') "
         "fu:addSearchPath('a/', "
         "true) return table.concat(fu:getSearchPaths(), ',')",
         "a/,,b/,c/"},
        {"return fu:addSearchResolutionsOrder('hd') == fu", "true"},
    });
}

TEST_F(FileUtilsBindingTest, WrongCallsRaiseTheirTexts)
{
    // The XML uses double quotes throughout because the next step wraps it in a single-quoted Lua
    // string.
    const std::string data = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>"
                             "<integer>3</integer></dict></plist>";
    run("data = '" + data + "'");
    // A message such as "1, was expecting 1" means that the count fitted and the type did not. The
    // last two rows give a length one past the end of the data and a negative one; both are
    // refused.
    expectErrors({
        {"fu:addSearchPath('a', true, 1)",
         "kt.FileUtils:addSearchPath has wrong number of arguments: 3, was expecting 1 \n"},
        {"fu:loadFilenameLookup({})",
         "invalid arguments in function 'lua_kite_FileUtils_loadFilenameLookupDictionaryFromFile'"},
        {"fu:getStringFromFile({})",
         "kt.FileUtils:getStringFromFile has wrong number of arguments: 1, was expecting 1\n"},
        {"kt.FileUtils:getInstance(1)",
         "kt.FileUtils:getInstance has wrong number of arguments: 1, was expecting 0\n "},
        {"fu:getValueMapFromData(data, #data + 1)",
         "invalid arguments in function 'lua_kite_FileUtils_getValueMapFromData'"},
        {"fu:getValueMapFromData(data, -1)",
         "invalid arguments in function 'lua_kite_FileUtils_getValueMapFromData'"},
    });
    // The exact length is accepted, so the refusals above come from the length and not from the
    // data.
    EXPECT_EQ(eval("return fu:getValueMapFromData(data, #data).k"), "3");
}

TEST_F(FileUtilsBindingTest, FilesAreReadWrittenAndMovedInTheTemporaryFolder)
{
    test::writeFile(root + "data/abc.txt", "abc");
    // The rows build on each other and must keep their order: box/ is created, the file one gets
    // five bytes, is renamed to two, measured as 5 and removed, and then the folder goes. A
    // missing file and a folder's name both read as nil.
    expectResults({
        {"return fu:getStringFromFile('data/abc.txt')", "abc"},
        {"return fu:getStringFromFile('data/missing.txt')", "nil"},
        {"return fu:getStringFromFile('data')", "nil"},
        {"return fu:isFileExist('data/abc.txt')", "true"},
        {"return fu:createDirectory(writable .. 'box/')", "true"},
        {"return fu:isDirectoryExist(writable .. 'box/')", "true"},
        {"local f = io.open(writable .. 'box/one', 'w') f:write('12345') f:close() "
         "return fu:renameFile(writable .. 'box/', 'one', 'two')",
         "true"},
        {"return fu:getFileSize(writable .. 'box/two')", "5"},
        {"return fu:removeFile(writable .. 'box/two')", "true"},
        {"return fu:removeDirectory(writable .. 'box/')", "true"},
        {"return fu:isDirectoryExist(writable .. 'box/')", "false"},
    });
}

TEST_F(FileUtilsBindingTest, ValueMapsRoundTripThroughPropertyLists)
{
    // In the result, 3 is the length of stars, x comes from the table nested in its third entry
    // and 10 is low 1 plus high 9. The boolean needs tostring() because table.concat takes strings
    // and numbers only.
    EXPECT_EQ(eval(R"(
        local saved = {name = 'kite', best = 42, ratio = 0.5, on = true,
                       stars = {1, 2, {deep = {'x'}}}, wind = {low = 1, high = 9}}
        assert(fu:writeToFile(saved, writable .. 'save.plist'))
        local back = fu:getValueMapFromFile(writable .. 'save.plist')
        return table.concat({back.name, back.best, back.ratio, tostring(back.on), #back.stars,
                             back.stars[3].deep[1], back.wind.low + back.wind.high}, ' ')
    )"),
              "kite 42 0.5 true 3 x 10");
    test::writeFile(root + "list.plist",
                    "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string>"
                    "<integer>2</integer></array></plist>");
    // The top element of this list is an array, so it is read as a vector: entries 1 and 2 join to
    // "a2".
    EXPECT_EQ(eval("local v = fu:getValueVectorFromFile('list.plist') return v[1] .. v[2]"), "a2");

    // A table that holds itself is refused before anything is written.
    EXPECT_EQ(errorOf("local t = {} t.me = t fu:writeToFile(t, writable .. 'loop.plist')"),
              "invalid arguments in function 'lua_kite_FileUtils_writeToFile'");
    EXPECT_EQ(eval("return fu:isFileExist(writable .. 'loop.plist')"), "false");

    std::string nested = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < 500; ++i)
        nested += "<dict><key>d</key>";
    nested += "<integer>7</integer>";
    for (int i = 0; i < 500; ++i)
        nested += "</dict>";
    test::writeFile(root + "deep.plist", nested + "</plist>");
    // The count starts at 1 for the outermost dictionary and grows by one for each of the 499
    // steps inward, which gives 500; the innermost d is then the integer 7.
    EXPECT_EQ(eval("local t, depth = fu:getValueMapFromFile('deep.plist'), 1 "
                   "while type(t.d) == 'table' do t, depth = t.d, depth + 1 end "
                   "return depth .. ' ' .. t.d"),
              "500 7");
}

TEST_F(FileUtilsBindingTest, AHandleKeptAcrossDestroyInstanceReachesTheNewInstance)
{
    test::writePngFile(root + "dot.png", 2, 2, [](int, int) { return 0xFF0000FFu; });
    // The handle fu was taken in SetUp, before this call, and the chunks below use it without
    // asking for the instance again. The call returns the class table itself.
    EXPECT_EQ(eval("return kt.FileUtils:destroyInstance() == kt.FileUtils"), "true");
    EXPECT_EQ(eval("return type(fu:getWritablePath())"), "string");
    // The root was set through a static function and not on the instance, so a relative name still
    // resolves after the destroy.
    EXPECT_EQ(eval("return fu:isFileExist('dot.png')"), "true");
    // The game's own files are found by the new instance too.
    EXPECT_EQ(eval("return kt.Sprite:create('dot.png'):getContentSize().width"), "2");
}

} // namespace
} // namespace kite
