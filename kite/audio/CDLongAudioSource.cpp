/*
 * Keeps one streamed file under control by pairing a player with the channel's own settings and
 * flags. Volume, mute and loop count live in the channel and are handed to each new player, so
 * they outlast a change of file. The paused, stopped and system-paused flags record why the
 * channel is silent, and decide what resume and the return from a system pause may do.
 */
#include "kite/audio/CDLongAudioSource.h"

#include "kite/audio/CDAudioManager.h"
#include "kite/audio/linux/CDAudioSession.h"
#include "kite/audio/linux/CDStreamingAudioPlayer.h"
#include "kite/audio/linux/CDUtilities.h"

namespace KiteAudio {

CDLongAudioSource::CDLongAudioSource(kite::OpenALAdapter::Device* device)
    : _device(device)
{
    CDAudioSession::sharedSession()->addSource(this);
}

CDLongAudioSource::~CDLongAudioSource()
{
    CDAudioSession::sharedSession()->removeSource(this);
}

void CDLongAudioSource::load(const std::string& path, bool mayPlay)
{
    // A path that gave no player also counts as loaded, so loading it again does not retry the
    // file; an unload or another path must come between.
    if (_state == 1 && path == _filePath)
    {
        pause();
        if (mayPlay)
            rewind();
        else
            rewindPaused();
    }
    else
    {
        // The old player is let go before the new one is opened, so the channel never holds two.
        _player.reset();
        _filePath = path;
        _player =
            CDStreamingAudioPlayer::create(_device, CDUtilities::fullPathFromRelativePath(path));
        if (_player)
        {
            _player->prepareToPlay();
            _player->setFinishHandler([this]() { audioPlayerDidFinishPlaying(); });
            if (_delegate != nullptr)
                _delegate->cdAudioSourceFileDidChange(this);
        }
    }
    if (_player)
    {
        // A new player knows nothing of settings made earlier, so they are applied here.
        _player->setVolume(_mute ? 0.0f : _volume);
        _player->setNumberOfLoops(_numberOfLoops);
    }
    _state = 1;
}

void CDLongAudioSource::unload()
{
    _player.reset();
    _filePath.clear();
    _paused = false;
    _stopped = false;
    _state = 0;
}

void CDLongAudioSource::play()
{
    if (!_enabled)
        return;
    _systemPaused = false;
    _paused = false;
    _stopped = false;
    if (_player)
        _player->play();
}

void CDLongAudioSource::stop()
{
    _paused = false;
    _stopped = true;
    if (_player)
        _player->stop();
}

void CDLongAudioSource::pause()
{
    _paused = true;
    if (_player)
        _player->pause();
}

void CDLongAudioSource::rewind()
{
    if (!_enabled)
    {
        rewindPaused();
        return;
    }
    _paused = false;
    if (_player)
    {
        _player->setCurrentTime(0.0);
        _player->play();
    }
    // Cleared so that a later resume works again after a stop.
    _stopped = false;
}

void CDLongAudioSource::rewindPaused()
{
    pause();
    if (_player)
        _player->setCurrentTime(0.0);
}

void CDLongAudioSource::resume()
{
    if (_stopped)
        return;
    _paused = false;
    if (_player)
        _player->play();
}

bool CDLongAudioSource::isPlaying() const
{
    return _state == 1 && _player && _player->isPlaying();
}

void CDLongAudioSource::setVolume(float volume)
{
    _volume = volume;
    // While muted the value is just stored; unmuting sends it to the player.
    if (_state == 1 && !_mute && _player)
        _player->setVolume(volume);
}

void CDLongAudioSource::setMute(bool mute)
{
    if (mute == _mute)
        return;
    if (_player)
        _player->setVolume(mute ? 0.0f : _volume);
    _mute = mute;
}

void CDLongAudioSource::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (!enabled && _player)
    {
        // Goes straight to the player, so the paused flag stays as it was.
        _player->pause();
        _player->setCurrentTime(0.0);
    }
}

void CDLongAudioSource::setNumberOfLoops(long loops)
{
    if (_player)
        _player->setNumberOfLoops(loops);
    _numberOfLoops = loops;
}

void CDLongAudioSource::recordSystemPause()
{
    // A channel that was already silent clears the flag, so the return leaves it silent.
    _systemPaused = isPlaying();
    if (_systemPaused)
        _systemPauseLocation = _player->currentTime();
}

void CDLongAudioSource::playFromSystemPause()
{
    if (!_systemPaused)
        return;
    // The position is set before playing, or the start of the file would be heard first.
    if (_player)
        _player->setCurrentTime(_systemPauseLocation);
    play();
    // A disabled channel leaves play() before it clears the flag, so it is cleared here too.
    _systemPaused = false;
}

void CDLongAudioSource::audioPlayerDidFinishPlaying()
{
    if (_delegate != nullptr)
        _delegate->cdAudioSourceDidFinishPlaying(this);
}

void CDLongAudioSource::audioPlayerEndInterruption()
{
    if (_backgroundMusic)
    {
        const std::shared_ptr<CDAudioManager> manager = CDAudioManager::existingManager();
        if (manager && !manager->willPlayBackgroundMusic())
            return;
    }
    if (_player)
        _player->play();
}

} // namespace KiteAudio
