#pragma once

#include "kite/platform/GLView.h"

namespace kite::test {

// A view with no surface of its own: only the frame size it is given.
class FramedView : public GLView
{
public:
    FramedView(float width, float height) { setFrameSize(width, height); }

    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

} // namespace kite::test
