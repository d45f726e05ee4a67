#pragma once

namespace kite::ui {

// Flipping for nodes that mirror as a whole: the flip is the sign of the stored scale, while the
// scale getters and setters keep speaking of the scale without that sign, so callers never see it.
template <class Base>
class FlippedByScale : public Base
{
public:
    void setScaleX(float scaleX) override { Base::setScaleX(_flippedX ? -scaleX : scaleX); }
    float getScaleX() const override { return _flippedX ? -Base::getScaleX() : Base::getScaleX(); }
    void setScaleY(float scaleY) override { Base::setScaleY(_flippedY ? -scaleY : scaleY); }
    float getScaleY() const override { return _flippedY ? -Base::getScaleY() : Base::getScaleY(); }
    void setScale(float scale) override
    {
        setScaleX(scale);
        setScaleY(scale);
        Base::setScaleZ(scale);
    }
    float getScale() const override { return getScaleX(); }
    void setScale(float scaleX, float scaleY) override
    {
        setScaleX(scaleX);
        setScaleY(scaleY);
    }

    virtual void setFlippedX(bool flippedX)
    {
        const float scale = getScaleX();
        _flippedX = flippedX;
        setScaleX(scale);
    }
    virtual bool isFlippedX() const { return _flippedX; }
    virtual void setFlippedY(bool flippedY)
    {
        const float scale = getScaleY();
        _flippedY = flippedY;
        setScaleY(scale);
    }
    virtual bool isFlippedY() const { return _flippedY; }

protected:
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace kite::ui
