/*
 * Runs Lua scripts against the application object and extra GL views and compares their answers,
 * error texts and drawn pixels. The language checks change LC_ALL, which belongs to the whole
 * process, so the first change stores the old value and the tear-down puts it back. The drawing
 * check steps real frames on a headless view and reads a pixel before and after a script creates
 * another view.
 */
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kite {
namespace {

// The application and extra GL views as scripts see them.
class ApplicationBindingTest : public test::ManualBindingTest
{
protected:
    void TearDown() override
    {
        restoreLocale();
        ManualBindingTest::TearDown();
    }

    // Only the first call stores the environment. A test that sets zh and then sv therefore gets
    // back the value from before zh.
    void useLocale(const char* locale)
    {
        if (!_saved)
        {
            const char* current = std::getenv("LC_ALL");
            // An unset variable and an empty one are different states, so this flag decides
            // between setenv and unsetenv later.
            _hadLocale = current != nullptr;
            _locale = current ? current : "";
            _saved = true;
        }
        setenv("LC_ALL", locale, 1);
    }

    void restoreLocale()
    {
        if (!_saved)
            return;
        if (_hadLocale)
            setenv("LC_ALL", _locale.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    bool _saved = false;
    bool _hadLocale = false;
    std::string _locale;
};

TEST_F(ApplicationBindingTest, TheApplicationAnswersScripts)
{
    run("app = kt.Application:getInstance()");
    expectResults({
        {"return tolua.type(app)", "kt.Application"},
        {"return app:getTargetPlatform()", "1"},
        {"return app:isIOS64bit()", "false"},
        {"return app:openURL('')", "false"},
        {"return app:setAnimationInterval(1 / 30) == app", "true"},
    });
    // Two ticks of the 60 Hz display link.
    EXPECT_EQ(KTDirectorCaller::sharedDirectorCaller()->interval(), 2);
    // The locale is read again on each query: the same app object answers 1 here and 0 after the
    // next change.
    useLocale("zh_CN.UTF-8");
    EXPECT_EQ(eval("return app:getCurrentLanguage() .. app:getCurrentLanguageCode()"), "1zh");
    useLocale("sv_SE.UTF-8");
    EXPECT_EQ(eval("return app:getCurrentLanguage()"), "0");
}

TEST_F(ApplicationBindingTest, ViewsKeepTheirRectangleAndZoom)
{
    // Without a third argument the zoom is 1; with 2 it is stored as given.
    expectResults({
        {"local v = kt.GLViewImpl:createWithRect('x', {x = 0, y = 0, width = 32, height = 16}) "
         "local s = v:getFrameSize() "
         "return tolua.type(v) .. ' ' .. tostring(v:isOpenGLReady()) .. ' ' .. s.width .. 'x' .. "
         "s.height .. ' ' .. v:getFrameZoomFactor()",
         "kt.GLViewImpl true 32x16 1"},
        {"return kt.GLViewImpl:createWithRect('x', {x = 0, y = 0, width = 32, height = 16}, 2)"
         ":getFrameZoomFactor()",
         "2"},
    });
    // The generated bindings of these classes name the calling line first; the calls above do not.
    expectErrorsWithPosition({
        {"kt.GLViewImpl:createWithRect('x')",
         "kt.GLViewImpl:createWithRect has wrong number of arguments: 1, was expecting 2\n "},
        {"kt.GLViewImpl:createWithRect('x', {x = 0, y = 0, width = 8, height = 8}, 'big')",
         "invalid arguments in function 'lua_kite_GLViewImpl_createWithRect'"},
    });
}

TEST_F(ApplicationBindingTest, AViewMadeByAScriptLeavesTheGameDrawing)
{
    // The view comes first, as the director needs a surface before the scene can be drawn.
    test::attachHeadlessView(director);
    test::PictureFolder pictures;
    pictures.writeSolidPng("blue.png", 64, 48, 0x0000FFFFu);
    run("scene = kt.Scene:create() local sky = kt.Sprite:create('blue.png') "
        "sky:setAnchorPoint({x = 0, y = 0}) scene:addChild(sky) "
        "kt.Director:getInstance():runWithScene(scene)");
    // This first reading proves that the sprite covers the pixel, so the later one can only fail
    // because of the new view.
    stepFrames(1);
    ASSERT_EQ(test::readPixelRGBA(10, 10), 0x0000FFFFu);
    // The view is created inside an update, in the middle of a running frame. The global made
    // limits this to one view over the three frames.
    run("scene:scheduleUpdateWithPriorityLua(function() "
        "if not made then made = kt.GLViewImpl:create('extra') end end, 0)");
    stepFrames(3);
    EXPECT_EQ(test::readPixelRGBA(10, 10), 0x0000FFFFu);
}

} // namespace
} // namespace kite
