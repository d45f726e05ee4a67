// The Director's link to the GL view: projection, matrix stacks, coordinate conversion and
// cache purging.
#include "kite/platform/GLView.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Configuration.h"
#include "kite/frame/Director.h"
#include "kite/frame/DirectorServices.h"
#include "kite/runtime/EventCustom.h"
#include "kite/runtime/EventDispatcher.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefuseNull.h"
#include "kite/runtime/Vec4.h"

#include <cmath>

namespace kite {

namespace {
constexpr float kZEyeFactor = 1.1566f;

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
    DirectorServices::createStatsLabel(this);
}

float Director::getZEye() const
{
    return _winSizeInPoints.height / kZEyeFactor;
}

void Director::setProjection(ProjectionMode projection)
{
    Size size = _winSizeInPoints;
    if (_openGLView)
        _openGLView->setViewPortInPoints(0, 0, size.width, size.height);

    switch (projection)
    {
    case ProjectionMode::TWO_D:
    {
        Mat4 orthographic;
        Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, -1024, 1024,
                                          &orthographic);
        loadMatrix(MatrixStackType::PROJECTION, orthographic);
        loadIdentityMatrix(MatrixStackType::MODELVIEW);
        break;
    }
    case ProjectionMode::THREE_D:
    {
        float zeye = getZEye();
        Mat4 perspective, lookAt;
        Mat4::createPerspective(60, size.width / size.height, 10, zeye + size.height / 2,
                                &perspective);
        Vec3 eye(size.width / 2, size.height / 2, zeye), center(size.width / 2, size.height / 2, 0),
            up(0, 1, 0);
        Mat4::createLookAt(eye, center, up, &lookAt);
        loadMatrix(MatrixStackType::PROJECTION, perspective * lookAt);
        loadIdentityMatrix(MatrixStackType::MODELVIEW);
        break;
    }
    case ProjectionMode::CUSTOM:
        break;
    }

    _projection = projection;
    if (_renderer)
    {
        // Drawing outside a camera's pass culls against the window and draws with this projection.
        FrameState window;
        window.viewProjection = getMatrix(MatrixStackType::PROJECTION);
        window.winSize = _winSizeInPoints;
        _renderer->setFrameState(window);
    }
    GLStateCache::onProjectionChanged();
    _eventDispatcher->dispatchEvent(_eventProjectionChanged);
}

// ---- matrix stacks -------------------------------------------------------------------------

std::stack<Mat4>& Director::stackFor(MatrixStackType type)
{
    switch (type)
    {
    case MatrixStackType::PROJECTION:
        return _projectionMatrixStack;
    case MatrixStackType::TEXTURE:
        return _textureMatrixStack;
    default:
        return _modelViewMatrixStack;
    }
}

const Mat4& Director::getMatrix(MatrixStackType type) const
{
    return const_cast<Director*>(this)->stackFor(type).top();
}

void Director::pushMatrix(MatrixStackType type)
{
    std::stack<Mat4>& stack = stackFor(type);
    stack.push(stack.top());
}

void Director::popMatrix(MatrixStackType type)
{
    // Scripts can reach this: a stack keeps its last matrix whatever they do.
    std::stack<Mat4>& stack = stackFor(type);
    if (stack.size() <= 1)
    {
        log("Director::popMatrix: the matrix stack %d holds one matrix; nothing popped",
            static_cast<int>(type));
        return;
    }
    stack.pop();
}

void Director::loadIdentityMatrix(MatrixStackType type)
{
    stackFor(type).top() = Mat4::IDENTITY;
}

void Director::loadMatrix(MatrixStackType type, const Mat4& mat)
{
    stackFor(type).top() = mat;
}

void Director::multiplyMatrix(MatrixStackType type, const Mat4& mat)
{
    Mat4& top = stackFor(type).top();
    top = top * mat;
}

void Director::resetMatrixStack()
{
    for (std::stack<Mat4>* stack :
         {&_modelViewMatrixStack, &_projectionMatrixStack, &_textureMatrixStack})
    {
        *stack = std::stack<Mat4>();
        stack->push(Mat4::IDENTITY);
    }
}

void Director::getProjectionModelView(Mat4* out) const
{
    if (out)
        *out = getMatrix(MatrixStackType::PROJECTION) * getMatrix(MatrixStackType::MODELVIEW);
}

// ---- coordinates ---------------------------------------------------------------------------

Vec2 Director::convertToGL(const Vec2& uiPoint) const
{
    if (refuseWithoutView(_openGLView, "Director::convertToGL"))
        return uiPoint;
    Mat4 transform;
    getProjectionModelView(&transform);
    Mat4 inverse = transform.getInversed();

    float zClip = transform.m[14] / transform.m[15];
    Size designSize = _openGLView->getDesignResolutionSize();
    Vec4 clip(2.0f * uiPoint.x / designSize.width - 1.0f,
              1.0f - 2.0f * uiPoint.y / designSize.height, zClip, 1);
    Vec4 glPoint;
    inverse.transformVector(clip, &glPoint);
    return Vec2(glPoint.x / glPoint.w, glPoint.y / glPoint.w);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const
{
    if (refuseWithoutView(_openGLView, "Director::convertToUI"))
        return glPoint;
    Mat4 transform;
    getProjectionModelView(&transform);
    Vec4 clip;
    transform.transformVector(Vec4(glPoint.x, glPoint.y, 0, 1), &clip);
    clip.x /= clip.w;
    clip.y /= clip.w;
    Size designSize = _openGLView->getDesignResolutionSize();
    return Vec2(designSize.width * (clip.x * 0.5f + 0.5f),
                designSize.height * (0.5f - clip.y * 0.5f));
}

void Director::purgeCachedData()
{
    DirectorServices::purgeCachedData(this);
}

} // namespace kite
