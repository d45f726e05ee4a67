#pragma once

#include "kite/scene/LayerColor.h"

namespace kite {

// A layer filled with a gradient from its own colour (the start) to an end colour along a vector.
// With compressed interpolation the edges, or for a diagonal vector the extreme corners, reach the
// pure colours.
class LayerGradient : public LayerColor
{
public:
    // Opaque black to opaque black.
    static LayerGradient* create();
    // Along (0, -1): the start colour on top, the end colour at the bottom.
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    bool initWithColor(const Color4B& start, const Color4B& end);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);
    std::string getDescription() const override;

    void setStartColor(const Color3B& color) { setColor(color); }
    const Color3B& getStartColor() const { return _realColor; }
    void setEndColor(const Color3B& color);
    const Color3B& getEndColor() const { return _endColor; }
    void setStartOpacity(uint8_t opacity);
    uint8_t getStartOpacity() const { return _startOpacity; }
    void setEndOpacity(uint8_t opacity);
    uint8_t getEndOpacity() const { return _endOpacity; }
    void setVector(const Vec2& vector);
    const Vec2& getVector() const { return _alongVector; }
    void setCompressedInterpolation(bool compressed);
    bool isCompressedInterpolation() const { return _compressedInterpolation; }

protected:
    LayerGradient() = default;

    void updateColor() override;

    Color3B _endColor = Color3B::BLACK;
    uint8_t _startOpacity = 255;
    uint8_t _endOpacity = 255;
    Vec2 _alongVector{0, -1};
    bool _compressedInterpolation = true;
};

} // namespace kite
