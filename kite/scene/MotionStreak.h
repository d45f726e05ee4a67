#pragma once

#include "kite/render/CustomCommand.h"
#include "kite/render/TextureProtocol.h"
#include "kite/runtime/Color3B.h"
#include "kite/scene/Node.h"

#include <string>
#include <vector>

namespace kite {

class Texture2D;

// A fading ribbon behind a moving point. Setting the position moves the ribbon's head, not the
// node, which stays at the origin: the ribbon's vertices are in the parent's space. Each frame a
// point is added at the head once it has moved far enough, and every point fades out over the fade
// time; the ribbon is one textured triangle strip `stroke` wide.
class MotionStreak : public Node, public TextureProtocol
{
public:
    // Capacity of the point arrays: 60 points per second of fade.
    static constexpr unsigned int kMaxPoints = 65536;

    // A minimum segment of -1 means a fifth of the stroke. Null (logged) for a fade that is not a
    // finite number above 0 or would need more than kMaxPoints points. A texture that does not
    // load leaves the ribbon in its vertex colours.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& path);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture);

    ~MotionStreak() override;

    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                      Texture2D* texture);

    // Recolours the existing ribbon at once, keeping each point's alpha.
    void tintWithColor(const Color3B& colors);
    // Empties the ribbon; the next update starts a new one at the head.
    void reset();
    bool isFastMode() const { return _fastMode; }
    void setFastMode(bool fastMode) { _fastMode = fastMode; }
    bool isStartingPositionInitialized() const { return _startingPositionInitialized; }
    void setStartingPositionInitialized(bool initialized)
    {
        _startingPositionInitialized = initialized;
    }

    Texture2D* getTexture() const override { return _texture; }
    // Null draws with the white texture.
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // The position setters move the head; the getters read it.
    void setPosition(const Vec2& position) override;
    void setPosition(float x, float y) override;
    const Vec2& getPosition() const override { return _positionR; }
    void getPosition(float* x, float* y) const override;
    void setPositionX(float x) override;
    float getPositionX() const override { return _positionR.x; }
    void setPositionY(float y) override;
    float getPositionY() const override { return _positionR.y; }
    Vec3 getPosition3D() const override;

    // Fading is per point: the node's opacity is ignored.
    uint8_t getOpacity() const override { return 0; }
    void setOpacity(uint8_t) override {}
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }

    void update(float delta) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    unsigned int getMaxPoints() const { return _maxPoints; }
    unsigned int getPointCount() const { return _pointCount; }
    float getMinSegment() const { return _minSeg; }
    // Two per point alive, in strip order.
    const Vec2* getVertices() const { return _vertices.data(); }
    const unsigned char* getColors() const { return _colorPointer.data(); }
    const float* getTexCoords() const { return _texCoords.data(); }

protected:
    MotionStreak() = default;

private:
    void onDraw(const Renderer& renderer, const Mat4& transform);
    void setHead(float x, float y);

    bool _fastMode = false;
    bool _startingPositionInitialized = false;
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Vec2 _positionR;
    float _stroke = 0;
    float _fadeDelta = 0;
    float _minSeg = 0;
    unsigned int _maxPoints = 0;
    unsigned int _pointCount = 0;
    unsigned int _previousPointCount = 0;
    std::vector<Vec2> _pointVertexes;
    std::vector<float> _pointState;
    std::vector<Vec2> _vertices;
    std::vector<unsigned char> _colorPointer;
    std::vector<float> _texCoords;
    CustomCommand _customCommand;
    Mat4 _drawTransform;
};

} // namespace kite
