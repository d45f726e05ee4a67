#pragma once

#include "kite/runtime/Rect.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace kite {
class Node;
class Sprite;
} // namespace kite

namespace kite::extension {

// A colour as hue (degrees), saturation and value; hue -1 stands for black.
struct HSV
{
    double h = 0;
    double s = 0;
    double v = 0;
};

// A colour with each channel from 0 to 1.
struct RGBA
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
};

// Sprite placement, colour conversions and rectangle union shared by the controls.
class ControlUtils
{
public:
    // A sprite of the cached frame, placed and added to the target; null (nothing added) when the
    // frame is not in the cache.
    static Sprite* addSpriteToTarget(const std::string& frameName, Node* target,
                                     const Vec2& position, const Vec2& anchor);
    // A sprite of each image file, in order; empty when one cannot be loaded, stopping at that one,
    // whose failure the sprite has logged.
    static std::vector<Sprite*> spritesFromFiles(std::initializer_list<std::string> files);
    // Greys get hue 0, so a hue never comes back as not-a-number; black keeps -1.
    static HSV HSVfromRGB(const RGBA& value);
    static RGBA RGBfromHSV(const HSV& value);
    // The smallest rectangle holding both; a zero rectangle counts as the point (0, 0).
    static Rect RectUnion(const Rect& a, const Rect& b);
};

} // namespace kite::extension
