#pragma once

#include "kite/platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kite::test {

// Writes to `path` a 16 x 16 white disc, opaque to three texels from its edge and fading out
// there, its clear texels black as paint programs save them: such a picture loads with its
// colours premultiplied. Whether it was written.
inline bool writeSoftDisc(const std::string& path)
{
    constexpr int kSide = 16;
    std::vector<unsigned char> disc;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const float r = std::hypot(x + 0.5f - kSide / 2.0f, y + 0.5f - kSide / 2.0f);
            const float cover = std::clamp((kSide / 2.0f - r) / 3, 0.0f, 1.0f);
            const auto white = static_cast<unsigned char>(cover > 0 ? 255 : 0);
            disc.insert(disc.end(), {white, white, white, static_cast<unsigned char>(cover * 255)});
        }
    Image* image = new Image();
    const bool written =
        image->initWithRawData(disc.data(), ssize_t(disc.size()), kSide, kSide, 8, false)
        && image->saveToFile(path, false);
    image->release();
    return written;
}

// A channel (0 red, 1 green, 2 blue) of a pixel read back as RGBA.
inline int channelOf(std::uint32_t pixel, int channel)
{
    return int(pixel >> (24 - 8 * channel) & 0xFF);
}

// The first pixel of `frame` with a channel outside the span between `background` and `disc`
// (one step of rounding allowed), or -1: a disc blended over the background shows no rim darker
// or brighter than both.
inline int firstPixelOutside(const std::vector<std::uint32_t>& frame, std::uint32_t background,
                             std::uint32_t disc)
{
    for (size_t i = 0; i < frame.size(); ++i)
        for (int channel = 0; channel < 3; ++channel)
        {
            const int low = std::min(channelOf(background, channel), channelOf(disc, channel));
            const int high = std::max(channelOf(background, channel), channelOf(disc, channel));
            const int value = channelOf(frame[i], channel);
            if (value + 1 < low || value > high + 1)
                return int(i);
        }
    return -1;
}

// The yellow the tests tint the disc with, red, green and blue.
inline constexpr float kDiscTint[3] = {1, 0.9f, 0.3f};

// Checks a `width` x `height` frame showing the disc, tinted kDiscTint at `alpha`, centred over a
// sky that fills its first pixel: the disc's middle lies `alpha` of the way from the sky to the
// tint, and no pixel lies outside the span between the sky and that middle.
inline void expectDiscBlendedOverSky(const std::vector<std::uint32_t>& frame, int width, int height,
                                     float alpha)
{
    const std::uint32_t sky = frame[0];
    const std::uint32_t middle = frame[size_t(height / 2) * size_t(width) + size_t(width / 2)];
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(channelOf(middle, channel),
                    alpha * int(kDiscTint[channel] * 255) + (1 - alpha) * channelOf(sky, channel),
                    6)
            << "channel " << channel;
    const int outside = firstPixelOutside(frame, sky, middle);
    EXPECT_EQ(outside, -1) << "at x " << outside % width << ", y " << outside / width;
}

} // namespace kite::test
