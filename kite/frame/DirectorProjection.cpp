// The Director's link to the GL view: projection, matrix stacks, coordinate conversion and
// cache purging.
#include "kite/platform/GLView.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Configuration.h"
#include "kite/frame/Director.h"
#include "kite/frame/DirectorServices.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefuseNull.h"

#include <cmath>

namespace kite {

namespace {

// A host may take the view back, and scripts can reach the conversions at any time: without a
// view they answer the point as given instead of reading through null.
bool refuseWithoutView(const GLView* view, const char* operation)
{
    if (view)
        return false;
    log("%s: there is no GL view; the point is returned unchanged", operation);
    return true;
}
} // namespace

void Director::setOpenGLView(GLView* view)
{
    if (refuseNull(view, "Director::setOpenGLView", "view") || view == _openGLView)
        return;

    Configuration::getInstance()->gatherGPUInfo();

    if (_openGLView)
        letViewGo();
    assignRetained(_openGLView, view);

    // The view hands its input to this Director's dispatcher.
    _openGLView->setEventDispatcher(_eventDispatcher);

    _winSizeInPoints = _openGLView->getDesignResolutionSize();
    publishWindowMetrics();
    DirectorServices::createStatsLabel(this);
    setGLDefaultValues();
    _renderer->initGLView();
    _eventDispatcher->setEnabled(true);
}

void Director::detachOpenGLView()
{
    if (!_openGLView)
        return;
    letViewGo();
    _openGLView->release();
    _openGLView = nullptr;
}

void Director::followDesignResolution(const Size& designSize)
{
    _winSizeInPoints = designSize;
    publishWindowMetrics();
    DirectorServices::createStatsLabel(this);
    setGLDefaultValues();
}

void Director::setGLDefaultValues()
{
    setAlphaBlending(true);
    setDepthTest(false);
    setProjection(_projection);
}

void Director::setAlphaBlending(bool on)
{
    if (on)
        GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        GLStateCache::blendFunc(GL_ONE, GL_ZERO);
}

void Director::setDepthTest(bool on)
{
    _renderer->setDepthTest(on);
}

void Director::setClearColor(const Color4F& color)
{
    _renderer->setClearColor(color);
}

void Director::setViewport()
{
    if (_openGLView)
        _openGLView->setViewPortInPoints(0, 0, _winSizeInPoints.width, _winSizeInPoints.height);
}

Size Director::getWinSizeInPixels() const
{
    return Size(_winSizeInPoints.width * _contentScaleFactor,
                _winSizeInPoints.height * _contentScaleFactor);
}

Size Director::getVisibleSize() const
{
    return _openGLView ? _openGLView->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const
{
    return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setContentScaleFactor(float scaleFactor)
{
    // Sizes in pixels and the statistics labels divide by it.
    if (!std::isfinite(scaleFactor) || scaleFactor <= 0)
    {
        log("Director::setContentScaleFactor: refused %g: the factor must be finite and above zero",
            static_cast<double>(scaleFactor));
        return;
    }
    if (scaleFactor == _contentScaleFactor)
        return;
    _contentScaleFactor = scaleFactor;
    publishWindowMetrics();
    DirectorServices::createStatsLabel(this);
}

float Director::getZEye() const
{
    return windowMetrics().zEye();
}

Mat4 Director::getWindowProjection() const
{
    return projectionFor(_projection);
}

Mat4 Director::projectionFor(ProjectionMode projection) const
{
    const Size& size = _winSizeInPoints;
    switch (projection)
    {
    case ProjectionMode::TWO_D:
    {
        Mat4 orthographic;
        Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, -1024, 1024,
                                          &orthographic);
        return orthographic;
    }
    case ProjectionMode::THREE_D:
    {
        float zeye = getZEye();
        Mat4 perspective, lookAt;
        Mat4::createPerspective(WindowMetrics::kFieldOfView, size.width / size.height, 10,
                                zeye + size.height / 2, &perspective);
        Vec3 eye(size.width / 2, size.height / 2, zeye), center(size.width / 2, size.height / 2, 0),
            up(0, 1, 0);
        Mat4::createLookAt(eye, center, up, &lookAt);
        return perspective * lookAt;
    }
    case ProjectionMode::CUSTOM:
        break;
    }
    return getMatrix(MatrixStackType::PROJECTION);
}

void Director::setProjection(ProjectionMode projection)
{
    if (_openGLView)
        _openGLView->setViewPortInPoints(0, 0, _winSizeInPoints.width, _winSizeInPoints.height);

    if (projection != ProjectionMode::CUSTOM)
    {
        loadMatrix(MatrixStackType::PROJECTION, projectionFor(projection));
        loadIdentityMatrix(MatrixStackType::MODELVIEW);
    }

    _projection = projection;
    publishWindowMetrics();
    // Drawing outside a camera's pass culls against the window; its projection is the one just
    // loaded (or, for CUSTOM, whatever the caller loaded).
    // The camera of a pass this is called in keeps its pass.
    FrameState window;
    window.viewProjection = getMatrix(MatrixStackType::PROJECTION);
    window.winSize = _winSizeInPoints;
    window.camera = _renderer->getFrameState().camera;
    _renderer->setFrameState(window);
    GLStateCache::onProjectionChanged();
    _eventDispatcher->dispatchEvent(_eventProjectionChanged);
}

// ---- matrix stacks -------------------------------------------------------------------------

const Mat4& Director::getMatrix(MatrixStackType type) const
{
    return _renderer->getMatrixStack().get(type);
}

void Director::pushMatrix(MatrixStackType type)
{
    _renderer->getMatrixStack().push(type);
}

void Director::popMatrix(MatrixStackType type)
{
    _renderer->getMatrixStack().pop(type);
}

void Director::loadIdentityMatrix(MatrixStackType type)
{
    _renderer->getMatrixStack().loadIdentity(type);
}

void Director::loadMatrix(MatrixStackType type, const Mat4& mat)
{
    _renderer->getMatrixStack().load(type, mat);
}

void Director::multiplyMatrix(MatrixStackType type, const Mat4& mat)
{
    _renderer->getMatrixStack().multiply(type, mat);
}

void Director::resetMatrixStack()
{
    _renderer->getMatrixStack().reset();
}

void Director::getProjectionModelView(Mat4* out) const
{
    if (out)
        *out = getMatrix(MatrixStackType::PROJECTION) * getMatrix(MatrixStackType::MODELVIEW);
}

// ---- coordinates ---------------------------------------------------------------------------

namespace {

// How a projection shows the plane z = 0, in double: clip x, y and w as linear functions of a
// point (x, y, 1) of the plane.
struct PlaneInClip
{
    double x[3];
    double y[3];
    double w[3];

    // Rows x, y and w and columns x, y and w of a matrix (column-major).
    static PlaneInClip of(const Mat4& transform)
    {
        const float* m = transform.m;
        return {{m[0], m[4], m[12]}, {m[1], m[5], m[13]}, {m[3], m[7], m[15]}};
    }

    // The window's own projections show the plane over the whole window, one point per point:
    // the 2D one by its bounds, the 3D one by where its eye stands. From those terms rather than
    // their float matrices, a whole view point lands on its whole GL point and comes back to it.
    static PlaneInClip ofWindow(const Size& window)
    {
        return {{2.0 / window.width, 0, -1}, {0, 2.0 / window.height, -1}, {0, 0, 1}};
    }

    // One clip coordinate of the plane's point (x, y).
    static double at(const double (&row)[3], double x, double y)
    {
        return row[0] * x + row[1] * y + row[2];
    }
};

PlaneInClip planeShownBy(const Director& director)
{
    const Mat4& projection = director.getMatrix(MatrixStackType::PROJECTION);
    const Mat4& modelView = director.getMatrix(MatrixStackType::MODELVIEW);
    // A custom projection, or stacks a game has loaded, are known only by their matrices.
    if (director.getProjection() != Director::ProjectionMode::CUSTOM && modelView == Mat4::IDENTITY
        && projection == director.getWindowProjection())
        return PlaneInClip::ofWindow(director.getWinSize());
    return PlaneInClip::of(projection * modelView);
}

} // namespace

// The GL point on the plane z = 0 that the projection shows at the view point, solved as two
// linear equations in x and y.
Vec2 Director::convertToGL(const Vec2& uiPoint) const
{
    if (refuseWithoutView(_openGLView, "Director::convertToGL"))
        return uiPoint;
    const PlaneInClip plane = planeShownBy(*this);
    const Size designSize = _openGLView->getDesignResolutionSize();
    const double nx = 2.0 * uiPoint.x / designSize.width - 1.0;
    const double ny = 1.0 - 2.0 * uiPoint.y / designSize.height;
    const double a = plane.x[0] - nx * plane.w[0], b = plane.x[1] - nx * plane.w[1],
                 e = nx * plane.w[2] - plane.x[2];
    const double c = plane.y[0] - ny * plane.w[0], d = plane.y[1] - ny * plane.w[1],
                 f = ny * plane.w[2] - plane.y[2];
    const double determinant = a * d - b * c;
    // A projection that sees the plane edge on shows no point of it there.
    if (determinant == 0.0)
        return uiPoint;
    return Vec2(static_cast<float>((e * d - b * f) / determinant),
                static_cast<float>((a * f - e * c) / determinant));
}

Vec2 Director::convertToUI(const Vec2& glPoint) const
{
    if (refuseWithoutView(_openGLView, "Director::convertToUI"))
        return glPoint;
    const PlaneInClip plane = planeShownBy(*this);
    const double w = PlaneInClip::at(plane.w, glPoint.x, glPoint.y);
    const double clipX = PlaneInClip::at(plane.x, glPoint.x, glPoint.y) / w;
    const double clipY = PlaneInClip::at(plane.y, glPoint.x, glPoint.y) / w;
    const Size designSize = _openGLView->getDesignResolutionSize();
    return Vec2(static_cast<float>(designSize.width * (clipX * 0.5 + 0.5)),
                static_cast<float>(designSize.height * (0.5 - clipY * 0.5)));
}

void Director::purgeCachedData()
{
    DirectorServices::purgeCachedData(this);
}

} // namespace kite
