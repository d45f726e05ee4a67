#pragma once

#include "kite/runtime/Color3B.h"
#include "kite/ui/Widget.h"
#include "kite/ui/WidgetImage.h"

#include <string>

namespace kite {
class Label;
}

namespace kite::ui {

// A push button: shows its normal, pressed or disabled image as the widget's bright style changes,
// with an optional title in a system font on top. Without a pressed image the normal image and the
// title zoom while pressed; with one, the zoom is an option.
class Button : public Widget
{
public:
    // Without init, as scripts construct it: no images or title until init makes them.
    Button();
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "",
                          TextureSource source = TextureSource::FILE);
    // The object factory's hook for "Button".
    static Ref* createInstance();

    std::string getDescription() const override;
    bool init() override;
    virtual bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                const std::string& disableImage, TextureSource source);

    void loadTextures(const std::string& normal, const std::string& selected,
                      const std::string& disabled, TextureSource source = TextureSource::FILE);
    void loadTextureNormal(const std::string& name, TextureSource source = TextureSource::FILE);
    void loadTexturePressed(const std::string& name, TextureSource source = TextureSource::FILE);
    void loadTextureDisabled(const std::string& name, TextureSource source = TextureSource::FILE);

    void setCapInsets(const Rect& capInsets);
    void setCapInsetsNormalRenderer(const Rect& capInsets);
    void setCapInsetsPressedRenderer(const Rect& capInsets);
    void setCapInsetsDisabledRenderer(const Rect& capInsets);
    const Rect& getCapInsetsNormalRenderer() const { return _normal.capInsets; }
    const Rect& getCapInsetsPressedRenderer() const { return _pressed.capInsets; }
    const Rect& getCapInsetsDisabledRenderer() const { return _disabled.capInsets; }

    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return static_cast<float>(_titleFontSize); }
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return _titleFontName; }
    Label* getTitleRenderer() const { return _titleRenderer; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    virtual Size getNormalImageSize() const { return _normal.imageSize; }
    // Per axis, the larger of the title and the normal image.
    virtual Size getNaturalSize() const;

    Scale9Sprite* getRendererNormal() const { return _normal.renderer; }
    Scale9Sprite* getRendererClicked() const { return _pressed.renderer; }
    Scale9Sprite* getRendererDisabled() const { return _disabled.renderer; }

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
    // Init makes the three images and the title together; a button constructed without init has
    // none, and its image, title and state operations then do nothing.
    bool hasRenderers() const { return _titleRenderer != nullptr; }
    // A title or font change resizes a button that follows its natural size.
    void updateContentSize();
    void fit(WidgetImage& image);
    void setImagesVisible(bool normal, bool pressed, bool disabled);
    // Scales the title to `scale`, or over a short action when `animated`.
    void scaleTitle(float scale, bool animated);

    WidgetImage _normal;
    WidgetImage _pressed;
    WidgetImage _disabled;
    Label* _titleRenderer = nullptr;
    float _zoomScale = 0.1f;
    bool _prevIgnoreSize = true;
    bool _scale9Enabled = false;
    bool _pressedActionEnabled = false;
    std::string _titleFontName = "Thonburi";
    int _titleFontSize = 10;
};

} // namespace kite::ui
