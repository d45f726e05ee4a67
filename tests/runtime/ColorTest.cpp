/*
 * Checks the defaults of the colour types, their conversions into each other, the agreement of
 * their named constants and the comparison of blend functions.
 */
#include "kite/runtime/Types.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kite {
namespace {

TEST(ColorTest, DefaultsAreTransparentBlack)
{
    EXPECT_EQ(Color3B(), Color3B(0, 0, 0));
    EXPECT_EQ(Color4B(), Color4B(0, 0, 0, 0));
    EXPECT_EQ(Color4F(), Color4F(0, 0, 0, 0));
    EXPECT_TRUE(STD_STRING_EMPTY.empty());
}

TEST(ColorTest, Conversions)
{
    // Scaling truncates: 0.5 * 255 = 127.5 becomes 127, not 128.
    EXPECT_EQ(Color4B(Color4F(1, 0.5f, 0, 1)), Color4B(255, 127, 0, 255));
    // Coming from three components, alpha is filled in as opaque; going back, it is dropped.
    EXPECT_EQ(Color4B(Color3B(1, 2, 3)), Color4B(1, 2, 3, 255));
    EXPECT_EQ(Color3B(Color4B(1, 2, 3, 4)), Color3B(1, 2, 3));

    const Color4F fromBytes(Color3B(255, 0, 51));
    EXPECT_FLOAT_EQ(fromBytes.r, 1.0f);
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(fromBytes.b, 0.2f);
    EXPECT_FLOAT_EQ(fromBytes.a, 1.0f);

    // Out of range components wrap in the low 8 bits: 2 * 255 = 510 = 0x1FE; -1 * 255 = 0x...01.
    const Color4B wrapped(Color4F(2.0f, -1.0f, 0.999f, 0.0f));
    // The third component is in range and truncates: 0.999 * 255 = 254.7 becomes 254.
    EXPECT_EQ(wrapped, Color4B(0xFE, 0x01, 254, 0));
    // Values no int can hold give 0 rather than an undefined conversion.
    EXPECT_EQ(Color4B(Color4F(1e30f, NAN, 0, 1)), Color4B(0, 0, 0, 255));
}

TEST(ColorTest, NamedColoursAgreeAcrossTypes)
{
    EXPECT_EQ(Color4B(Color3B::ORANGE), Color4B::ORANGE);
    EXPECT_EQ(Color4B(Color3B::GRAY), Color4B::GRAY);
    EXPECT_EQ(Color4B(Color3B::BLACK), Color4B::BLACK);
    EXPECT_EQ(Color4B(Color4F::ORANGE), Color4B::ORANGE);
    EXPECT_EQ(Color4B(Color4F::MAGENTA), Color4B::MAGENTA);
    EXPECT_FLOAT_EQ(Color4F::GRAY.r, 0.65f);
}

TEST(ColorTest, BlendFuncConstants)
{
    EXPECT_EQ(BlendFunc::DISABLE, (BlendFunc{GL_ONE, GL_ZERO}));
    EXPECT_NE(BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // The less-than operator gives blend functions an order, as sorted containers need.
    EXPECT_TRUE(BlendFunc::DISABLE < BlendFunc::ALPHA_PREMULTIPLIED);
}

} // namespace
} // namespace kite
