#pragma once

namespace kite {

// The physics world a scene may carry; the Director steps it once per frame before drawing.
class PhysicsWorld
{
public:
    virtual ~PhysicsWorld() = default;

    bool isAutoStep() const { return _autoStep; }
    void setAutoStep(bool autoStep) { _autoStep = autoStep; }
    virtual void update(float delta, bool userCall = false) = 0;

private:
    bool _autoStep = true;
};

} // namespace kite
