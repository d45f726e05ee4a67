#include "kite/ui/VideoPlayer.h"

#include "kite/platform/GLView.h"
#include "kite/platform/linux/VideoView.h"
#include "kite/render/Configuration.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/platform/GLViewHolder.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/events/Scheduler.h"
#include "kite/events/Touch.h"
#include "kite/ui/Autoreleased.h"

#include <cmath>
#include <limits>
#include <vector>

namespace kite::experimental::ui {

namespace {

const char* const kStepKey = "kite.VideoPlayer.step";
// Ahead of every listener a game adds with a fixed priority, as a native movie view takes touches
// before the GL view sees them.
constexpr int kTouchPriority = std::numeric_limits<int>::min() + 1;

void setCorner(V3F_C4B_T2F& corner, float x, float y, float u, float v)
{
    corner.vertices = Vec3(x, y, 0);
    corner.colors = Color4B(255, 255, 255, 255);
    corner.texCoords = Tex2F(u, v);
}

} // namespace

VideoPlayer* VideoPlayer::create()
{
    return kite::ui::autoreleasedOrNull(new (std::nothrow) VideoPlayer(),
                                        [](VideoPlayer* player) { return player->init(); });
}

VideoPlayer::VideoPlayer()
    : _videoView(std::make_unique<VideoView>())
{
    // Keyed to the view, not the node: leaving the stage cleans up the node's callbacks, while the
    // view still reports the pause that leaving causes.
    if (_scheduler)
        _scheduler->schedule([this](float delta) { step(delta); }, _videoView.get(), 0, false,
                             kStepKey);
    _touchBlocker = EventListenerTouchOneByOne::create();
    _touchBlocker->retain();
    _touchBlocker->setSwallowTouches(true);
    _touchBlocker->onTouchBegan = [this](Touch* touch, Event*) { return claimsTouch(touch); };
    if (_eventDispatcher)
        _eventDispatcher->addEventListenerWithFixedPriority(_touchBlocker, kTouchPriority);
}

VideoPlayer::~VideoPlayer()
{
    if (_scheduler)
        _scheduler->unschedule(kStepKey, _videoView.get());
    if (_eventDispatcher)
        _eventDispatcher->removeEventListener(_touchBlocker);
    _touchBlocker->release();
    // Joins the decoding worker before the texture it fed goes.
    _videoView.reset();
    if (_texture)
        _texture->release();
}

void VideoPlayer::loadSource(Source source, const std::string& url)
{
    _videoURL = url;
    _videoSource = source;
    _videoView->setMaxPictureSize(Configuration::getInstance()->getMaxTextureSize());
    _videoView->setURL(static_cast<int>(source), _videoURL);
}

void VideoPlayer::setFileName(const std::string& videoPath)
{
    loadSource(Source::FILENAME, videoPath);
}

void VideoPlayer::setURL(const std::string& videoURL)
{
    loadSource(Source::URL, videoURL);
}

void VideoPlayer::play()
{
    if (!_videoURL.empty())
        _videoView->play();
}

void VideoPlayer::stop()
{
    if (!_videoURL.empty())
        _videoView->stop();
}

void VideoPlayer::pause()
{
    if (!_videoURL.empty())
        _videoView->pause();
}

void VideoPlayer::resume()
{
    if (!_videoURL.empty())
        _videoView->resume();
}

void VideoPlayer::seekTo(float seconds)
{
    if (!_videoURL.empty())
        _videoView->seekTo(seconds);
}

void VideoPlayer::setVisible(bool visible)
{
    Node::setVisible(visible);
    if (!_videoURL.empty())
        _videoView->setVisible(visible);
}

void VideoPlayer::setKeepAspectRatioEnabled(bool enable)
{
    if (_keepAspectRatioEnabled == enable)
        return;
    _keepAspectRatioEnabled = enable;
    _videoView->setKeepRatioEnabled(enable);
}

void VideoPlayer::setFullScreenEnabled(bool enabled)
{
    _videoView->setFullScreenEnabled(enabled);
}

bool VideoPlayer::isFullScreenEnabled() const
{
    return _videoView->isFullScreenEnabled();
}

void VideoPlayer::addEventListener(const EventCallback& callback)
{
    _eventCallback = callback;
}

void VideoPlayer::onPlayEvent(int event)
{
    _playing = event == static_cast<int>(EventType::PLAYING);
    if (_eventCallback)
        _eventCallback(this, static_cast<EventType>(event));
}

void VideoPlayer::step(float delta)
{
    _shownRect = Rect::ZERO;
    std::vector<int> events;
    _videoView->advance(delta, events);
    if (events.empty())
        return;
    // A listener may let the last reference go.
    retain();
    for (int event : events)
        onPlayEvent(event);
    release();
}

kite::ui::Widget* VideoPlayer::createCloneInstance()
{
    return VideoPlayer::create();
}

void VideoPlayer::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<VideoPlayer*>(widget);
    if (!model)
        return;
    // The clone plays through a view of its own and starts stopped.
    _playing = false;
    setKeepAspectRatioEnabled(model->_keepAspectRatioEnabled);
    _eventCallback = model->_eventCallback;
    if (!model->_videoURL.empty())
        loadSource(model->_videoSource, model->_videoURL);
    else
        _videoURL = model->_videoURL;
}

void VideoPlayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Widget::draw(renderer, transform, flags);
    if (flags & TRANSFORM_DIRTY_BIT)
        placeView();
    drawPicture(renderer);
}

bool VideoPlayer::screenMapping(ScreenMapping& mapping) const
{
    GLView* glView = _glViewHolder ? _glViewHolder->getOpenGLView() : nullptr;
    if (glView == nullptr)
        return false;
    mapping.frame = glView->getFrameSize();
    mapping.contentScale = glView->getContentScaleFactor();
    mapping.win = WindowMetrics::ofWindow().sizeInPoints;
    mapping.scaleX = glView->getScaleX();
    mapping.scaleY = glView->getScaleY();
    return true;
}

void VideoPlayer::placeView()
{
    ScreenMapping m;
    if (!screenMapping(m))
        return;
    const Vec2 leftBottom = convertToWorldSpace(Vec2::ZERO);
    const Vec2 rightTop = convertToWorldSpace(Vec2(_contentSize.width, _contentSize.height));
    const float left = m.frame.width / 2 + (leftBottom.x - m.win.width / 2) * m.scaleX;
    const float top = m.frame.height / 2 - (rightTop.y - m.win.height / 2) * m.scaleY;
    const float width = (rightTop.x - leftBottom.x) * m.scaleX;
    const float height = (rightTop.y - leftBottom.y) * m.scaleY;
    const double f = m.contentScale;
    const auto points = [f](float value) { return static_cast<int>(double(value) / f); };
    _videoView->setFrame(points(left), points(top), points(width), points(height));
}

Rect VideoPlayer::viewRectInDesignUnits() const
{
    ScreenMapping m;
    if (!screenMapping(m))
        return Rect::ZERO;
    const float f = m.contentScale;
    float left = _videoView->left() * f;
    float top = _videoView->top() * f;
    float width = _videoView->width() * f;
    float height = _videoView->height() * f;
    if (_videoView->isFullScreenEnabled())
    {
        left = 0;
        top = 0;
        width = m.frame.width;
        height = m.frame.height;
    }
    // The inverse of placeView: screen pixels from the top left back to design units.
    const float x = (left - m.frame.width / 2) / m.scaleX + m.win.width / 2;
    const float yTop = m.win.height / 2 - (top - m.frame.height / 2) / m.scaleY;
    return Rect(x, yTop - height / m.scaleY, width / m.scaleX, height / m.scaleY);
}

bool VideoPlayer::uploadPicture()
{
    const MoviePicture& picture = _videoView->picture();
    if (_videoView->pictureSerial() == 0 || picture.rgba.empty())
        return false;
    if (_uploadedSerial == _videoView->pictureSerial())
        return true;
    if (_texture
        && (_texture->getPixelsWide() != picture.width
            || _texture->getPixelsHigh() != picture.height))
    {
        _texture->release();
        _texture = nullptr;
    }
    bool uploaded = false;
    if (_texture)
        uploaded =
            _texture->updateWithData(picture.rgba.data(), 0, 0, picture.width, picture.height);
    else
    {
        _texture = new (std::nothrow) Texture2D();
        uploaded = _texture
                   && _texture->initWithData(picture.rgba.data(),
                                             static_cast<ssize_t>(picture.rgba.size()),
                                             PixelFormat::RGBA8888, picture.width, picture.height,
                                             Size(picture.width, picture.height));
    }
    if (!uploaded)
        return false;
    _uploadedSerial = _videoView->pictureSerial();
    return true;
}

void VideoPlayer::drawPicture(Renderer* renderer)
{
    if (!_videoView->hasSource() || !_videoView->isVisible())
        return;
    Rect area = viewRectInDesignUnits();
    if (area.size.width <= 0 || area.size.height <= 0)
        return;
    _shownRect = area;
    if (!uploadPicture())
        return;
    if (_videoView->isKeepRatioEnabled())
    {
        // Fitted inside and centred: the bars show what lies behind.
        const MoviePicture& picture = _videoView->picture();
        const float fit =
            std::min(area.size.width / picture.width, area.size.height / picture.height);
        const Size fitted(picture.width * fit, picture.height * fit);
        area = Rect(area.origin.x + (area.size.width - fitted.width) / 2,
                    area.origin.y + (area.size.height - fitted.height) / 2, fitted.width,
                    fitted.height);
    }
    const float x0 = area.getMinX();
    const float x1 = area.getMaxX();
    const float y0 = area.getMinY();
    const float y1 = area.getMaxY();
    // The picture's first row is its top.
    setCorner(_quad.tl, x0, y1, 0, 0);
    setCorner(_quad.bl, x0, y0, 0, 1);
    setCorner(_quad.tr, x1, y1, 1, 0);
    setCorner(_quad.br, x1, y0, 1, 1);
    _pictureCommand.init(
        std::numeric_limits<float>::max(), _texture->getName(),
        GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP"),
        BlendFunc::DISABLE, &_quad, 1, Mat4::IDENTITY);
    renderer->addCommand(&_pictureCommand);
}

bool VideoPlayer::claimsTouch(Touch* touch) const
{
    return _videoView->hasSource() && _shownRect.size.width > 0
           && _shownRect.containsPoint(touch->getLocation());
}

} // namespace kite::experimental::ui
