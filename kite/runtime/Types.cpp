/*
 * Defines the named colours in three forms (bytes without alpha, bytes with alpha, floats) and the
 * conversions between them. Bytes become floats by dividing by 255; floats become bytes through
 * wrapToByte, which multiplies by 255 and drops the fraction. vertexColor joins a colour with a
 * separate opacity and, on request, multiplies that opacity into the colour channels.
 */
#include "kite/runtime/Types.h"

#include <cmath>

namespace kite {

// The named colours and the empty string are all built here, in one unit, during static
// initialisation.
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::GRAY(166, 166, 166);

const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::YELLOW(255, 255, 0, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::MAGENTA(255, 0, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::ORANGE(255, 127, 0, 255);
const Color4B Color4B::GRAY(166, 166, 166, 255);

const Color4F Color4F::WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Color4F Color4F::YELLOW(1.0f, 1.0f, 0.0f, 1.0f);
const Color4F Color4F::GREEN(0.0f, 1.0f, 0.0f, 1.0f);
const Color4F Color4F::BLUE(0.0f, 0.0f, 1.0f, 1.0f);
const Color4F Color4F::RED(1.0f, 0.0f, 0.0f, 1.0f);
const Color4F Color4F::MAGENTA(1.0f, 0.0f, 1.0f, 1.0f);
const Color4F Color4F::BLACK(0.0f, 0.0f, 0.0f, 1.0f);
const Color4F Color4F::ORANGE(1.0f, 0.5f, 0.0f, 1.0f);
// 0.65 converts to byte 165 (165.75 truncated), one below the 166 of the byte greys, so the two
// forms do not compare equal after a conversion.
const Color4F Color4F::GRAY(0.65f, 0.65f, 0.65f, 1.0f);

const std::string STD_STRING_EMPTY;

Color3B::Color3B(const Color4B& color)
    : r(color.r)
    , g(color.g)
    , b(color.b)
{
}

namespace {

// Truncates toward zero and keeps the low 8 bits, so values outside 0 to 1 wrap. Values an int cannot
// hold (and NaN) would make the conversion undefined; they give 0.
uint8_t wrapToByte(float component)
{
    const float scaled = component * 255.0f;
    // Written as a negated less-than so that NaN, for which the comparison is false, takes this
    // branch too.
    if (!(std::fabs(scaled) < 2147483648.0f))
    {
        return 0;
    }
    // 1.5 scales to 382.5, becomes 382 and is stored as 126; -0.1 becomes -25 and is stored as
    // 231.
    return static_cast<uint8_t>(static_cast<int32_t>(scaled) & 0xff);
}

} // namespace

Color4B vertexColor(const Color3B& color, std::uint8_t opacity, bool opacityModifiesRGB)
{
    Color4B result(color.r, color.g, color.b, opacity);
    if (opacityModifiesRGB)
    {
        // The product is formed as an int, so it does not wrap at 255: 200 at opacity 128 gives
        // 25600 / 255, stored as 100. Opacity 255 leaves the channel as it was.
        result.r = static_cast<std::uint8_t>(result.r * opacity / 255.0f);
        result.g = static_cast<std::uint8_t>(result.g * opacity / 255.0f);
        result.b = static_cast<std::uint8_t>(result.b * opacity / 255.0f);
    }
    return result;
}

Color4B::Color4B(const Color3B& color)
    : r(color.r)
    , g(color.g)
    , b(color.b)
    , a(255)
{
}

Color4B::Color4B(const Color4F& color)
    : r(wrapToByte(color.r))
    , g(wrapToByte(color.g))
    , b(wrapToByte(color.b))
    , a(wrapToByte(color.a))
{
}

Color4F::Color4F(const Color3B& color)
    : r(static_cast<float>(color.r / 255.0))
    , g(static_cast<float>(color.g / 255.0))
    , b(static_cast<float>(color.b / 255.0))
    , a(1.0f)
{
}

Color4F::Color4F(const Color4B& color)
    : r(color.r / 255.0f)
    , g(color.g / 255.0f)
    , b(color.b / 255.0f)
    , a(color.a / 255.0f)
{
}

} // namespace kite
