#pragma once

#include "kite/audio/CDAudioInterruptProtocol.h"
#include "kite/audio/CDBufferLoadRequest.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/runtime/Value.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace KiteAudio {

constexpr unsigned CD_PLAY_REFUSED = 0x0FEEDBAB;
constexpr unsigned CD_SOURCE_UNAVAILABLE = 0x0FEEDFAC;
extern const char* const kCDN_BadAlContext;
extern const char* const kCDN_AsynchLoadComplete;

enum BufferState
{
    BufferEmpty = 0,
    BufferReady = 1,
    BufferFailed = 2,
};

// The effect player: an OpenAL device and context, up to 32 sources shared out in source groups,
// and a growable table of buffers addressed by sound ids the caller chooses. Without a device it
// stays silent and refuses every load and play.
class CDSoundSource;

class CDSoundEngine : public CDAudioInterruptProtocol,
                      public std::enable_shared_from_this<CDSoundEngine>
{
public:
    static constexpr int kSourceLimit = 32;

    CDSoundEngine();
    ~CDSoundEngine() override;
    // The mixing rate for the engines opened afterwards (44100 Hz unless set). Applied where the
    // library offers a call for it; OpenAL Soft does not, and mixes at its device's rate.
    static void setMixerSampleRate(float rate);
    CDSoundEngine(const CDSoundEngine&) = delete;
    CDSoundEngine& operator=(const CDSoundEngine&) = delete;

    kite::OpenALAdapter::Context* openALContext() const { return _context; }
    // The device the context runs on; null without one. Long audio plays on it too.
    kite::OpenALAdapter::Device* openALDevice() const { return _device; }
    bool functioning() const { return _functioning; }
    int sourceTotal() const { return _sourceTotal; }
    bool getGainWorks() const { return _getGainWorks; }
    // The OpenAL error the last load, unload or play left (OpenALAdapter::NO_ERROR for none).
    int lastErrorCode() const { return _lastErrorCode.load(); }
    int bufferTotal();

    bool loadBuffer(int soundId, const std::string& filePath);
    bool loadBufferFromData(int soundId, const void* soundData,
                            kite::OpenALAdapter::SampleFormat format, int size, int freq);
    bool unloadBuffer(int soundId);
    // Loads the files on a worker thread, then posts "kCDN_AsynchLoadComplete".
    void loadBuffersAsynchronously(std::vector<std::shared_ptr<CDBufferLoadRequest>> requests);
    // Waits for every running background load.
    void waitForAsynchronousLoads();
    bool validateBufferId(int soundId);
    float bufferDurationInSeconds(int soundId);
    int bufferSizeInBytes(int soundId);
    int bufferFrequencyInHertz(int soundId);
    float asynchLoadProgress() const { return _asynchLoadProgress.load(); }
    void setAsynchLoadProgress(float progress) { _asynchLoadProgress.store(progress); }

    // The OpenAL source name the sound plays on, or CD_PLAY_REFUSED / CD_SOURCE_UNAVAILABLE.
    unsigned playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain,
                       bool loop);
    void stopSound(unsigned sourceId);
    void pauseSound(unsigned sourceId);
    void resumeSound(unsigned sourceId);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    void stopSourceGroup(int sourceGroupId);

    float masterGain() const;
    void setMasterGain(float gain);
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    // A source of the group held by the returned object alone until it is released, with the
    // sound's buffer attached; null when the engine does not work, the group has no free source
    // or the buffer cannot be attached.
    std::shared_ptr<CDSoundSource> soundSourceForSound(int soundId, int sourceGroupId);
    // A sound source lets its slot go.
    void soundSourcePreRelease(int sourceIndex);
    // Attaches the sound's buffer to the source (stopping it first) and records the error;
    // true when it worked.
    bool soundSourceAttachToBuffer(CDSoundSource& source, int soundId);

    // Groups hold consecutive sources; sizes beyond the sources that exist are clipped.
    void defineSourceGroups(const std::vector<int>& sizes);
    // A value that is not a number counts as 0.
    void defineSourceGroups(const kite::ValueVector& sizes);
    int sourceGroupTotal() const { return static_cast<int>(_sourceGroups.size()); }
    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    bool sourceGroupEnabled(int sourceGroupId) const;

private:
    struct BufferInfo
    {
        unsigned bufferName = 0;
        int bufferState = BufferEmpty;
        kite::OpenALAdapter::SampleFormat format = kite::OpenALAdapter::SampleFormat::MONO16;
        int sizeInBytes = 0;
        int frequencyInHertz = 0;
    };
    struct SourceInfo
    {
        bool usable = false;
        unsigned sourceName = 0;
        unsigned attachedBuffer = 0;
    };
    struct SourceGroup
    {
        int searchStart = 0;
        int current = 0;
        bool enabled = true;
        bool nonInterruptible = false;
        // Source index shifted left by one; the low bit marks a source locked by a sound source.
        std::vector<int> slots;
    };

    bool openAL();
    void createBuffers(size_t first, size_t last);
    void createSources();
    void runGainTest();
    int chooseSource(int sourceGroupId);
    void setSlotLocked(int sourceIndex, bool locked, int onlyGroup = -1);
    void attachBuffer(unsigned sourceName, unsigned bufferName);
    bool validBufferLocked(int soundId) const;
    bool unloadBufferLocked(int soundId);
    void closeAL();

    std::vector<BufferInfo> _buffers;
    SourceInfo _sources[kSourceLimit];
    std::vector<SourceGroup> _sourceGroups;
    kite::OpenALAdapter::Device* _device = nullptr;
    kite::OpenALAdapter::Context* _context = nullptr;
    float _preMuteGain = 1.0f;
    std::recursive_mutex _bufferLoadMutex;
    std::mutex _asynchMutex;
    std::vector<std::thread> _asynchLoads;
    bool _mute = false;
    bool _enabled = true;
    bool _functioning = false;
    std::atomic<float> _asynchLoadProgress{0.0f};
    // Written by background loads too.
    std::atomic<int> _lastErrorCode{kite::OpenALAdapter::NO_ERROR};
    bool _getGainWorks = false;
    int _sourceTotal = 0;
};

} // namespace KiteAudio
