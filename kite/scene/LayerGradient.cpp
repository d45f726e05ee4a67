/*
 * Colours the four corners of a LayerColor so that the GPU blends them into a linear gradient. The
 * base class keeps the start colour as the node's own colour and does the drawing; this class adds
 * the end colour, two opacities and a direction. Its setters store a value and call updateColor,
 * which recomputes the corner colours that the next onDraw reads.
 */
#include "kite/scene/LayerGradient.h"

#include <cmath>

namespace kite {

LayerGradient* LayerGradient::create()
{
    auto* layer = new LayerGradient();
    if (!layer->init())
    {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end)
{
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    auto* layer = new LayerGradient();
    layer->initWithColor(start, end, vector);
    layer->autorelease();
    return layer;
}

bool LayerGradient::init()
{
    return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end)
{
    return initWithColor(start, end, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    // These fields must be set before the base call below, which runs the virtual updateColor and
    // so already reads them.
    _endColor = Color3B(end.r, end.g, end.b);
    _endOpacity = end.a;
    _startOpacity = start.a;
    _alongVector = vector;
    _compressedInterpolation = true;
    // The start alpha lives in _startOpacity, so the node's own opacity begins at 255 and later
    // scales both ends alike.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

std::string LayerGradient::getDescription() const
{
    return "<LayerGradient | Tag = " + std::to_string(_tag) + ">";
}

void LayerGradient::setEndColor(const Color3B& color)
{
    _endColor = color;
    updateColor();
}

void LayerGradient::setStartOpacity(uint8_t opacity)
{
    _startOpacity = opacity;
    updateColor();
}

void LayerGradient::setEndOpacity(uint8_t opacity)
{
    _endOpacity = opacity;
    updateColor();
}

void LayerGradient::setVector(const Vec2& vector)
{
    _alongVector = vector;
    updateColor();
}

void LayerGradient::setCompressedInterpolation(bool compressed)
{
    _compressedInterpolation = compressed;
    updateColor();
}

void LayerGradient::updateColor()
{
    LayerColor::updateColor();

    const float length = _alongVector.length();
    // A zero vector has no direction and would divide by zero below; the flat fill just written by
    // the base class stays.
    if (length == 0)
        return;

    constexpr float kSqrt2 = 1.4142135f;
    Vec2 u(_alongVector.x / length, _alongVector.y / length);
    if (_compressedInterpolation)
    {
        // Stretches the unit vector until |x| + |y| is the square root of 2, so the shares below
        // reach exactly 0 and 1. For (0, -1) y becomes -1.414: the bottom corners get share 0 and
        // the top ones 1. Without it they get about 0.15 and 0.85.
        const float stretch = kSqrt2 / (std::fabs(u.x) + std::fabs(u.y));
        u = Vec2(u.x * stretch, u.y * stretch);
    }

    const float opacity = _displayedOpacity / 255.0f;
    const Color4F start(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f,
                        _displayedColor.b / 255.0f, _startOpacity * opacity / 255.0f);
    const Color4F end(_endColor.r / 255.0f, _endColor.g / 255.0f, _endColor.b / 255.0f,
                      _endOpacity * opacity / 255.0f);

    // The start colour's share at each corner: (0, 0), (w, 0), (0, h), (w, h).
    const float shares[4] = {
        (kSqrt2 + u.x + u.y) / (2 * kSqrt2), (kSqrt2 - u.x + u.y) / (2 * kSqrt2),
        (kSqrt2 + u.x - u.y) / (2 * kSqrt2), (kSqrt2 - u.x - u.y) / (2 * kSqrt2)};
    for (int i = 0; i < 4; ++i)
    {
        const float s = shares[i];
        // Linear blend from end to start: share 1 gives the start colour, 0 the end colour.
        _squareColors[i] = Color4F(end.r + (start.r - end.r) * s, end.g + (start.g - end.g) * s,
                                   end.b + (start.b - end.b) * s, end.a + (start.a - end.a) * s);
    }
}

} // namespace kite
