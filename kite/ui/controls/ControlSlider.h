#pragma once

#include "kite/ui/controls/Control.h"

#include <string>

namespace kite {
class Sprite;
}

namespace kite::extension {

// A horizontal slider: a value mapped along its background's width, a progress bar cropped at the
// thumb, and a selected thumb shown while dragging. Every value set sends VALUE_CHANGED.
class ControlSlider : public Control
{
public:
    // Each create gives null, with one log line, when an image or sprite is missing.
    static ControlSlider* create(const std::string& backgroundFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    static ControlSlider* create(const std::string& backgroundFile, const std::string& progressFile,
                                 const std::string& thumbFile,
                                 const std::string& selectedThumbFile);
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb);
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb,
                                 Sprite* selectedThumb);

    virtual bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb);
    virtual bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb,
                                 Sprite* selectedThumb);

    virtual void setMaximumValue(float value);
    virtual void setValue(float value);
    virtual void setMinimumValue(float value);
    virtual float getValue() const { return _value; }
    virtual float getMinimumValue() const { return _minimumValue; }
    virtual float getMaximumValue() const { return _maximumValue; }
    virtual float getMinimumAllowedValue() const { return _minimumAllowedValue; }
    virtual void setMinimumAllowedValue(float value) { _minimumAllowedValue = value; }
    virtual float getMaximumAllowedValue() const { return _maximumAllowedValue; }
    virtual void setMaximumAllowedValue(float value) { _maximumAllowedValue = value; }
    virtual Sprite* getThumbSprite() const { return _thumbSprite; }
    virtual void setThumbSprite(Sprite* sprite);
    virtual Sprite* getSelectedThumbSprite() const { return _selectedThumbSprite; }
    virtual void setSelectedThumbSprite(Sprite* sprite);
    virtual Sprite* getProgressSprite() const { return _progressSprite; }
    virtual void setProgressSprite(Sprite* sprite);
    virtual Sprite* getBackgroundSprite() const { return _backgroundSprite; }
    virtual void setBackgroundSprite(Sprite* sprite);

    // The touch in node space, x clamped to the background's width.
    Vec2 locationFromTouch(Touch* touch);

    void setEnabled(bool enabled) override;
    void needsLayout() override;
    // The thumb may be caught hanging half past either end.
    bool isTouchInside(Touch* touch) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    // Ends like a release outside: the idle look comes back, with no final value.
    void onTouchCancelled(Touch* touch, Event* event) override;

    ControlSlider() = default;

    ~ControlSlider() override;

private:
    float valueForLocation(const Vec2& location) const;
    void showIdleThumb();

    float _value = 0;
    float _minimumValue = 0;
    float _maximumValue = 0;
    float _minimumAllowedValue = 0;
    float _maximumAllowedValue = 0;
    Sprite* _thumbSprite = nullptr;
    Sprite* _selectedThumbSprite = nullptr;
    Sprite* _progressSprite = nullptr;
    Sprite* _backgroundSprite = nullptr;
};

} // namespace kite::extension
