#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Value.h"

namespace scenebuilder {

// One keyframe of an animated property: the value (or object, for sprite frames) the property
// reaches at `time` seconds from the start of its sequence, and the easing of the segment that
// starts here.
class SBKeyframe : public kite::Ref
{
public:
    enum class EasingType
    {
        INSTANT,
        LINEAR,
        EASE_IN,
        EASE_OUT,
        EASE_IN_OUT,
        ELASTIC_IN,
        ELASTIC_OUT,
        ELASTIC_IN_OUT,
        BOUNCE_IN,
        BOUNCE_OUT,
        BOUNCE_IN_OUT,
        BACK_IN,
        BACK_OUT,
        BACK_IN_OUT
    };

    static SBKeyframe* create();
    ~SBKeyframe() override;

    const kite::Value& getValue() const { return _value; }
    void setValue(const kite::Value& value) { _value = value; }
    kite::Ref* getObject() const { return _object; }
    // Retains the new object before releasing the old one, so handing in the held one is safe.
    void setObject(kite::Ref* object) { kite::assignRetained(_object, object); }
    float getTime() const { return _time; }
    void setTime(float time) { _time = time; }
    int getEasingType() const { return _easingType; }
    void setEasingType(int easingType) { _easingType = easingType; }
    float getEasingOption() const { return _easingOption; }
    void setEasingOption(float easingOption) { _easingOption = easingOption; }

private:
    kite::Value _value;
    kite::Ref* _object = nullptr;
    float _time = 0.0f;
    int _easingType = 0;
    float _easingOption = 0.0f;
};

} // namespace scenebuilder
