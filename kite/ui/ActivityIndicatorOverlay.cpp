/*
 * Draws a ring of bars at the window's centre, with its own clock deciding which bar is brightest.
 * Each draw call first checks whether the indicator is shown, then makes the spinner if there is
 * none, advances the clock and redraws the bars only when the brightest one moves on.
 */
#include "kite/ui/ActivityIndicatorOverlay.h"

#include "kite/extra/NativeLinux.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/Mat4.h"
#include "kite/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace kite::ui {

namespace {

const int kBars = 12;
const float kStepsPerSecond = 12.0f;

} // namespace

ActivityIndicatorOverlay::~ActivityIndicatorOverlay()
{
    drop();
}

void ActivityIndicatorOverlay::drop()
{
    if (_spinner)
        _spinner->release();
    // The null keeps a second drop from releasing again and tells draw to make a new spinner.
    _spinner = nullptr;
}

void ActivityIndicatorOverlay::draw(Renderer* renderer, const Size& window, float deltaTime)
{
    if (!NativeLinux::isActivityIndicatorShownNow())
    {
        drop();
        return;
    }
    if (!_spinner)
    {
        _spinner = DrawNode::create();
        // The spinner has no parent to hold it between frames; drop gives this reference back.
        _spinner->retain();
        _seconds = 0.0f;
        // Matches no bar, so the first frame draws the bars.
        _brightest = -1;
    }
    // Wraps each second: 0.95 plus 0.1 gives 0.05, which is bar 0 again. A negative frame time
    // counts as zero.
    _seconds = std::fmod(_seconds + std::max(deltaTime, 0.0f), 1.0f);
    const int brightest = static_cast<int>(_seconds * kStepsPerSecond) % kBars;
    if (brightest != _brightest)
        drawBars(brightest);
    _spinner->setPosition(Vec2(window.width / 2, window.height / 2));
    _spinner->visit(renderer, Mat4::IDENTITY, 0);
}

// Each bar runs from half the radius out to the rim; the bars behind the brightest fade, as a
// spinner's tail does.
void ActivityIndicatorOverlay::drawBars(int brightest)
{
    _brightest = brightest;
    _spinner->clear();
    const float outer = kSide / 2;
    const float inner = outer / 2;
    const float halfWidth = kSide / 16;
    for (int bar = 0; bar < kBars; ++bar)
    {
        // Clockwise from twelve o'clock.
        const float angle = static_cast<float>(M_PI / 2 - 2 * M_PI * bar / kBars);
        const Vec2 direction(std::cos(angle), std::sin(angle));
        // Adding kBars keeps the remainder from going negative: with bar 1 brightest, bar 11 is 2
        // steps behind and gets alpha 0.875.
        const int behind = (brightest - bar + kBars) % kBars;
        const float alpha = 1.0f - 0.75f * static_cast<float>(behind) / kBars;
        // The ends are pulled in by halfWidth to leave room for the segment's thickness.
        _spinner->drawSegment(direction * (inner + halfWidth), direction * (outer - halfWidth),
                              halfWidth, Color4F(alpha, alpha, alpha, alpha)); // premultiplied
    }
}

} // namespace kite::ui
