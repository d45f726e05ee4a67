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

    float start() const { return _start; }
    void setStart(float start) { _start = start; }
    float end() const { return _end; }
    void setEnd(float end) { _end = end; }
    int interpolationType() const { return _type; }
    void setInterpolationType(int type) { _type = type; }

private:
    float _start;
    float _end;
    int _type;
};

} // namespace KiteAudio
