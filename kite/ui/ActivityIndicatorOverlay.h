#pragma once

#include "kite/runtime/Size.h"

namespace kite {

class DrawNode;
class Renderer;

namespace ui {

// The activity indicator a game shows through the native services: twelve white bars round the
// window's centre, the brightest stepping round once a second, drawn over the running scene (and
// the notification node) while it is shown. It belongs to no scene: the frame loop hands it the
// renderer, the window size and the frame's time.
class ActivityIndicatorOverlay
{
public:
    // The spinner's side, in points.
    static constexpr float kSide = 37.0f;

    ActivityIndicatorOverlay() = default;
    ~ActivityIndicatorOverlay();
    ActivityIndicatorOverlay(const ActivityIndicatorOverlay&) = delete;
    ActivityIndicatorOverlay& operator=(const ActivityIndicatorOverlay&) = delete;

    // Files the spinner's drawing in the renderer while the indicator is shown; drops it once
    // the indicator is hidden.
    void draw(Renderer* renderer, const Size& window, float deltaTime);
    // Drops the spinner's drawing, as the frame loop resets and its GL context may go; the next
    // draw while the indicator is shown makes it again.
    void drop();

private:
    void drawBars(int brightest);

    DrawNode* _spinner = nullptr;
    float _seconds = 0.0f;
    int _brightest = -1;
};

} // namespace ui
} // namespace kite
