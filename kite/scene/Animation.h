#pragma once

#include "kite/runtime/Clonable.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"
#include "kite/scene/AnimationFrame.h"

#include <string>

namespace kite {

class SpriteFrame;
class Texture2D;

// A frame animation: frames each shown for their delay units, one delay per unit in seconds for
// the whole list, played `loops` times. The total of delay units is kept by the adders and the
// creators only: setFrames and a frame's setDelayUnits leave it as it is.
class Animation : public Ref, public Clonable
{
public:
    // One loop, no delay.
    static Animation* create();
    // One frame of one delay unit per sprite frame.
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& spriteFrames,
                                             float delayPerUnit = 0.0f, unsigned int loops = 1);
    // Shares the frame objects.
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops = 1);

    // One delay unit, no user info. A null frame is refused with a log line.
    void addSpriteFrame(SpriteFrame* spriteFrame);
    // The whole image; nothing (with a log line) when it cannot be loaded.
    void addSpriteFrameWithFile(const std::string& filename);
    // Rect in points. A null texture is refused with a log line.
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    // One loop, in seconds.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delayPerUnit) { _delayPerUnit = delayPerUnit; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    const Vector<AnimationFrame*>& getFrames() const { return _frames; }
    void setFrames(const Vector<AnimationFrame*>& frames) { _frames = frames; }

    // Shares the frame objects.
    Animation* clone() const override;

private:
    Animation() = default;

    float _totalDelayUnits = 0.0f;
    float _delayPerUnit = 0.0f;
    Vector<AnimationFrame*> _frames;
    bool _restoreOriginalFrame = false;
    unsigned int _loops = 0;
};

} // namespace kite
