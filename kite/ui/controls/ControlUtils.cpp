/*
 * Offers the controls helpers without state of their own: they load and place sprites, convert
 * colours and join rectangles. The two colour conversions mirror each other for the colour itself
 * but drop alpha, which HSVfromRGB ignores and RGBfromHSV sets to 1.
 */
#include "kite/ui/controls/ControlUtils.h"

#include "kite/scene/Sprite.h"

#include <algorithm>

namespace kite::extension {

Sprite* ControlUtils::addSpriteToTarget(const std::string& frameName, Node* target,
                                        const Vec2& position, const Vec2& anchor)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr)
        return nullptr;
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    // Without a target the sprite is still returned, placed but with no parent.
    if (target)
        target->addChild(sprite);
    return sprite;
}

std::vector<Sprite*> ControlUtils::spritesFromFiles(std::initializer_list<std::string> files)
{
    std::vector<Sprite*> sprites;
    for (const std::string& file : files)
    {
        Sprite* sprite = Sprite::create(file);
        if (sprite == nullptr)
            return {};
        sprites.push_back(sprite);
    }
    return sprites;
}

HSV ControlUtils::HSVfromRGB(const RGBA& value)
{
    const double max = std::max({value.r, value.g, value.b});
    const double min = std::min({value.r, value.g, value.b});
    const double delta = max - min;
    HSV out;
    out.v = max;
    // Written as a negation so that a not-a-number maximum ends here along with black, before the
    // division by max.
    if (!(max > 0))
    {
        out.s = 0;
        out.h = -1;
        return out;
    }
    out.s = delta / max;
    if (delta <= 0)
    {
        // A grey has no hue of its own; 0 keeps later conversions on numbers.
        out.h = 0;
        return out;
    }
    // The largest channel picks the part of the wheel. (1, 0, 0.5) gives -0.5, times 60 is -30,
    // and the wrap below makes it 330.
    if (value.r >= max)
        out.h = (value.g - value.b) / delta;
    else if (value.g >= max)
        out.h = 2 + (value.b - value.r) / delta;
    else
        out.h = 4 + (value.r - value.g) / delta;
    out.h *= 60;
    if (out.h < 0)
        out.h += 360;
    return out;
}

RGBA ControlUtils::RGBfromHSV(const HSV& value)
{
    RGBA out;
    out.a = 1;
    // Black from HSVfromRGB has saturation 0, so its hue of -1 stops here and never reaches the
    // sector arithmetic.
    if (value.s <= 0)
    {
        // No saturation is a grey of the value's brightness, whatever the hue says.
        out.r = out.g = out.b = value.v;
        return out;
    }
    // 360 is the same hue as 0. Left alone it would give sector 6, fall into the default case and
    // turn red into magenta.
    double hh = value.h >= 360 ? 0 : value.h;
    hh /= 60;
    // Hue 90 with s and v at 1 gives 1.5: sector 1 and f 0.5, so q is 0.5 and p is 0, and the
    // result is (0.5, 1, 0).
    const long i = static_cast<long>(hh);
    const double f = hh - static_cast<double>(i);
    const double v = value.v;
    const double p = v * (1 - value.s);
    const double q = v * (1 - value.s * f);
    const double t = v * (1 - value.s * (1 - f));
    switch (i)
    {
    case 0:
        out.r = v, out.g = t, out.b = p;
        break;
    case 1:
        out.r = q, out.g = v, out.b = p;
        break;
    case 2:
        out.r = p, out.g = v, out.b = t;
        break;
    case 3:
        out.r = p, out.g = q, out.b = v;
        break;
    case 4:
        out.r = t, out.g = p, out.b = v;
        break;
    default:
        out.r = v, out.g = p, out.b = q;
        break;
    }
    return out;
}

Rect ControlUtils::RectUnion(const Rect& a, const Rect& b)
{
    // Any gap between the two is covered as well: (0, 0, 10, 10) and (20, 5, 10, 10) give (0, 0,
    // 30, 15).
    const float minX = std::min(a.getMinX(), b.getMinX());
    const float minY = std::min(a.getMinY(), b.getMinY());
    const float maxX = std::max(a.getMaxX(), b.getMaxX());
    const float maxY = std::max(a.getMaxY(), b.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace kite::extension
