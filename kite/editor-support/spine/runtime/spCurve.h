#pragma once

#include <vector>

namespace spine {

// How a timeline moves from each key to the next: straight, holding the key's value, or along a
// Bézier whose ends are fixed at (0, 0) and (1, 1).
class spCurve
{
public:
    explicit spCurve(int keyCount);

    void setLinear(int key);
    void setStepped(int key);
    void setBezier(int key, float cx1, float cy1, float cx2, float cy2);

    // How far from `key` towards the next key the value is when `percent` of the time between
    // them has passed, both in [0, 1].
    float getPercent(int key, float percent) const;

private:
    enum class Kind
    {
        Linear,
        Stepped,
        Bezier
    };
    struct Segment
    {
        Kind kind = Kind::Linear;
        float cx1 = 0;
        float cy1 = 0;
        float cx2 = 1;
        float cy2 = 1;
    };
    void set(int key, const Segment& segment);

    std::vector<Segment> _segments;
};

} // namespace spine
