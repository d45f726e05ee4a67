#pragma once

#include "kite/runtime/Data.h"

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

    // This platform has no motion sensor: the switch and the interval are kept for whoever asks,
    // and readings reach acceleration listeners only as events dispatched by the caller.
    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    // Seconds between readings; 0.02 until set.
    static void setAccelerometerInterval(float interval);
    static float getAccelerometerInterval();
};

} // namespace kite
