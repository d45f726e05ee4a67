#pragma once

#include "kite/render/CustomCommand.h"
#include "kite/render/V2F_C4B_T2F.h"
#include "kite/runtime/Mat4.h"
#include "kite/scene/Node.h"

#include <vector>

namespace kite {

class Sprite;

// Shows the part of a sprite chosen by a percentage: a clock-hand sweep about a midpoint (radial), or
// a rectangle growing from a midpoint (bar). The sprite is not a child: the timer builds a small
// vertex array from the sprite's current quad and draws it with the sprite's texture, blend function
// and colour. The array is built lazily, when the percentage changes; until then nothing is drawn.
class ProgressTimer : public Node
{
public:
    enum class Type
    {
        RADIAL,
        BAR,
    };

    // A radial timer at 0 % about the sprite's centre, growing on both axes. The sprite is
    // required: null is refused with a log line and gives null.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    Type getType() const { return _type; }
    // A change of type discards the built geometry.
    void setType(Type type);

    float getPercentage() const { return _percentage; }
    // Clamped to 0..100; a new value rebuilds the geometry.
    void setPercentage(float percentage);

    Sprite* getSprite() const { return _sprite; }
    // Takes the sprite's content size and discards the built geometry. Null is refused (logged):
    // the colour and size of a timer come from its sprite.
    void setSprite(Sprite* sprite);

    bool isReverseDirection() const { return _reverseDirection; }
    // Stores the flag only: the new direction shows in what the next rebuild writes.
    void setReverseDirection(bool reverse);
    // Stores the flag and discards the built geometry, so the next rebuild writes every vertex.
    void setReverseProgress(bool reverse);

    // In alpha space, (0, 0) the sprite's bottom left and (1, 1) its top right; clamped to it.
    const Vec2& getMidpoint() const { return _midpoint; }
    void setMidpoint(const Vec2& midpoint);

    // Per axis, how much of it a bar reveals as the percentage grows: 1 all of it, 0 none (the
    // whole axis always shows).
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }

    // The built geometry: empty until a percentage change while a sprite is set.
    const std::vector<V2F_C4B_T2F>& getVertices() const { return _vertices; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // Colour and opacity are the sprite's.
    uint8_t getOpacity() const override;
    void setOpacity(uint8_t opacity) override;
    const Color3B& getColor() const override;
    void setColor(const Color3B& color) override;
    void updateColor() override;

protected:
    ProgressTimer();
    bool initWithSprite(Sprite* sprite);

private:
    void updateProgress();
    void updateRadial();
    void updateBar();
    void discardGeometry() { _vertices.clear(); }
    void onDraw(Renderer& renderer);

    // The alpha point of boundary corner 0 to 3, counted clockwise from the top right (counter-
    // clockwise from the top left when reversed).
    Vec2 boundaryCorner(int index) const;
    // Position and texture coordinates of the sprite at the alpha point; the colour is left alone.
    void placeVertex(V2F_C4B_T2F& vertex, const Vec2& alpha) const;

    Type _type = Type::RADIAL;
    Vec2 _midpoint;
    Vec2 _barChangeRate;
    float _percentage = 0.0f;
    Sprite* _sprite = nullptr;
    std::vector<V2F_C4B_T2F> _vertices;
    bool _reverseDirection = false;

    CustomCommand _customCommand;
    Mat4 _drawTransform;
};

} // namespace kite
