#pragma once

#include "kite/ui/Widget.h"
#include "kite/ui/WidgetImage.h"

#include <string>

namespace kite::ui {

// A horizontal progress bar: one image showing a percent of its length, growing from the left or
// the right edge. A plain image is cropped, a nine-slice image narrowed.
class LoadingBar : public Widget
{
public:
    enum class Direction
    {
        LEFT = 0,
        RIGHT = 1,
    };

    // Without init, as scripts construct it: no image until init makes its renderer.
    LoadingBar() = default;
    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0);
    static LoadingBar* create(const std::string& textureName, TextureSource source,
                              float percentage = 0);
    // The object factory's hook for "LoadingBar".
    static Ref* createInstance();

    std::string getDescription() const override;

    void loadTexture(const std::string& name, TextureSource source = TextureSource::FILE);
    // Moves the bar's edge; the shown part is redrawn at the next percent change.
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _bar.capInsets; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override { return _bar.imageSize; }

    Scale9Sprite* getBarRenderer() const { return _bar.renderer; }

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

private:
    // The renderer's anchor, and the plain image's mirroring, for the direction.
    void applyDirectionToRenderer();
    void placeRenderer();
    void updateProgressDisplay();
    void fitBar();

    Direction _direction = Direction::LEFT;
    float _percent = 100;
    // The width 100 % fills.
    float _totalLength = 0;
    WidgetImage _bar;
    bool _scale9Enabled = false;
    bool _prevIgnoreSize = true;
};

} // namespace kite::ui
