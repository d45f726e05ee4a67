#pragma once

#include "kite/ui/controls/Control.h"
#include "kite/ui/controls/ControlUtils.h"

namespace kite {
class Sprite;
}

namespace kite::extension {

class ControlHuePicker;
class ControlSaturationBrightnessPicker;

// A colour chooser: a hue ring and a saturation-brightness disc on a panel, all drawn from the
// sheet "extensions/KTControlColourPickerSpriteSheet.plist". The chosen colour is the node colour;
// each change made through the two parts sends VALUE_CHANGED.
class ControlColourPicker : public Control
{
public:
    static constexpr const char* kSheetPlist = "extensions/KTControlColourPickerSpriteSheet.plist";
    static constexpr const char* kSheetImage = "extensions/KTControlColourPickerSpriteSheet.png";

    // Null, with one log line, when the sheet or one of its frames is missing.
    static ControlColourPicker* create();

    bool init() override;

    virtual ControlSaturationBrightnessPicker* getcolourPicker() const { return _colourPicker; }
    virtual void setcolourPicker(ControlSaturationBrightnessPicker* picker);
    virtual ControlHuePicker* getHuePicker() const { return _huePicker; }
    virtual void setHuePicker(ControlHuePicker* picker);
    virtual Sprite* getBackground() const { return _background; }
    virtual void setBackground(Sprite* sprite);

    // Takes the hue of a hue-picker sender; any other sender changes nothing.
    void hueSliderValueChanged(Ref* sender, ControlEvent event);
    // Takes the saturation and brightness of a saturation-brightness sender; any other changes nothing.
    void colourSliderValueChanged(Ref* sender, ControlEvent event);
    void updatePickersFromHSV();
    const HSV& getHSV() const { return _hsv; }

    // Moves both parts to the colour without sending an event.
    void setColor(const Color3B& colour) override;
    void setEnabled(bool enabled) override;
    bool onTouchBegan(Touch* touch, Event* event) override;

    ControlColourPicker() = default;

    ~ControlColourPicker() override;

private:
    void showCurrentColour();

    HSV _hsv;
    ControlSaturationBrightnessPicker* _colourPicker = nullptr;
    ControlHuePicker* _huePicker = nullptr;
    Sprite* _background = nullptr;
};

} // namespace kite::extension
