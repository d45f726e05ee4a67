#pragma once

#include "kite/ui/Widget.h"
#include "kite/ui/WidgetSprite.h"

#include <functional>
#include <string>

namespace kite::ui {

// A box that a tap toggles between selected and unselected: a background with a cross over it, each
// with an image of its own for the disabled look and the background with one for the held look.
// Without the disabled images it greys what it has; without the held one it zooms while held.
class CheckBox : public Widget
{
public:
    enum class EventType
    {
        SELECTED = 0,
        UNSELECTED = 1,
    };
    using CheckBoxCallback = std::function<void(Ref*, EventType)>;

    // Without init, as scripts construct it: no images until init makes them. Starts selected;
    // init unselects it.
    CheckBox();
    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled,
                            TextureSource source = TextureSource::FILE);
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureSource source = TextureSource::FILE);
    // The object factory's hook for "CheckBox".
    static Ref* createInstance();

    std::string getDescription() const override;
    bool init() override;
    virtual bool initWithImages(const std::string& backGround,
                                const std::string& backGroundSelected, const std::string& cross,
                                const std::string& backGroundDisabled,
                                const std::string& frontCrossDisabled, TextureSource source);

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& frontCrossDisabled,
                      TextureSource source = TextureSource::FILE);
    void loadTextureBackGround(const std::string& name, TextureSource source = TextureSource::FILE);
    void loadTextureBackGroundSelected(const std::string& name,
                                       TextureSource source = TextureSource::FILE);
    void loadTextureFrontCross(const std::string& name, TextureSource source = TextureSource::FILE);
    void loadTextureBackGroundDisabled(const std::string& name,
                                       TextureSource source = TextureSource::FILE);
    void loadTextureFrontCrossDisabled(const std::string& name,
                                       TextureSource source = TextureSource::FILE);

    // Shows or hides the cross; tells no listener.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void addEventListener(const CheckBoxCallback& callback) { _checkBoxEventCallback = callback; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;

    Sprite* getBackGroundRenderer() const { return _backGround.renderer; }
    Sprite* getBackGroundSelectedRenderer() const { return _backGroundSelected.renderer; }
    Sprite* getFrontCrossRenderer() const { return _frontCross.renderer; }
    Sprite* getBackGroundDisabledRenderer() const { return _backGroundDisabled.renderer; }
    Sprite* getFrontCrossDisabledRenderer() const { return _frontCrossDisabled.renderer; }

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void showNormalState() override;
    void showPressedState() override;
    void showDisabledState() override;
    // Toggles after the touch-ended and click callbacks, and says so.
    void sendTouchEndedEvents() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

private:
    // Init makes the five sprites together; without them the image, state and fit operations do
    // nothing.
    bool hasRenderers() const { return _backGround.renderer != nullptr; }
    void loadImage(WidgetSprite& image, const std::string& name, TextureSource source);
    void sendEvent(EventType type);

    WidgetSprite _backGround;
    WidgetSprite _backGroundSelected;
    WidgetSprite _frontCross;
    WidgetSprite _backGroundDisabled;
    WidgetSprite _frontCrossDisabled;
    bool _selected = true;
    CheckBoxCallback _checkBoxEventCallback;
    float _zoomScale = 0.1f;
    // The scale that stretches the background over the content; the cross shares it.
    Vec2 _backGroundScale{1, 1};
};

} // namespace kite::ui
