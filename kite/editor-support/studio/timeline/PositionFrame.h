/*
 * Keeps a key position whose axes can be set together or singly, beside two private per-axis
 * floats that start at 0 and have no accessor. Timeline enters a frame through onEnter before it
 * passes that frame a fraction through apply.
 */
#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"
#include "kite/runtime/Vec2.h"

namespace studio::timeline {

// Moves the node, tweened toward the next key frame.
class PositionFrame : public Frame
{
public:
    static PositionFrame* create() { return createKind<PositionFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    void apply(float p) override;
    Frame* clone() override;

    void setPosition(const kite::Vec2& position) { _position = position; }
    const kite::Vec2& getPosition() const { return _position; }
    void setX(float x) { _position.x = x; }
    float getX() const { return _position.x; }
    void setY(float y) { _position.y = y; }
    float getY() const { return _position.y; }

private:
    kite::Vec2 _position;
    float _betweenX = 0;
    float _betweenY = 0;
};

} // namespace studio::timeline
