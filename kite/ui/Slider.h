#pragma once

#include "kite/ui/Widget.h"
#include "kite/ui/WidgetImage.h"
#include "kite/ui/WidgetSprite.h"

#include <functional>
#include <string>

namespace kite::ui {

// A horizontal slider: a bar, a progress image over the bar up to the value, and a ball the player
// drags. The value is a whole percent from 0 to 100; every press and move on the ball reports it.
class Slider : public Widget
{
public:
    enum class EventType
    {
        PERCENT_CHANGED = 0,
    };
    using SliderCallback = std::function<void(Ref*, EventType)>;

    // Without init, as scripts construct it: no images until init makes them.
    Slider();
    static Slider* create();
    static Slider* create(const std::string& barTexture, const std::string& normalBallTexture,
                          TextureSource source = TextureSource::FILE);
    // The object factory's hook for "Slider".
    static Ref* createInstance();

    std::string getDescription() const override;

    void loadBarTexture(const std::string& name, TextureSource source = TextureSource::FILE);
    void loadProgressBarTexture(const std::string& name,
                                TextureSource source = TextureSource::FILE);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "",
                              TextureSource source = TextureSource::FILE);
    void loadSlidBallTextureNormal(const std::string& name,
                                   TextureSource source = TextureSource::FILE);
    void loadSlidBallTexturePressed(const std::string& name,
                                    TextureSource source = TextureSource::FILE);
    void loadSlidBallTextureDisabled(const std::string& name,
                                     TextureSource source = TextureSource::FILE);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsBarRenderer(const Rect& capInsets);
    void setCapInsetProgressBarRebderer(const Rect& capInsets);
    const Rect& getCapInsetsBarRenderer() const { return _bar.capInsets; }
    const Rect& getCapInsetsProgressBarRebderer() const { return _progressBar.capInsets; }

    // Clamped to 0..100; tells no listener.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    void addEventListener(const SliderCallback& callback) { _sliderEventCallback = callback; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // Only the ball takes touches.
    bool hitTest(const Vec2& worldPoint) override;
    bool handleTouchBegan(Touch* touch, Event* event) override;
    // Follows the finger without the widget's own move handling: no highlight tracking, no moved
    // callbacks, nothing passed to the parent.
    void handleTouchMoved(Touch* touch, Event* event) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;

    Scale9Sprite* getBarRenderer() const { return _bar.renderer; }
    Scale9Sprite* getProgressBarRenderer() const { return _progressBar.renderer; }
    Node* getBallRenderer() const { return _ball; }
    Sprite* getBallNormalRenderer() const { return _ballNormal.renderer; }
    Sprite* getBallPressedRenderer() const { return _ballPressed.renderer; }

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void showNormalState() override;
    void showPressedState() override;
    void showDisabledState() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

private:
    bool hasRenderers() const { return _ball != nullptr; }
    // The percent at the world point along the bar, 0 while the bar has no length.
    int percentAt(const Vec2& worldPoint) const;
    void sendPercentChanged();
    void fitBar();
    void fitProgressBar();

    WidgetImage _bar;
    WidgetImage _progressBar;
    WidgetSprite _ballNormal;
    WidgetSprite _ballPressed;
    WidgetSprite _ballDisabled;
    Node* _ball = nullptr;
    float _barLength = 0;
    int _percent = 0;
    bool _scale9Enabled = false;
    bool _prevIgnoreSize = true;
    float _zoomScale = 0.1f;
    SliderCallback _sliderEventCallback;
};

} // namespace kite::ui
