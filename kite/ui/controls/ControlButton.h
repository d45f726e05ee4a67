/*
 * Declares what a push button stores and the calls that change it. Titles, title colours, labels
 * and backgrounds each have a table keyed by control state, and setters and getters ending in
 * ForState take the state they are about. Beside the tables stand single current values (title,
 * colour, label, background), which their getters return without naming a state. Touch, enabled,
 * selected, highlighted, opacity and colour calls are overridden, so calls made through a Control
 * or Node pointer reach the button's own versions.
 */
#pragma once

#include "kite/runtime/Color3B.h"
#include "kite/runtime/Map.h"
#include "kite/ui/controls/Control.h"

#include <string>
#include <unordered_map>

namespace kite {
class SpriteFrame;
namespace ui {
// Only pointers to this type appear below, so code that calls methods on a background must include
// the sprite's own header.
class Scale9Sprite;
}
} // namespace kite

namespace kite::extension {

// A push button: a title label and a nine-slice background per state (falling back to the normal
// state's), sized around its title, zooming while pressed, firing the touch events in order.
class ControlButton : public Control
{
public:
    static ControlButton* create();
    // The creates below give null, with one log line, when their label or background is missing.
    static ControlButton* create(Node* label, ui::Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontName,
                                 float fontSize);
    static ControlButton* create(ui::Scale9Sprite* background);

    bool init() override;
    virtual bool initWithLabelAndBackground(Node* label, ui::Scale9Sprite* background);
    virtual bool initWithBackground(ui::Scale9Sprite* background);
    virtual bool initWithTitleFontAndSize(const std::string& title, const std::string& fontName,
                                          float fontSize);

    // Returns a copy, unlike the font name getters below, which return references; keep a copy of
    // those if the button may change in the meantime.
    virtual std::string getTitleForState(ControlState state);
    // An empty title removes the state's entry, so the normal title shows.
    virtual void setTitleForState(const std::string& title, ControlState state);
    virtual Color3B getTitleColorForState(ControlState state) const;
    virtual void setTitleColorForState(const Color3B& color, ControlState state);
    virtual Node* getTitleLabelForState(ControlState state);
    virtual void setTitleLabelForState(Node* label, ControlState state);
    virtual void setTitleTTFForState(const std::string& fontName, ControlState state);
    virtual const std::string& getTitleTTFForState(ControlState state);
    virtual void setTitleTTFSizeForState(float size, ControlState state);
    virtual float getTitleTTFSizeForState(ControlState state);
    virtual void setTitleBMFontForState(const std::string& fontFile, ControlState state);
    virtual const std::string& getTitleBMFontForState(ControlState state);
    virtual ui::Scale9Sprite* getBackgroundSpriteForState(ControlState state);
    virtual void setBackgroundSpriteForState(ui::Scale9Sprite* sprite, ControlState state);
    virtual void setBackgroundSpriteFrameForState(SpriteFrame* spriteFrame, ControlState state);
    // Horizontal comes first here, although the fields below are declared vertical first; both are
    // int, so swapped arguments compile without a warning.
    virtual void setMargins(int marginH, int marginV);

    virtual Color3B getCurrentTitleColor() const { return _currentTitleColor; }
    virtual Node* getTitleLabel() const { return _titleLabel; }
    virtual void setTitleLabel(Node* label);
    virtual ui::Scale9Sprite* getBackgroundSprite() const { return _backgroundSprite; }
    virtual void setBackgroundSprite(ui::Scale9Sprite* sprite);
    virtual const Size& getPreferredSize() const { return _preferredSize; }
    // (0, 0) turns fitting the background to the title back on.
    virtual void setPreferredSize(const Size& size);
    virtual bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    // Stores the flag and nothing more: no action is started or stopped by the call itself.
    virtual void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
    virtual float getScaleRatio() const { return _scaleRatio; }
    // Taken as given, with no range check. It is a factor, so 1 means no change in size.
    virtual void setScaleRatio(float ratio) { _scaleRatio = ratio; }
    virtual const Vec2& getLabelAnchorPoint() const { return _labelAnchorPoint; }
    virtual void setLabelAnchorPoint(const Vec2& anchor);
    virtual int getVerticalMargin() const { return _marginV; }
    // Returns the horizontal margin, despite the word origin in its name.
    virtual int getHorizontalOrigin() const { return _marginH; }

    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return _doesAdjustBackgroundImage; }
    bool isPushed() const { return _isPushed; }
    const std::string& getCurrentTitle() const { return _currentTitle; }

    void setOpacity(uint8_t opacity) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setColor(const Color3B& color) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    // The tag of the zoom action a press or release runs.
    static constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001u);

    // Leaves label and background null; one of the init methods has to run before the button is
    // used.
    ControlButton() = default;

    ~ControlButton() override;

private:
    // Private template with its body outside the class, so it can be used only where that body is
    // visible.
    template <class F>
    void forEachStateNode(F&& apply);

    bool _isPushed = false;
    bool _parentInited = false;
    bool _doesAdjustBackgroundImage = false;
    std::string _currentTitle;
    Color3B _currentTitleColor = Color3B::WHITE;
    // Null until a label is set, and getTitleLabel() hands that null on, so callers must check.
    // The same holds for the background below.
    Node* _titleLabel = nullptr;
    ui::Scale9Sprite* _backgroundSprite = nullptr;
    Size _preferredSize;
    bool _zoomOnTouchDown = false;
    float _scaleRatio = 1.1f;
    Vec2 _labelAnchorPoint;
    // With "Play" for normal and "Go" for highlighted, setting "" for highlighted erases "Go", and
    // "Play" shows in both states.
    std::unordered_map<int, std::string> _titleDispatchTable;
    std::unordered_map<int, Color3B> _titleColorDispatchTable;
    Map<int, Node*> _titleLabelDispatchTable;
    Map<int, ui::Scale9Sprite*> _backgroundSpriteDispatchTable;
    int _marginV = 2;
    int _marginH = 8;
};

} // namespace kite::extension
