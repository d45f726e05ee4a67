#pragma once

#include "kite/ui/Widget.h"

#include <new>

namespace kite::test {

// A widget that counts its state hooks and has a renderer of a fixed natural size.
class CountingWidget : public ui::Widget
{
public:
    static CountingWidget* create(const Size& rendererSize = Size::ZERO)
    {
        auto* widget = new (std::nothrow) CountingWidget();
        // Set before init(), so any size query made while initialising already gets the requested
        // size.
        widget->rendererSize = rendererSize;
        if (!widget->init())
        {
            delete widget;
            return nullptr;
        }
        widget->autorelease();
        return widget;
    }

    Size getVirtualRendererSize() const override { return rendererSize; }
    GLProgramState* greyProgramState() const { return getGrayscaleProgramState(); }

    int normalShown = 0;
    int pressedShown = 0;
    int disabledShown = 0;
    Size rendererSize;

protected:
    void showNormalState() override { ++normalShown; }
    void showPressedState() override { ++pressedShown; }
    void showDisabledState() override { ++disabledShown; }
    // A clone starts with the same renderer size but with its own counters at zero.
    ui::Widget* createCloneInstance() override { return create(rendererSize); }
};

} // namespace kite::test
