#pragma once

namespace KiteAudio {

// A value between a start and an end along a curve, for t from 0 to 1.
class CDFloatInterpolator
{
public:
    enum Type
    {
        Linear = 0,
        SmoothStep = 1,
        // Rising: slow, then fast; falling: fast, then slow.
        Exponential = 2,
    };

    CDFloatInterpolator(int type, float start, float end)
        : _start(start)
        , _end(end)
        , _type(type)
    {
    }

    // The end value from t = 1 on; 0 for an unknown type.
    float interpolate(float t) const;

    void setEnd(float end) { _end = end; }

private:
    float _start;
    float _end;
    int _type;
};

} // namespace KiteAudio
