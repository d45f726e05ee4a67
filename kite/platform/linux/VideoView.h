#pragma once

#include "kite/platform/MovieSoundSink.h"
#include "kite/platform/linux/MovieDecoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kite {

// The movie view behind one video player: it loads a file or stream, keeps the playback state
// and the player's clock, and holds the picture due at that clock for the widget to draw. It also
// keeps the frame the widget last placed it at (left, top, width, height in screen points, from
// the window's top left) and the visibility, full-screen and keep-ratio settings the drawing
// follows. State changes reach the owner as event codes from advance(), one frame later, as a
// platform player's notifications would. Main thread only; the decoding runs on the decoder's
// worker.
class VideoView
{
public:
    // Event codes, as the player's events number them.
    enum Event
    {
        PLAYING = 0,
        PAUSED = 1,
        STOPPED = 2,
        COMPLETED = 3,
    };
    // Sources, as the player numbers them.
    enum Source
    {
        FILENAME = 0,
        URL = 1,
    };

    VideoView();
    ~VideoView();
    VideoView(const VideoView&) = delete;
    VideoView& operator=(const VideoView&) = delete;

    void setFrame(int left, int top, int width, int height);
    int left() const { return _left; }
    int top() const { return _top; }
    int width() const { return _width; }
    int height() const { return _height; }

    void setFullScreenEnabled(bool enabled) { _fullScreen = enabled; }
    bool isFullScreenEnabled() const { return _fullScreen; }
    void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    void setKeepRatioEnabled(bool enabled);
    bool isKeepRatioEnabled() const { return _keepRatio; }
    // How often the keep-ratio setting was handed in: the widget passes only changes.
    int keepRatioSettings() const { return _keepRatioSettings; }
    // Pictures wider or higher than this are refused: the GPU's largest texture.
    void setMaxPictureSize(int size) { _maxPictureSize = size; }

    // Replaces whatever was loaded: a file name resolved through the file utilities, or an
    // http(s) address. A source that cannot be opened is logged once and plays nothing.
    void setURL(int source, const std::string& url);
    bool hasSource() const { return _decoder != nullptr; }

    void play();
    void pause();
    // Plays again only when paused.
    void resume();
    void stop();
    void seekTo(float seconds);
    bool isPlaying() const { return _state == State::Playing; }

    // One frame: advances the clock by `delta` while playing, takes the picture due, feeds the
    // sound and appends the events to report.
    void advance(float delta, std::vector<int>& events);

    // The picture due at the clock; its serial grows with each new one (0: none yet).
    const MoviePicture& picture() const { return _picture; }
    std::uint64_t pictureSerial() const { return _pictureSerial; }
    double clock() const { return _clock; }

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused,
    };

    void changeState(State state, Event event);
    void openSound();
    void feedSound();
    void unload();

    int _left = 0;
    int _top = 0;
    int _width = 0;
    int _height = 0;
    bool _fullScreen = false;
    bool _visible = true;
    bool _keepRatio = false;
    int _keepRatioSettings = 0;
    int _maxPictureSize = 2048;

    std::string _name;
    bool _streamed = false;
    std::unique_ptr<MovieDecoder> _decoder;
    std::unique_ptr<MovieSoundStream> _sound;
    bool _soundChecked = false;
    bool _soundRunning = false;
    std::vector<std::int16_t> _soundScratch;

    State _state = State::Stopped;
    std::vector<int> _pendingEvents;
    double _clock = 0;
    // After a stop or the end, the next play starts from the beginning.
    bool _rewindOnPlay = false;
    // After a seek, the picture at the new position is shown even while not playing.
    bool _pictureWanted = false;
    MoviePicture _picture;
    std::uint64_t _pictureSerial = 0;
};

} // namespace kite
