#pragma once

#include "kite/ui/Widget.h"
#include "kite/ui/WidgetImage.h"

#include <string>

namespace kite::ui {

// A widget that shows one image stretched to its size, plainly or as a nine-slice image.
class ImageView : public Widget
{
public:
    // Without init, as scripts construct it: no image until init makes its renderer.
    ImageView() = default;
    static ImageView* create();
    static ImageView* create(const std::string& imageFileName,
                             TextureSource source = TextureSource::FILE);
    // The object factory's hook for "ImageView".
    static Ref* createInstance();

    std::string getDescription() const override;
    bool init() override;
    virtual bool initWithImage(const std::string& imageFileName, TextureSource source);

    void loadTexture(const std::string& fileName, TextureSource source = TextureSource::FILE);
    // Only for a plain image that has been loaded.
    void setTextureRect(const Rect& rect);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _image.capInsets; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override { return _image.imageSize; }

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

private:
    bool _scale9Enabled = false;
    bool _prevIgnoreSize = true;
    WidgetImage _image;
};

} // namespace kite::ui
