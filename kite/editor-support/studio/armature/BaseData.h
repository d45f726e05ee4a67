#pragma once

#include "kite/runtime/Color4B.h"
#include "kite/runtime/Ref.h"

#include <cstdint>

namespace studio {

// The transform and colour of a bone or of a key frame. Bones and tweens also use it as arithmetic:
// subtract gives the difference between two key frames, copy fills a working frame.
class BaseData : public kite::Ref
{
public:
    static BaseData* create();

    BaseData() = default;

    // All thirteen values of other.
    virtual void copy(const BaseData* other);
    // This becomes to minus from. With limit, each skew difference is brought towards -pi..pi by
    // at most one turn; the extra turns of to are added after that, so they survive the limit.
    virtual void subtract(BaseData* from, BaseData* to, bool limit);
    // The four bytes; usesColor is left alone.
    virtual void setColor(const kite::Color4B& color);
    // Each component cut to its low 8 bits: a difference of -1 reads 255.
    virtual kite::Color4B getColor();

    float x = 0.0f;
    float y = 0.0f;
    int32_t zOrder = 0;
    // Radians.
    float skewX = 0.0f;
    float skewY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Whole turns a tween towards this frame adds.
    float extraTurns = 0.0f;
    bool usesColor = false;
    // Full ints, not bytes: a difference is often negative.
    int32_t a = 255;
    int32_t r = 255;
    int32_t g = 255;
    int32_t b = 255;
};

} // namespace studio
