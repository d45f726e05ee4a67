#pragma once

#include "kite/runtime/Size.h"

namespace kite {
class Label;
}

namespace kite::ui {

// The label of a text widget drawn from a character map or a bitmap font, stretched to the
// widget's custom size. A widget constructed without init has no label: fitting does nothing and
// its size is zero.
class WidgetLabel
{
public:
    // Refits only when the content size or the text changed since the last fit: with `ignoreSize`
    // unscaled, otherwise scaled to fill `contentSize` exactly; a label with nothing to show keeps
    // scale 1 and its place.
    void fitIfStale(const Size& contentSize, bool ignoreSize);
    Size size() const;

    Label* renderer = nullptr;
    bool fitStale = true;
};

} // namespace kite::ui
