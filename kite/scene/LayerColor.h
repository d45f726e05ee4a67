#pragma once

#include "kite/render/BlendProtocol.h"
#include "kite/render/CustomCommand.h"
#include "kite/runtime/Color4B.h"
#include "kite/runtime/Color4F.h"
#include "kite/scene/Layer.h"

namespace kite {

// A layer that fills its rectangle with one colour. Its corners are taken to world space while the
// tree is visited, so the fill's program needs no model-view matrix of its own.
class LayerColor : public Layer, public BlendProtocol
{
public:
    // Transparent black, the window's size.
    static LayerColor* create();
    // The window's size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    std::string getDescription() const override;

    void setContentSize(const Size& size) override;
    void changeWidthAndHeight(float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);

    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;

    void updateColor() override;

    // Draws the strip; run by the renderer at the command's place in the frame.
    void onDraw(Renderer* renderer, const Mat4& transform);

    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    // Corners (0, 0), (w, 0), (0, h), (w, h) in node space.
    Vec2 _squareVertices[4];
    Color4F _squareColors[4];
    CustomCommand _customCommand;
    // The corners in world space, as of the last draw.
    Vec3 _noMVPVertices[4];
};

} // namespace kite
