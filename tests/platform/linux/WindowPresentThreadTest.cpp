#include "kite/platform/linux/SDLWindowView.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/Waiting.h"

#include <EGL/egl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace kite;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A window of the test's own on a display of its own, and a second connection to that display
// through which the test reads what the window shows, as the X server holds it.
class WindowPresentThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning()) << "no Xvfb";
        if (const char* name = std::getenv("DISPLAY"))
            savedDisplay = name;
        setenv("DISPLAY", display.name().c_str(), 1);
        // The X server refuses to make the window's context current on a thread that holds a
        // headless test context still.
        if (eglGetCurrentContext() != EGL_NO_CONTEXT)
            eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        KTEAGLViewFormat format;
        format.pixelFormat = GL_RGBA8_OES;
        view = SDLWindowView::create("present", kWidth, kHeight, format);
        ASSERT_NE(view, nullptr);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info)) << SDL_GetError();
        window = info.info.x11.window;
        reader = XOpenDisplay(display.name().c_str());
        ASSERT_NE(reader, nullptr);
    }

    void TearDown() override
    {
        if (reader != nullptr)
            XCloseDisplay(reader);
        view.reset();
        if (savedDisplay.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", savedDisplay.c_str(), 1);
        // The other GL tests draw with the shared headless context current.
        test::headlessGLView()->getEAGLView()->makeCurrent();
    }

    // Draws a frame of one colour and hands it over.
    void handOverFrameOf(float red, float green, float blue)
    {
        gl::ClearColor(red, green, blue, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        view->swapBuffers();
    }

    // The colour at a point of the window (its centre when opened) as the X server holds it, as
    // 0xRRGGBB.
    unsigned long shownColour(int x = kWidth / 2, int y = kHeight / 2) const
    {
        XImage* image = XGetImage(reader, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return ~0ul;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return pixel;
    }

    bool windowComesToShow(unsigned long colour, int x = kWidth / 2, int y = kHeight / 2) const
    {
        return test::waitUntil([&] { return shownColour(x, y) == colour; });
    }

    test::VirtualDisplay display;
    std::string savedDisplay;
    std::unique_ptr<SDLWindowView> view;
    Window window = 0;
    Display* reader = nullptr;
};

} // namespace

// Each frame handed over reaches the window from the present thread, and frames handed over one
// after the other end with the last in the window: none is left unshown, nor shown after a later
// one.
TEST_F(WindowPresentThreadTest, EveryFrameHandedOverReachesTheWindowAndTheLastStays)
{
    ASSERT_TRUE(view->swapsOnAThreadOfItsOwn());
    const struct
    {
        float red, green, blue;
        unsigned long shown;
    } frames[] = {{1, 0, 0, 0xff0000}, {0, 1, 0, 0x00ff00}, {0, 0, 1, 0x0000ff}};
    for (const auto& frame : frames)
    {
        handOverFrameOf(frame.red, frame.green, frame.blue);
        EXPECT_TRUE(windowComesToShow(frame.shown)) << std::hex << frame.shown;
    }

    // Handed over faster than they are shown, yellow and white by turns, yellow last.
    for (int i = 0; i < 8; ++i)
        handOverFrameOf(1, 1, float((i + 1) % 2));
    EXPECT_TRUE(windowComesToShow(0xffff00));
    // No later swap brings back an earlier frame.
    handOverFrameOf(0, 0, 0);
    ASSERT_TRUE(windowComesToShow(0x000000));
    handOverFrameOf(1, 1, 1);
    EXPECT_TRUE(windowComesToShow(0xffffff));
}

// A window resized while frames are swapped from its thread (as a window manager may do to any
// window) keeps showing the frames handed over, at its new size. The main thread's GL calls find the
// new size and replace the window's buffers, so they must not meet a swap that reads the old ones.
TEST_F(WindowPresentThreadTest, AResizedWindowKeepsShowingTheFramesHandedOver)
{
    ASSERT_TRUE(view->swapsOnAThreadOfItsOwn());
    int width = kWidth;
    int height = kHeight;
    for (int i = 0; i < 40; ++i)
    {
        width += 16;
        height += 12;
        XResizeWindow(reader, window, width, height);
        XFlush(reader);
        handOverFrameOf(float(i % 2), 0, 1);
    }
    handOverFrameOf(0, 1, 0);
    EXPECT_TRUE(windowComesToShow(0x00ff00, width / 2, height / 2));
}
