#pragma once

#include "kite/ui/Layout.h"
#include "kite/ui/Widget.h"

#include <new>

namespace kite::test {

// A widget of a fixed content size and anchor.
inline ui::Widget* sizedWidget(const Size& size, const Vec2& anchor = Vec2(0.5f, 0.5f))
{
    ui::Widget* widget = ui::Widget::create();
    widget->ignoreContentAdaptWithSize(false);
    widget->setContentSize(size);
    widget->setAnchorPoint(anchor);
    return widget;
}

// A layout of a type and size, anchored at its bottom left corner.
inline ui::Layout* sizedLayout(ui::Layout::LayoutType type, const Size& size)
{
    ui::Layout* layout = ui::Layout::create();
    layout->setLayoutType(type);
    layout->setContentSize(size);
    return layout;
}

// A layout that shows its protected children.
class LayoutProbe : public ui::Layout
{
public:
    static LayoutProbe* create()
    {
        auto* probe = new (std::nothrow) LayoutProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }

    const Vector<Node*>& protectedChildren() const { return _protectedChildren; }
};

} // namespace kite::test
