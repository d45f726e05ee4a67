#include "kite/platform/linux/VideoView.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"

#include <chrono>

namespace kite {

namespace {

// A file's next pictures are a decode away: the frame waits for them, so every frame shows the
// picture due at its clock. A stream never holds the frame; its clock waits instead.
constexpr std::chrono::milliseconds kFileWait(250);
// Sound is queued this far ahead of the clock, so a slow frame does not leave the speakers dry; the
// decoder's queues reach further.
constexpr double kSoundLead = 0.35;

} // namespace

VideoView::VideoView() = default;

VideoView::~VideoView()
{
    unload();
}

void VideoView::setFrame(int left, int top, int width, int height)
{
    _left = left;
    _top = top;
    _width = width;
    _height = height;
}

void VideoView::setKeepRatioEnabled(bool enabled)
{
    _keepRatio = enabled;
    ++_keepRatioSettings;
}

void VideoView::unload()
{
    // Joins the worker before the sound it feeds goes.
    _decoder.reset();
    _sound.reset();
    _soundChecked = false;
    _soundRunning = false;
    _state = State::Stopped;
    _pendingEvents.clear();
    _clock = 0;
    _rewindOnPlay = false;
    _pictureWanted = false;
    _picture = MoviePicture();
    _pictureSerial = 0;
}

void VideoView::setURL(int source, const std::string& url)
{
    unload();
    _name = url;
    _streamed = source == URL;
    if (url.empty())
        return;
    if (_streamed)
    {
        // Refused here, so no worker starts for an address it would refuse.
        if (!MovieStream::isStreamableUrl(url))
        {
            kite::log("Video: %s is not an http or https address; movies stream over those only",
                      url.c_str());
            return;
        }
        _decoder = std::make_unique<MovieDecoder>(url, MovieDecoder::Origin::Url, _maxPictureSize);
        return;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(url);
    if (path.empty())
    {
        kite::log("Video: cannot find the movie file \"%s\"", url.c_str());
        return;
    }
    _decoder = std::make_unique<MovieDecoder>(path, MovieDecoder::Origin::File, _maxPictureSize);
}

void VideoView::changeState(State state, Event event)
{
    _state = state;
    _pendingEvents.push_back(event);
}

void VideoView::play()
{
    if (!_decoder || _state == State::Playing)
        return;
    if (_state == State::Stopped && _rewindOnPlay)
        seekTo(0);
    changeState(State::Playing, PLAYING);
}

void VideoView::pause()
{
    if (!_decoder || _state != State::Playing)
        return;
    changeState(State::Paused, PAUSED);
    if (_sound && _soundRunning)
        _sound->pause();
    _soundRunning = false;
}

void VideoView::resume()
{
    if (_state == State::Paused)
        play();
}

void VideoView::stop()
{
    if (!_decoder || _state == State::Stopped)
        return;
    changeState(State::Stopped, STOPPED);
    if (_sound)
        _sound->flush();
    _soundRunning = false;
    _rewindOnPlay = true;
}

void VideoView::seekTo(float seconds)
{
    if (!_decoder)
        return;
    _decoder->seek(seconds);
    if (_sound)
        _sound->flush();
    _soundRunning = false;
    _clock = seconds;
    _rewindOnPlay = false;
    _pictureWanted = true;
}

void VideoView::openSound()
{
    _soundChecked = true;
    if (!_decoder->hasAudio())
        return;
    MovieSoundSink* sink = MovieSoundSink::installed();
    if (sink != nullptr)
        _sound = sink->openStream(MovieStream::kSampleRate, MovieStream::kChannels);
    if (!_sound)
        kite::log("Video: no sound output; %s plays silently", _name.c_str());
}

void VideoView::feedSound()
{
    _soundScratch.clear();
    _decoder->takeSoundBefore(_clock + kSoundLead, _soundScratch);
    if (!_sound)
        return;
    if (!_soundScratch.empty())
        _sound->queue(_soundScratch.data(), _soundScratch.size() / MovieStream::kChannels);
    if (!_soundRunning)
    {
        _sound->play();
        _soundRunning = true;
    }
}

void VideoView::advance(float delta, std::vector<int>& events)
{
    if (!_decoder)
        return;
    const bool playing = _state == State::Playing;
    if (playing || _pictureWanted)
    {
        const double target = playing ? _clock + delta : _clock;
        bool allKnown = false;
        if (_decoder->takePicturesDueAt(
                target, _picture, _streamed ? std::chrono::milliseconds(0) : kFileWait, allKnown))
            ++_pictureSerial;
        // Until every picture due is known (a stream still buffering), the clock waits.
        if (allKnown)
        {
            _clock = target;
            _pictureWanted = false;
        }
    }
    switch (_decoder->status())
    {
    case MovieDecoder::Status::Opening:
        // Events wait until the source is known to play.
        return;
    case MovieDecoder::Status::Failed:
        unload();
        return;
    case MovieDecoder::Status::Ready:
        break;
    }
    if (!_soundChecked)
        openSound();
    events.insert(events.end(), _pendingEvents.begin(), _pendingEvents.end());
    _pendingEvents.clear();
    if (_state != State::Playing)
        return;
    feedSound();
    const bool pastLastPicture =
        _pictureSerial == 0 || _clock >= _picture.time + _picture.duration - 1e-6;
    if (_decoder->drained() && pastLastPicture)
    {
        // The last picture stays; the sound already queued plays out.
        _state = State::Stopped;
        _rewindOnPlay = true;
        _soundRunning = false;
        events.push_back(COMPLETED);
    }
}

} // namespace kite
