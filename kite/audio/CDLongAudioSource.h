#pragma once

#include "kite/audio/CDAudioInterruptProtocol.h"
#include "kite/audio/OpenALAdapter.h"

#include <memory>
#include <string>

namespace KiteAudio {

class CDLongAudioSource;
class CDStreamingAudioPlayer;

// Hears what a long audio source does; both calls come on the main thread.
class CDLongAudioSourceDelegate
{
public:
    virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource*) {}
    virtual void cdAudioSourceFileDidChange(CDLongAudioSource*) {}

protected:
    ~CDLongAudioSourceDelegate() = default;
};

// One channel of long audio, such as the background music: one file at a time, streamed by a
// player on the sound engine's device. A file that cannot be played leaves the channel loaded
// without a player, and then every playing call does nothing. Main thread only.
class CDLongAudioSource : public CDAudioInterruptProtocol
{
public:
    // `device` is the sound engine's; without one the channel never gets a player.
    explicit CDLongAudioSource(kite::OpenALAdapter::Device* device);
    ~CDLongAudioSource() override;
    CDLongAudioSource(const CDLongAudioSource&) = delete;
    CDLongAudioSource& operator=(const CDLongAudioSource&) = delete;

    // Loading the file already loaded restarts it from the beginning, or, with `mayPlay` false,
    // leaves it paused there.
    void load(const std::string& path, bool mayPlay = true);
    // Forgets the player and the path: the next load opens the file again.
    void unload();
    // Does nothing while the channel is disabled.
    void play();
    void stop();
    void pause();
    // Back to the beginning, playing when the channel is enabled.
    void rewind();
    // Back to the beginning, paused.
    void rewindPaused();
    // Does nothing after a stop.
    void resume();
    bool isPlaying() const;

    float volume() const { return _volume; }
    void setVolume(float volume);
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    long numberOfLoops() const { return _numberOfLoops; }
    void setNumberOfLoops(long loops);

    bool paused() const { return _paused; }
    int state() const { return _state; }
    CDStreamingAudioPlayer* audioSourcePlayer() const { return _player.get(); }
    // The path as the last load was given it; empty when nothing is loaded.
    const std::string& audioSourceFilePath() const { return _filePath; }
    CDLongAudioSourceDelegate* delegate() const { return _delegate; }
    void setDelegate(CDLongAudioSourceDelegate* delegate) { _delegate = delegate; }
    bool backgroundMusic() const { return _backgroundMusic; }
    void setBackgroundMusic(bool backgroundMusic) { _backgroundMusic = backgroundMusic; }

    // Resign handling: a playing channel remembers where it was, so that it can play on from there.
    void recordSystemPause();
    void playFromSystemPause();
    // Whether the resign handling stopped the channel while it was playing.
    bool systemPaused() const { return _systemPaused; }

    // From the player and the session.
    void audioPlayerDidFinishPlaying();
    void audioPlayerBeginInterruption() {}
    // Plays again, unless this is the background music and the manager says it may not play.
    void audioPlayerEndInterruption();

private:
    kite::OpenALAdapter::Device* _device;
    std::shared_ptr<CDStreamingAudioPlayer> _player;
    std::string _filePath;
    long _numberOfLoops = 0;
    float _volume = 1.0f;
    CDLongAudioSourceDelegate* _delegate = nullptr;
    bool _mute = false;
    bool _enabled = true;
    bool _backgroundMusic = false;
    bool _paused = false;
    bool _stopped = false;
    bool _systemPaused = false;
    double _systemPauseLocation = 0.0;
    int _state = 0;
};

} // namespace KiteAudio
