/*
 * Fits the design resolution onto the frame and converts rectangles in design points into GL pixel
 * boxes and back. setDesignResolutionSize stores size and policy, then updateDesignResolutionSize
 * derives the scales, the viewport rectangle and the exact origin that the conversions use. The
 * frame size has to be set first, because without it no scale is computed. The context attributes
 * and the design resolution listener are shared by all views.
 */
#include "kite/platform/GLView.h"

#include <algorithm>
#include <cmath>

namespace kite {

namespace {

void (*designResolutionListener)(GLView* view) = nullptr;

} // namespace

namespace {

GLContextAttrs contextAttrs = {5, 6, 5, 0, 16, 0};

} // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs)
{
    contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs()
{
    return contextAttrs;
}

void GLView::setFrameSize(float width, float height)
{
    _screenSize = Size(width, height);
    _designResolutionSize = _screenSize;
}

Size GLView::getVisibleSize() const
{
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
    {
        // With NO_BORDER the design may overflow the frame, so the visible part is the frame
        // measured in design points: a 960 x 640 frame over a 480 x 360 design has scale 2 and
        // shows 480 x 320.
        return Size(_screenSize.width / _scaleX, _screenSize.height / _scaleY);
    }
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
    {
        // Half of what is cut off on each axis: for that 480 x 360 design, y is (360 - 320) / 2 =
        // 20.
        return Vec2((_designResolutionSize.width - _screenSize.width / _scaleX) / 2,
                    (_designResolutionSize.height - _screenSize.height / _scaleY) / 2);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const
{
    return Rect(getVisibleOrigin(), getVisibleSize());
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy)
{
    if (width == 0.0f || height == 0.0f)
    {
        return;
    }
    _designResolutionSize = Size(width, height);
    _resolutionPolicy = resolutionPolicy;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize()
{
    // Without positive sides there is no usable quotient, so the earlier scales and viewport stay
    // in force.
    if (_screenSize.width <= 0 || _screenSize.height <= 0 || _designResolutionSize.width <= 0
        || _designResolutionSize.height <= 0)
    {
        return;
    }
    double scaleX = double(_screenSize.width) / _designResolutionSize.width;
    double scaleY = double(_screenSize.height) / _designResolutionSize.height;
    switch (_resolutionPolicy)
    {
    case ResolutionPolicy::NO_BORDER:
        // The larger quotient covers the whole frame and lets the design stick out on the other
        // axis.
        scaleX = scaleY = std::max(scaleX, scaleY);
        break;
    case ResolutionPolicy::SHOW_ALL:
        // The smaller quotient keeps the whole design inside the frame and leaves margins on the
        // other axis.
        scaleX = scaleY = std::min(scaleX, scaleY);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX = scaleY;
        // The height sets the scale and the design width follows the frame: a 1136 x 640 frame
        // with a design height of 320 gives scale 2 and width 568. Rounding up avoids an uncovered
        // strip at the edge.
        _designResolutionSize.width = float(std::ceil(_screenSize.width / float(scaleX)));
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY = scaleX;
        _designResolutionSize.height = float(std::ceil(_screenSize.height / float(scaleY)));
        break;
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN:
        break;
    }
    setScale(scaleX, scaleY);
    // Negative on an axis where the scaled design is larger than the frame.
    _exactOriginX = (_screenSize.width - _designResolutionSize.width * scaleX) / 2;
    _exactOriginY = (_screenSize.height - _designResolutionSize.height * scaleY) / 2;
    const float viewPortWidth = _designResolutionSize.width * _scaleX;
    const float viewPortHeight = _designResolutionSize.height * _scaleY;
    _viewPortRect.setRect((_screenSize.width - viewPortWidth) * 0.5f,
                          (_screenSize.height - viewPortHeight) * 0.5f, viewPortWidth,
                          viewPortHeight);
    // Runs last, so that the listener finds the new scales and viewport in place.
    if (designResolutionListener)
        designResolutionListener(this);
}

void GLView::setScale(double scaleX, double scaleY)
{
    _scaleX = float(scaleX);
    _scaleY = float(scaleY);
    _exactScaleX = scaleX;
    _exactScaleY = scaleY;
}

void GLView::installDesignResolutionListener(void (*listener)(GLView* view))
{
    designResolutionListener = listener;
}

GLView::PixelBox GLView::pointsToPixels(float x, float y, float w, float h) const
{
    // Truncation toward zero, as the GL calls take integers.
    return {static_cast<GLint>(x * _scaleX + _viewPortRect.origin.x),
            static_cast<GLint>(y * _scaleY + _viewPortRect.origin.y),
            static_cast<GLsizei>(w * _scaleX), static_cast<GLsizei>(h * _scaleY)};
}

void GLView::setViewPortInPoints(float x, float y, float w, float h)
{
    const PixelBox box = pointsToPixels(x, y, w, h);
    gl::Viewport(box.x, box.y, box.width, box.height);
}

void GLView::setScissorInPoints(float x, float y, float w, float h)
{
    const PixelBox box = pointsToPixels(x, y, w, h);
    gl::Scissor(box.x, box.y, box.width, box.height);
}

bool GLView::isScissorEnabled()
{
    return gl::IsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
}

Rect GLView::getScissorRect() const
{
    GLfloat box[4] = {};
    gl::GetFloatv(GL_SCISSOR_BOX, box);
    // Undoes pointsToPixels, except for the fractions that were truncated there.
    return Rect((box[0] - _viewPortRect.origin.x) / _scaleX,
                (box[1] - _viewPortRect.origin.y) / _scaleY, box[2] / _scaleX, box[3] / _scaleY);
}

} // namespace kite
