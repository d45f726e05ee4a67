#pragma once

#include "kite/events/Acceleration.h"
#include "kite/runtime/Data.h"

#include <functional>

namespace kite {

struct FontDefinition;

// Services that need the operating system. Never instantiated.
class Device
{
public:
    // Where a text block sits in its bitmap: the high four bits place it vertically (1 top,
    // 3 centre, 2 bottom), the low four bits horizontally (1 left, 3 centre, 2 right).
    enum class TextAlign
    {
        CENTER = 0x33,
        TOP = 0x13,
        TOP_RIGHT = 0x12,
        RIGHT = 0x32,
        BOTTOM_RIGHT = 0x22,
        BOTTOM = 0x23,
        BOTTOM_LEFT = 0x21,
        LEFT = 0x31,
        TOP_LEFT = 0x11,
    };

    Device() = delete;

    // Dots per inch of the display: its scale times 163, computed once.
    static int getDPI();

    // Renders UTF-8 text in the definition's system font into premultiplied RGBA pixels, rows top
    // first. The definition's dimensions, in pixels, are the wanted size (0 fits the text); width
    // and height receive the bitmap's size. The outputs are written only when a bitmap is
    // returned. A font the system does not know falls back to the default face. Returns an empty
    // Data for a null or unreadable text, or when no face can be had.
    static Data getTextureDataForText(const char* text, const FontDefinition& definition,
                                      TextAlign align, int& width, int& height,
                                      bool& hasPremultipliedAlpha);

    // Gives one accelerometer reading: x, y and z in g, and its timestamp in seconds.
    using AccelerometerSource = std::function<Acceleration()>;
    // How the interface is turned; accelerometer readings are turned to match it.
    enum class InterfaceOrientation
    {
        PORTRAIT,
        PORTRAIT_UPSIDE_DOWN,
        LANDSCAPE_LEFT,
        LANDSCAPE_RIGHT,
    };

    // This machine has no motion sensor: platform code or a test sets where readings come from.
    // Null removes the source.
    static void setAccelerometerSource(AccelerometerSource source);
    // While enabled, the running frame loop's scheduler takes a reading every interval
    // (at most one per frame) and dispatches it as an EventAcceleration to acceleration listeners.
    // Enabling without a source is logged once and brings no events.
    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    // Seconds between readings; 0.02 until set.
    static void setAccelerometerInterval(float interval);
    static float getAccelerometerInterval();
    // Portrait until set; the player sets landscape right for landscape games.
    static void setInterfaceOrientation(InterfaceOrientation orientation);

    // True keeps the screen from dimming and locking; by default it may sleep. Applied to SDL's
    // screen saver whenever SDL's video runs, otherwise remembered for the next window.
    static void setKeepScreenOn(bool keepScreenOn);
    static bool isKeepScreenOn();
};

} // namespace kite
