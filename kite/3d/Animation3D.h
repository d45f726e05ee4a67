#pragma once

#include "kite/3d/Animation3DData.h"
#include "kite/3d/AnimationCurve.h"
#include "kite/runtime/Ref.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace kite {

// One skeletal animation of a model file: per bone name, up to three key curves (translation,
// rotation, scale), and the animation's length. Holds no playback state; Animate3D plays it.
class Animation3D : public Ref
{
public:
    // The curves of one bone; each is null when the bone has no such keys.
    struct Curve
    {
        Curve() = default;
        ~Curve();
        Curve(const Curve&) = delete;
        Curve& operator=(const Curve&) = delete;

        AnimationCurve<3>* translateCurve = nullptr;
        AnimationCurve<4>* rotCurve = nullptr;
        AnimationCurve<3>* scaleCurve = nullptr;
    };

    // The animation of that name ("" for the file's first), loaded once per full path and name;
    // null, with a log line, when the file or the animation cannot be read.
    static Animation3D* create(const std::string& filename, const std::string& animationName = "");

    bool initWithFile(const std::string& filename, const std::string& animationName);
    // Keys are sorted by time per curve, equal times keeping their file order.
    bool init(const Animation3DData& data);

    Curve* getBoneCurveByName(const std::string& name) const;
    const std::unordered_map<std::string, std::unique_ptr<Curve>>& getBoneCurves() const
    {
        return _boneCurves;
    }
    float getDuration() const { return _duration; }

private:
    Animation3D() = default;

    Curve& curveOf(const std::string& boneName);

    std::unordered_map<std::string, std::unique_ptr<Curve>> _boneCurves;
    float _duration = 0.0f;
};

} // namespace kite
