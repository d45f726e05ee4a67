#pragma once

#include "kite/render/QuadCommand.h"
#include "kite/render/V3F_C4B_T2F_Quad.h"
#include "kite/runtime/Rect.h"
#include "kite/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kite {
class EventListenerTouchOneByOne;
class Texture2D;
class VideoView;
} // namespace kite

namespace kite::experimental::ui {

// A widget that plays a movie file from the game's resources or an http(s) stream, with its
// sound, over the scene in the rectangle the widget covers on screen (or over the whole window).
// The widget draws nothing of its own: each frame its movie view's picture is drawn above
// everything else, as a native movie view lies over the GL view. Touches on a loaded movie's
// rectangle go no further.
class VideoPlayer : public kite::ui::Widget
{
public:
    enum class EventType
    {
        PLAYING = 0,
        PAUSED,
        STOPPED,
        COMPLETED,
    };
    enum class Source
    {
        FILENAME = 0,
        URL,
    };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static VideoPlayer* create();

    VideoPlayer();
    ~VideoPlayer() override;

    void setVisible(bool visible) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // Take the places of the node's own: leaving the stage pauses the movie, returning resumes it.
    void resume() override;
    void pause() override;

    virtual void setFileName(const std::string& videoPath);
    virtual const std::string& getFileName() const { return _videoURL; }
    virtual void setURL(const std::string& videoURL);
    virtual const std::string& getURL() const { return _videoURL; }
    virtual void play();
    virtual void stop();
    virtual void seekTo(float seconds);
    virtual bool isPlaying() const { return _playing; }
    virtual void setKeepAspectRatioEnabled(bool enable);
    virtual bool isKeepAspectRatioEnabled() const { return _keepAspectRatioEnabled; }
    virtual void setFullScreenEnabled(bool enabled);
    virtual bool isFullScreenEnabled() const;
    virtual void addEventListener(const EventCallback& callback);
    virtual void onPlayEvent(int event);

    // The movie view, for native code that places or inspects it.
    VideoView& videoView() { return *_videoView; }

protected:
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

private:
    void loadSource(Source source, const std::string& url);
    void step(float delta);
    // How design units map to the window's pixels: the GL view's frame size, content scale and
    // scale factors, and the Director's window size. False without a GL view.
    struct ScreenMapping
    {
        Size frame;
        float contentScale = 1;
        Size win;
        float scaleX = 1;
        float scaleY = 1;
    };
    bool screenMapping(ScreenMapping& mapping) const;
    // Hands the view the screen rectangle between the widget's two corners.
    void placeView();
    // The view's rectangle in design units: its frame, or the whole window in full screen.
    Rect viewRectInDesignUnits() const;
    bool uploadPicture();
    void drawPicture(Renderer* renderer);
    bool claimsTouch(Touch* touch) const;

    bool _playing = false;
    bool _keepAspectRatioEnabled = false;
    std::string _videoURL;
    Source _videoSource = Source::FILENAME;
    EventCallback _eventCallback;
    std::unique_ptr<VideoView> _videoView;

    Texture2D* _texture = nullptr;
    std::uint64_t _uploadedSerial = 0;
    V3F_C4B_T2F_Quad _quad;
    QuadCommand _pictureCommand;
    // Where the picture lay in the last frame drawn, in design units; empty when none was drawn.
    Rect _shownRect;
    EventListenerTouchOneByOne* _touchBlocker = nullptr;
};

} // namespace kite::experimental::ui
