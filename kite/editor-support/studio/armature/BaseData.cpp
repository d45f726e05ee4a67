/*
 * Implements the value arithmetic behind tweening: copying a whole frame, and taking the
 * difference between two frames with its skews wrapped and extra turns applied. Colour is held as
 * ints so that differences keep their sign, and is narrowed to bytes only when read as a Color4B.
 */
#include "kite/editor-support/studio/armature/BaseData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/runtime/RefuseNull.h"

namespace studio {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr float kTurn = 6.2831855f;

// One step of a turn at most, not a modulo: a tween between key frames wraps once.
float limitToHalfTurn(float skew)
{
    // A skew of 4.0 becomes about -2.28, the shorter way round; 10.0 becomes about 3.72 and stays
    // there, still past half a turn.
    if (static_cast<double>(skew) > kPi)
        skew -= kTurn;
    if (static_cast<double>(skew) < -kPi)
        skew += kTurn;
    return skew;
}

} // namespace

BaseData* BaseData::create()
{
    return createData<BaseData>();
}

void BaseData::copy(const BaseData* other)
{
    // A refused source leaves every value here as it was.
    if (kite::refuseNull(other, "BaseData::copy", "source"))
        return;
    x = other->x;
    y = other->y;
    zOrder = other->zOrder;
    skewX = other->skewX;
    skewY = other->skewY;
    scaleX = other->scaleX;
    scaleY = other->scaleY;
    extraTurns = other->extraTurns;
    usesColor = other->usesColor;
    a = other->a;
    r = other->r;
    g = other->g;
    b = other->b;
}

void BaseData::subtract(BaseData* from, BaseData* to, bool limit)
{
    if (kite::refuseNull(from, "BaseData::subtract", "from")
        || kite::refuseNull(to, "BaseData::subtract", "to"))
        return;
    // Each value depends only on the same value of the two frames, so this object may itself be
    // one of them. The z order and this object's own extra turns are not touched.
    x = to->x - from->x;
    y = to->y - from->y;
    skewX = to->skewX - from->skewX;
    skewY = to->skewY - from->skewY;
    scaleX = to->scaleX - from->scaleX;
    scaleY = to->scaleY - from->scaleY;

    // The flag stays set once any of the three has it. With none set, the colour difference is
    // zero, whatever the components hold.
    usesColor = usesColor || from->usesColor || to->usesColor;
    a = usesColor ? to->a - from->a : 0;
    r = usesColor ? to->r - from->r : 0;
    g = usesColor ? to->g - from->g : 0;
    b = usesColor ? to->b - from->b : 0;

    if (limit)
    {
        skewX = limitToHalfTurn(skewX);
        skewY = limitToHalfTurn(skewY);
    }
    // With one extra turn, differences of 0.5 and -0.5 become about 6.78 and -6.78, so a plain
    // rotation keeps its skews opposite.
    if (to->extraTurns != 0.0f)
    {
        // The two skews turn in opposite senses.
        const double turns = static_cast<double>(to->extraTurns) * kPi * 2.0;
        skewX = static_cast<float>(skewX + turns);
        skewY = static_cast<float>(skewY - turns);
    }
}

void BaseData::setColor(const kite::Color4B& color)
{
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

kite::Color4B BaseData::getColor()
{
    return kite::Color4B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                         static_cast<uint8_t>(a));
}

} // namespace studio
