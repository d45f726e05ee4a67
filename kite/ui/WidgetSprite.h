#pragma once

#include "kite/ui/Widget.h"

#include <string>

namespace kite {
class Sprite;
}

namespace kite::ui {

// One plain image of a widget (a check box's images, a slider's balls): the sprite that draws it,
// where it came from, and whether its fit to the widget is stale. A widget constructed without init
// has no sprite: loading then takes nothing.
class WidgetSprite
{
public:
    // Loads `name` into the sprite unless it is empty or already loaded from `source`. An image
    // that cannot be had is logged and leaves the sprite as it was. True when the sprite took it.
    bool load(const std::string& name, Widget::TextureSource source);
    // The sprite's scale to stretch its image over `contentSize`, (1, 1) with `ignoreSize` or for
    // an empty image, and placed at the content's centre unless the image is empty.
    Vec2 fit(const Size& contentSize, bool ignoreSize);
    void setVisible(bool visible);
    void setScale(const Vec2& scale);
    void setProgramState(GLProgramState* state);

    Sprite* renderer = nullptr;
    std::string name;
    Widget::TextureSource source = Widget::TextureSource::FILE;
    bool fitStale = true;
};

} // namespace kite::ui
