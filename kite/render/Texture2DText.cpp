/*
 * Has the device draw a string and makes the resulting pixels the contents of a texture. The
 * overload with separate font arguments packs them into a FontDefinition and forwards to the other
 * one, which does the work. That one checks the text and alignment, scales the definition to
 * pixels, and hands the RGBA8888 result to initWithConvertedData. Its early returns all come
 * before the texture is touched.
 */
#include "kite/platform/Device.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/SaturatingCast.h"

#include <optional>

namespace kite {

namespace {

// The device's placement code: vertical position in the high four bits, horizontal in the low.
std::optional<Device::TextAlign> deviceAlignment(TextHAlignment hAlignment,
                                                 TextVAlignment vAlignment)
{
    int vertical = 0;
    switch (vAlignment)
    {
    case TextVAlignment::TOP:
        vertical = 0x10;
        break;
    case TextVAlignment::CENTER:
        vertical = 0x30;
        break;
    case TextVAlignment::BOTTOM:
        vertical = 0x20;
        break;
    // An unknown vertical value fails the whole call, unlike an unknown horizontal one, which
    // falls back to right.
    default:
        return std::nullopt;
    }
    int horizontal = 0x2; // right, and anything unknown
    if (hAlignment == TextHAlignment::LEFT)
        horizontal = 0x1;
    else if (hAlignment == TextHAlignment::CENTER)
        horizontal = 0x3;
    // The two halves share no bits, so OR joins them: CENTER with LEFT is 0x30 | 0x1 = 0x31.
    return static_cast<Device::TextAlign>(vertical | horizontal);
}

} // namespace

bool Texture2D::initWithString(const char* text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment,
                               TextVAlignment vAlignment)
{
    FontDefinition definition;
    definition.fontName = fontName;
    // The fraction is cut before scaling: 12.9 becomes 12, which a content scale of 2 turns into
    // 24 pixels.
    definition.fontSize = static_cast<int>(fontSize);
    definition.fontDimensions = dimensions;
    definition.fontAlignmentH = hAlignment;
    definition.fontAlignmentV = vAlignment;
    definition.fontFillColor = Color3B::WHITE;
    return initWithString(text, definition);
}

bool Texture2D::initWithString(const char* text, const FontDefinition& definition)
{
    if (!text || !*text)
        return false;
    const std::optional<Device::TextAlign> align =
        deviceAlignment(definition.fontAlignmentH, definition.fontAlignmentV);
    if (!align)
        return false;

    // The device works in pixels; the label's own shadow sprite stands in for a rendered shadow.
    const float scale = WindowMetrics::ofWindow().contentScale;
    // Scaling works on a copy; the caller's definition keeps its own units.
    FontDefinition inPixels = definition;
    inPixels.fontSize = SaturatingCast::toInt(static_cast<float>(definition.fontSize) * scale);
    inPixels.fontDimensions =
        Size(definition.fontDimensions.width * scale, definition.fontDimensions.height * scale);
    inPixels.strokeSize = definition.strokeSize * scale;
    inPixels.shadowEnabled = false;

    int width = 0;
    int height = 0;
    bool premultiplied = false;
    Data pixels =
        Device::getTextureDataForText(text, inPixels, *align, width, height, premultiplied);
    if (pixels.isNull())
        return false;

    // The pixels take four bytes each, and the cast makes the product ssize_t arithmetic instead
    // of int.
    const bool uploaded =
        initWithConvertedData(pixels.getBytes(), static_cast<ssize_t>(width) * height * 4,
                              PixelFormat::RGBA8888, getDefaultAlphaPixelFormat(), width, height);
    // Assigned after the upload call, so the device's answer is the value that stays.
    _hasPremultipliedAlpha = premultiplied;
    return uploaded;
}

} // namespace kite
