/*
 * Feeds text such as "{1.5,-2}" to the parsers of points, sizes and rectangles and compares what
 * they return with known values. Malformed text must give the zero value, so a caller cannot tell
 * it from a real zero.
 */
#include "kite/runtime/GeometryStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

TEST(GeometryStringsTest, PointsAndSizesReadTwoNumbersInBraces)
{
    struct Case
    {
        const char* text;
        Vec2 expected;
    };
    // Text around the braces is ignored, while a second opening brace, an empty number or a third
    // number zeroes both components.
    const Case cases[] = {
        {"{1.5,-2}", Vec2(1.5f, -2)},
        {"{1.5, -2}", Vec2(1.5f, -2)},
        {"a{1,2}b", Vec2(1, 2)},
        {"{a,b}", Vec2(0, 0)},
        {"{1,2,3}", Vec2::ZERO},
        {"{1}", Vec2::ZERO},
        {"{,2}", Vec2::ZERO},
        {"{1,}", Vec2::ZERO},
        {"{}", Vec2::ZERO},
        {"1,2", Vec2::ZERO},
        {"}1,2{", Vec2::ZERO},
        {"{{1,2}", Vec2::ZERO},
        {"", Vec2::ZERO},
        {"{1.123456789,2}", Vec2(1.1234567f, 2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pointFromString(c.text), c.expected);
        EXPECT_EQ(sizeFromString(c.text), Size(c.expected.x, c.expected.y));
    }

    std::vector<std::string> pieces{"left over"};
    EXPECT_TRUE(splitWithForm("{ 1, 2}", pieces));
    EXPECT_EQ(pieces, (std::vector<std::string>{" 1", " 2"}));
    // A failed split also empties the vector, so pieces from the previous call do not linger.
    EXPECT_FALSE(splitWithForm("{1,2,3}", pieces));
    EXPECT_TRUE(pieces.empty());
}

TEST(GeometryStringsTest, RectanglesReadAnOriginAndASize)
{
    struct Case
    {
        const char* text;
        Rect expected;
    };
    // One missing brace or comma, or an inner group of one or three numbers, zeroes the whole
    // rectangle: the intact half is not kept.
    const Case cases[] = {
        {"{{2,4},{30,40}}", Rect(2, 4, 30, 40)},
        {"{{1, 2}, {3, 4}}", Rect(1, 2, 3, 4)},
        {"{{0,0},{64,32}}", Rect(0, 0, 64, 32)},
        {"{{0,0},{64,32}", Rect::ZERO},
        {"{{0,0}{64,32}}", Rect::ZERO},
        {"{{0,0,1},{64,32}}", Rect::ZERO},
        {"{{0,0},{64}}", Rect::ZERO},
        {"", Rect::ZERO},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rectFromString(c.text), c.expected);
    }
}

} // namespace
} // namespace kite
