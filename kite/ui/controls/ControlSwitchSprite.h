#pragma once

#include "kite/actions/ActionTweenDelegate.h"
#include "kite/scene/Sprite.h"

namespace kite {
class ClippingNode;
class Label;
} // namespace kite

namespace kite::extension {

// The picture of a switch: the strip of on sprite, thumb and off sprite (with optional labels)
// sliding under the outline of a mask image.
class ControlSwitchSprite : public Sprite, public ActionTweenDelegate
{
public:
    // Null, with one log line, when the mask, on, off or thumb sprite is missing.
    static ControlSwitchSprite* create(Sprite* mask, Sprite* onSprite, Sprite* offSprite,
                                       Sprite* thumbSprite, Label* onLabel, Label* offLabel);

    // Clamped between the off and on positions; lays the strip out.
    virtual void setSliderXPosition(float x);
    float getSliderXPosition() const { return _sliderXPosition; }
    virtual float getOnPosition() const { return _onPosition; }
    virtual void setOnPosition(float position) { _onPosition = position; }
    virtual float getOffPosition() const { return _offPosition; }
    virtual void setOffPosition(float position) { _offPosition = position; }
    virtual Texture2D* getMaskTexture() const { return _maskTexture; }
    virtual void setMaskTexture(Texture2D* texture);
    // Stored and returned only.
    virtual int getTextureLocation() const { return _textureLocation; }
    virtual void setTextureLocation(int location) { _textureLocation = location; }
    virtual int getMaskLocation() const { return _maskLocation; }
    virtual void setMaskLocation(int location) { _maskLocation = location; }
    virtual Sprite* getOnSprite() const { return _onSprite; }
    virtual void setOnSprite(Sprite* sprite);
    virtual Sprite* getOffSprite() const { return _offSprite; }
    virtual void setOffSprite(Sprite* sprite);
    virtual Sprite* getThumbSprite() const { return _thumbSprite; }
    virtual void setThumbSprite(Sprite* sprite);
    virtual Label* getOnLabel() const { return _onLabel; }
    virtual void setOnLabel(Label* label);
    virtual Label* getOffLabel() const { return _offLabel; }
    virtual void setOffLabel(Label* label);

    void updateTweenAction(float value, const std::string& key) override;

    void needsLayout();

protected:
    ControlSwitchSprite() = default;
    ~ControlSwitchSprite() override;

private:
    bool initWithMaskSprite(Sprite* mask, Sprite* onSprite, Sprite* offSprite, Sprite* thumbSprite,
                            Label* onLabel, Label* offLabel);

    float _sliderXPosition = 0;
    float _onPosition = 0;
    float _offPosition = 0;
    Texture2D* _maskTexture = nullptr;
    int _textureLocation = 0;
    int _maskLocation = 0;
    Sprite* _onSprite = nullptr;
    Sprite* _offSprite = nullptr;
    Sprite* _thumbSprite = nullptr;
    Label* _onLabel = nullptr;
    Label* _offLabel = nullptr;
    Sprite* _clipperStencil = nullptr;
};

} // namespace kite::extension
