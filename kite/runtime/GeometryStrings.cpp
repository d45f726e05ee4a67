/*
 * Cuts brace-delimited text into number pairs and turns them into points, sizes and rectangles.
 * splitWithForm checks the form of one pair and pairFromString converts its two pieces, while
 * parseRect peels off the outer braces and hands the halves to parsePoint and parseSize. The
 * functions that return a value wrap these parsers and answer ZERO on failure.
 */
#include "kite/runtime/GeometryStrings.h"

#include "kite/runtime/Utils.h"

namespace kite {

namespace {

float numberFrom(const std::string& text)
{
    return static_cast<float>(utils::atof(text.c_str()));
}

// The two numbers of a {a,b} text, or false with both untouched.
bool pairFromString(const std::string& text, float& first, float& second)
{
    std::vector<std::string> pieces;
    if (!splitWithForm(text, pieces))
        return false;
    // Both pieces are known to exist before the first write, so a failed split cannot leave one
    // number changed.
    first = numberFrom(pieces[0]);
    second = numberFrom(pieces[1]);
    return true;
}

} // namespace

bool splitWithForm(const std::string& text, std::vector<std::string>& pieces)
{
    pieces.clear();
    const size_t open = text.find('{');
    const size_t close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || open > close)
        return false;
    const std::string inside = text.substr(open + 1, close - open - 1);
    // A second opening brace means nested text: "{{1,2},{3,4}}" gives "{1,2" here, so a rectangle
    // is not read as a point.
    if (inside.empty() || inside.find('{') != std::string::npos)
        return false;

    const size_t comma = inside.find(',');
    if (comma == std::string::npos || inside.find(',', comma + 1) != std::string::npos)
        return false;
    std::string first = inside.substr(0, comma);
    std::string second = inside.substr(comma + 1);
    if (first.empty() || second.empty())
        return false;
    pieces = {std::move(first), std::move(second)};
    return true;
}

bool parsePoint(const std::string& text, Vec2& point)
{
    return pairFromString(text, point.x, point.y);
}

bool parseSize(const std::string& text, Size& size)
{
    return pairFromString(text, size.width, size.height);
}

bool parseRect(const std::string& text, Rect& rect)
{
    const size_t open = text.find('{');
    size_t close = text.find('}');
    // Moves on to the third closing brace, the outer one. In "{{1,2},{3,4}}" close goes 5, 11, 12,
    // which leaves "{1,2},{3,4}" inside.
    for (int more = 0; more < 2 && close != std::string::npos; ++more)
        close = text.find('}', close + 1);
    if (open == std::string::npos || close == std::string::npos || open > close)
        return false;

    // Between the outer braces: "{x,y},{w,h}", split at the first comma after the origin's "}".
    const std::string inside = text.substr(open + 1, close - open - 1);
    const size_t originEnd = inside.find('}');
    const size_t comma = originEnd == std::string::npos ? originEnd : inside.find(',', originEnd);
    if (comma == std::string::npos)
        return false;

    // Fills a local first, because a good origin followed by a malformed size would otherwise
    // leave rect half written.
    Rect parsed;
    if (!parsePoint(inside.substr(0, comma), parsed.origin)
        || !parseSize(inside.substr(comma + 1), parsed.size))
        return false;
    rect = parsed;
    return true;
}

Vec2 pointFromString(const std::string& text)
{
    Vec2 point;
    return parsePoint(text, point) ? point : Vec2::ZERO;
}

Size sizeFromString(const std::string& text)
{
    Size size;
    return parseSize(text, size) ? size : Size::ZERO;
}

Rect rectFromString(const std::string& text)
{
    Rect rect;
    return parseRect(text, rect) ? rect : Rect::ZERO;
}

} // namespace kite
