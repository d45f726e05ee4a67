#pragma once

#include "kite/ui/Widget.h"

#include <string>

namespace kite::ui {

class Scale9Sprite;

// One image of an image widget: the nine-slice renderer that draws it, where it came from, its
// natural size and cap insets, and the scale last used to stretch it to the widget. A widget
// constructed without init has no renderer: loading then takes nothing and fitting does nothing.
class WidgetImage
{
public:
    // Loads `name` into the renderer unless it is empty or already loaded from `source`. An image
    // that cannot be taken (no texture for a file, no frame for a name) is logged and leaves
    // everything as it was, so a widget never counts a missing image as shown. True when the
    // renderer took a new image.
    bool load(const std::string& name, Widget::TextureSource source);
    // Whether `name` can be had from `source`: a texture for a file, a frame for a frame name.
    // When it cannot, one line says so (the file reader's, when it refused the file).
    static bool canLoad(const std::string& name, Widget::TextureSource source);
    // Restricted to the image's size; reaches the renderer only while nine-slicing is on.
    void setCapInsets(const Rect& capInsets, bool scale9Enabled);
    // Stretches the renderer over `contentSize` and centres it there. With `ignoreSize` the image
    // keeps its own size; nine-slicing resizes rather than scales; an empty image is left alone.
    void fit(const Size& contentSize, bool ignoreSize, bool scale9Enabled);
    // Refits only when the content size or the image changed since the last fit.
    void fitIfStale(const Size& contentSize, bool ignoreSize, bool scale9Enabled);
    void restoreScale();

    Scale9Sprite* renderer = nullptr;
    std::string name;
    Widget::TextureSource source = Widget::TextureSource::FILE;
    Size imageSize;
    Rect capInsets;
    Vec2 scale{1, 1};
    bool loaded = false;
    bool fitStale = true;
};

} // namespace kite::ui
