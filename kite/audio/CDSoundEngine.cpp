/*
 * Plays short sounds through a fixed set of OpenAL sources and a growing table of buffers, indexed
 * by sound id. A load decodes a file and fills a table slot; playing picks a source from a group,
 * attaches the slot's buffer and starts it. Each source remembers its attached buffer, so that an
 * unload can detach it first. The recursive buffer mutex covers the table and the choice of
 * sources, because loads may run on background threads. Opening the device decides whether the
 * engine functions at all, and most calls turn away when it does not.
 */
#include "kite/audio/CDSoundEngine.h"

#include "kite/audio/CDAsynchBufferLoader.h"
#include "kite/audio/CDSoundSource.h"
#include "kite/audio/linux/CDAudioFileLoading.h"
#include "kite/audio/linux/CDNotificationCenter.h"
#include "kite/audio/linux/CDUtilities.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <numeric>

namespace KiteAudio {

using kite::OpenALAdapter;

const char* const kCDN_BadAlContext = "kCDN_BadAlContext";
const char* const kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";

namespace {

constexpr int kInitialBufferTotal = 64;
constexpr int kBufferGrowthStep = 16;

// The rate setMixerSampleRate recorded for the engines opened after it.
std::atomic<float> s_mixerRate{44100.0f};

// Frames per byte.
float durationFactor(OpenALAdapter::SampleFormat format)
{
    switch (format)
    {
    case OpenALAdapter::SampleFormat::MONO8:
        return 1.0f;
    case OpenALAdapter::SampleFormat::MONO16:
    case OpenALAdapter::SampleFormat::STEREO8:
        return 0.5f;
    case OpenALAdapter::SampleFormat::STEREO16:
        return 0.25f;
    }
    return 0.0f;
}

} // namespace

CDSoundEngine::CDSoundEngine()
{
    // The table needs its size before openAL(), which creates a buffer name for every entry.
    _buffers.resize(kInitialBufferTotal);
    if (!openAL())
    {
        // The one OpenAL failure worth a line: without it a silent game gives no clue why.
        kite::log("Audio: no audio device could be opened, sound is off");
        return;
    }
    // Until the caller defines groups, group 0 holds all the sources.
    defineSourceGroups(std::vector<int>{_sourceTotal});
    _functioning = true;
    _preMuteGain = masterGain();
    _mute = false;
    _enabled = true;
    runGainTest();
}

void CDSoundEngine::setMixerSampleRate(float rate)
{
    s_mixerRate.store(rate);
}

bool CDSoundEngine::openAL()
{
    _context = nullptr;
    // The rate has to be set before the device is opened; a change made later reaches engines
    // created afterwards.
    OpenALAdapter::setMixerRate(s_mixerRate.load());
    _device = OpenALAdapter::openDevice();
    if (_device == nullptr)
        return false;
    _context = OpenALAdapter::newContext(_device);
    if (_context == nullptr || !OpenALAdapter::makeContextCurrent(_context))
    {
        // Teardown runs in reverse order, context before device, and clears both pointers so that
        // closeAL() finds nothing to close.
        if (_context != nullptr)
            OpenALAdapter::destroyContext(_context);
        _context = nullptr;
        OpenALAdapter::closeDevice(_device);
        _device = nullptr;
        return false;
    }
    createBuffers(0, _buffers.size() - 1);
    createSources();
    // Running out of sources is an expected end of createSources(), so its error is dropped here
    // rather than blamed on a later call.
    OpenALAdapter::takeError();
    return true;
}

void CDSoundEngine::createBuffers(size_t first, size_t last)
{
    // `last` is included in the range. An entry whose name could not be made is marked failed,
    // which keeps it from being played, while the others are still tried.
    for (size_t i = first; i <= last && i < _buffers.size(); ++i)
    {
        const bool made =
            OpenALAdapter::newBuffers(1, &_buffers[i].bufferName) == OpenALAdapter::NO_ERROR;
        _buffers[i].bufferState = made ? BufferEmpty : BufferFailed;
    }
}

void CDSoundEngine::createSources()
{
    _sourceTotal = 0;
    // The device may offer fewer sources than the limit. The first refusal ends the loop, so the
    // usable sources are exactly the indexes below _sourceTotal.
    while (_sourceTotal < kSourceLimit)
    {
        SourceInfo& source = _sources[_sourceTotal];
        if (OpenALAdapter::newSources(1, &source.sourceName) != OpenALAdapter::NO_ERROR)
            break;
        OpenALAdapter::attachBuffer(source.sourceName, 0);
        if (OpenALAdapter::takeError() != OpenALAdapter::NO_ERROR)
            break;
        source.usable = true;
        ++_sourceTotal;
    }
    for (int i = _sourceTotal; i < kSourceLimit; ++i)
        _sources[i].usable = false;
}

void CDSoundEngine::runGainTest()
{
    const unsigned source = _sources[0].sourceName;
    // Zero goes in first, so that a 0.7 read back must come from the second call and not from an
    // earlier setting.
    OpenALAdapter::setGain(source, 0.0f);
    OpenALAdapter::setGain(source, 0.7f);
    _getGainWorks = OpenALAdapter::gain(source) == 0.7f;
}

CDSoundEngine::~CDSoundEngine()
{
    // The load threads work on this engine's table, so they have to end before it is torn down.
    waitForAsynchronousLoads();
    closeAL();
}

void CDSoundEngine::closeAL()
{
    if (!_functioning && _context == nullptr)
        return;
    stopAllSounds();
    _sourceGroups.clear();
    for (int i = 0; i < _sourceTotal; ++i)
    {
        // OpenAL will not delete a buffer that is still attached to a source, so the sources are
        // detached and deleted before the buffers.
        OpenALAdapter::attachBuffer(_sources[i].sourceName, 0);
        OpenALAdapter::deleteSources(1, &_sources[i].sourceName);
    }
    for (BufferInfo& buffer : _buffers)
        OpenALAdapter::deleteBuffers(1, &buffer.bufferName);
    _buffers.clear();
    // The context is released as the current one before it is destroyed, and the device that
    // carries it is closed last.
    OpenALAdapter::makeContextCurrent(nullptr);
    OpenALAdapter::destroyContext(_context);
    OpenALAdapter::closeDevice(_device);
    _context = nullptr;
    _device = nullptr;
}

int CDSoundEngine::bufferTotal()
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    return static_cast<int>(_buffers.size());
}

bool CDSoundEngine::loadBuffer(int soundId, const std::string& filePath)
{
    // Path lookup and decoding happen before the buffer mutex is taken, so a slow file on a loader
    // thread does not hold up playSound().
    const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
    if (path.empty() || !_functioning)
        return false;
    CDDecodedAudio audio;
    // A file that cannot be decoded is passed on as null data, which marks the slot failed. An
    // empty path returns earlier and leaves the slot untouched.
    if (!CDLoadAudioData(path, audio))
        return loadBufferFromData(soundId, nullptr, audio.format, 0, 0);
    return loadBufferFromData(soundId, audio.data.data(), audio.format,
                              static_cast<int>(audio.data.size()), audio.frequency);
}

bool CDSoundEngine::loadBufferFromData(int soundId, const void* soundData,
                                       OpenALAdapter::SampleFormat format, int size, int freq)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    if (soundId < 0 || !_functioning)
        return false;
    if (static_cast<size_t>(soundId) >= _buffers.size())
    {
        const size_t oldTotal = _buffers.size();
        // Growth is rounded up to whole steps of 16. With 64 entries, id 70 misses 7 and adds 16,
        // giving 80; id 80 misses 17 and adds 32, giving 96.
        const size_t missing = static_cast<size_t>(soundId) + 1 - oldTotal;
        const size_t growth =
            (missing + kBufferGrowthStep - 1) / kBufferGrowthStep * kBufferGrowthStep;
        _buffers.resize(oldTotal + growth);
        createBuffers(oldTotal, _buffers.size() - 1);
    }
    // Taken after the resize, which may move the entries and would leave an earlier reference
    // dangling.
    BufferInfo& buffer = _buffers[soundId];
    if (soundData == nullptr)
    {
        buffer.bufferState = BufferFailed;
        return false;
    }
    // A slot in use is emptied first, which stops the sources playing its old sound. A failed slot
    // takes the same way and gets a fresh buffer name, so a new load can succeed after a failure.
    if (buffer.bufferState != BufferEmpty && !unloadBufferLocked(soundId))
        return false;
    _lastErrorCode = OpenALAdapter::fillBuffer(buffer.bufferName, format, soundData, size, freq);
    if (_lastErrorCode != OpenALAdapter::NO_ERROR)
    {
        buffer.bufferState = BufferFailed;
        return false;
    }
    // Size, format and rate are written once the fill has worked; the ready state is what lets
    // other calls read them.
    buffer.format = format;
    buffer.sizeInBytes = size;
    buffer.frequencyInHertz = freq;
    buffer.bufferState = BufferReady;
    return true;
}

bool CDSoundEngine::unloadBuffer(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    return unloadBufferLocked(soundId);
}

bool CDSoundEngine::unloadBufferLocked(int soundId)
{
    // The caller must hold _bufferLoadMutex.
    if (soundId < 0 || static_cast<size_t>(soundId) >= _buffers.size() || !_functioning)
        return false;
    BufferInfo& buffer = _buffers[soundId];
    for (int i = 0; i < _sourceTotal; ++i)
    {
        SourceInfo& source = _sources[i];
        // Sources are matched by buffer name, since several may be playing the same sound at once.
        if (source.attachedBuffer != buffer.bufferName)
            continue;
        OpenALAdapter::stop(source.sourceName);
        OpenALAdapter::attachBuffer(source.sourceName, 0);
        _lastErrorCode = OpenALAdapter::takeError();
        if (_lastErrorCode == OpenALAdapter::NO_ERROR)
            source.attachedBuffer = 0;
    }
    if (!OpenALAdapter::deleteBuffers(1, &buffer.bufferName))
    {
        buffer.bufferState = BufferFailed;
        return false;
    }
    // The deleted name is replaced at once, so an empty slot has a buffer ready for the next fill.
    if (OpenALAdapter::newBuffers(1, &buffer.bufferName) != OpenALAdapter::NO_ERROR)
    {
        buffer.bufferState = BufferFailed;
        return false;
    }
    buffer.bufferState = BufferEmpty;
    return true;
}

void CDSoundEngine::loadBuffersAsynchronously(
    std::vector<std::shared_ptr<CDBufferLoadRequest>> requests)
{
    // This mutex guards the list of threads, not the buffers, which have their own. The engine
    // must be owned by a shared_ptr, as shared_from_this() requires.
    std::lock_guard<std::mutex> lock(_asynchMutex);
    _asynchLoadProgress.store(0.0f);
    auto loader = std::make_shared<CDAsynchBufferLoader>(std::move(requests), shared_from_this());
    // A finished thread stays in the list until waitForAsynchronousLoads() joins it; destroying a
    // std::thread that is still joinable ends the program.
    _asynchLoads.emplace_back([loader]() { loader->main(); });
}

void CDSoundEngine::waitForAsynchronousLoads()
{
    std::vector<std::thread> loads;
    {
        std::lock_guard<std::mutex> lock(_asynchMutex);
        // The list is swapped out so that the mutex is free during the joins. A load started after
        // this point is not waited for.
        loads.swap(_asynchLoads);
    }
    for (std::thread& load : loads)
    {
        // The last reference may be dropped by a load job itself; it cannot wait for itself.
        if (load.get_id() == std::this_thread::get_id())
            load.detach();
        else
            load.join();
    }
}

bool CDSoundEngine::validBufferLocked(int soundId) const
{
    // The caller must hold _bufferLoadMutex. Empty and failed slots do not count as valid.
    return soundId >= 0 && static_cast<size_t>(soundId) < _buffers.size()
           && _buffers[soundId].bufferState == BufferReady;
}

bool CDSoundEngine::validateBufferId(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    return validBufferLocked(soundId);
}

float CDSoundEngine::bufferDurationInSeconds(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    if (!validBufferLocked(soundId))
        return -1.0f;
    const BufferInfo& buffer = _buffers[soundId];
    // Bytes times frames per byte, divided by frames per second: 88200 bytes of 16-bit mono at
    // 44100 Hz are 0.5 * 88200 / 44100 = 1 second.
    return durationFactor(buffer.format) * buffer.sizeInBytes / buffer.frequencyInHertz;
}

int CDSoundEngine::bufferSizeInBytes(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    return validBufferLocked(soundId) ? _buffers[soundId].sizeInBytes : -1;
}

int CDSoundEngine::bufferFrequencyInHertz(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    return validBufferLocked(soundId) ? _buffers[soundId].frequencyInHertz : -1;
}

int CDSoundEngine::chooseSource(int sourceGroupId)
{
    if (sourceGroupId < 0 || sourceGroupId >= sourceGroupTotal())
        return -1;
    SourceGroup& group = _sourceGroups[sourceGroupId];
    const int total = static_cast<int>(group.slots.size());
    if (total == 0)
        return -1;
    // The search goes round the group from the slot after the last one taken. With three free
    // slots and searchStart 2, slot 2 is taken and searchStart wraps to 0. If nothing can be
    // taken, searchStart stays and the result is -1.
    group.current = group.searchStart;
    do
    {
        const int slot = group.slots[group.current];
        // A slot holds the source index shifted left by one, with the lock in bit 0: source 5 is
        // 10 when free and 11 when locked.
        const int sourceIndex = slot >> 1;
        bool take = (slot & 1) == 0;
        // In an interruptible group the next unlocked source is taken even while it plays, which
        // cuts its sound off. A non-interruptible group passes over playing sources.
        if (take && group.nonInterruptible)
        {
            take = OpenALAdapter::state(_sources[sourceIndex].sourceName)
                   != OpenALAdapter::SourceState::PLAYING;
        }
        const int position = group.current;
        group.current = (group.current + 1) % total;
        if (take)
        {
            group.searchStart = (position + 1) % total;
            return sourceIndex;
        }
    } while (group.current != group.searchStart);
    return -1;
}

// A playing source is stopped first: OpenAL refuses a new buffer on it.
void CDSoundEngine::attachBuffer(unsigned sourceName, unsigned bufferName)
{
    if (OpenALAdapter::state(sourceName) == OpenALAdapter::SourceState::PLAYING)
        OpenALAdapter::stop(sourceName);
    OpenALAdapter::attachBuffer(sourceName, bufferName);
}

unsigned CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan,
                                  float gain, bool loop)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    // A group id out of range is not treated as disabled; chooseSource() turns it down below, so
    // the caller gets CD_SOURCE_UNAVAILABLE.
    const bool groupDisabled = sourceGroupId >= 0 && sourceGroupId < sourceGroupTotal()
                               && !_sourceGroups[sourceGroupId].enabled;
    if (!_enabled || !_functioning || !validBufferLocked(soundId) || groupDisabled)
        return CD_PLAY_REFUSED;
    const int sourceIndex = chooseSource(sourceGroupId);
    if (sourceIndex < 0)
        return CD_SOURCE_UNAVAILABLE;
    SourceInfo& source = _sources[sourceIndex];
    const unsigned bufferName = _buffers[soundId].bufferName;
    attachBuffer(source.sourceName, bufferName);
    // Every property is set on each play, because the source still carries those of the sound it
    // played before.
    OpenALAdapter::setPitch(source.sourceName, pitch);
    OpenALAdapter::setLooping(source.sourceName, loop);
    OpenALAdapter::setGain(source.sourceName, gain);
    OpenALAdapter::setPan(source.sourceName, pan);
    // Clears errors left by the setup calls, so that the check below judges the play call alone.
    OpenALAdapter::takeError();
    OpenALAdapter::play(source.sourceName);
    _lastErrorCode = OpenALAdapter::takeError();
    if (_lastErrorCode == OpenALAdapter::NO_ERROR)
    {
        source.attachedBuffer = bufferName;
        return source.sourceName;
    }
    // A failure with no current context concerns the whole engine and not just this sound, so it
    // is announced to whoever observes the notification.
    if (OpenALAdapter::currentContext() == nullptr)
        CDNotificationCenter::defaultCenter()->postNotification(kCDN_BadAlContext);
    return CD_SOURCE_UNAVAILABLE;
}

void CDSoundEngine::stopSound(unsigned sourceId)
{
    if (!_functioning)
        return;
    OpenALAdapter::stop(sourceId);
    OpenALAdapter::takeError();
}

void CDSoundEngine::pauseSound(unsigned sourceId)
{
    if (!_functioning)
        return;
    OpenALAdapter::pause(sourceId);
    OpenALAdapter::takeError();
}

void CDSoundEngine::resumeSound(unsigned sourceId)
{
    if (!_functioning)
        return;
    // Playing a source that already plays would restart it, and a stopped one would begin again,
    // so paused sources alone are resumed.
    if (OpenALAdapter::state(sourceId) == OpenALAdapter::SourceState::PAUSED)
        OpenALAdapter::play(sourceId);
    OpenALAdapter::takeError();
}

void CDSoundEngine::stopAllSounds()
{
    for (int i = 0; i < _sourceTotal; ++i)
        OpenALAdapter::stop(_sources[i].sourceName);
    OpenALAdapter::takeError();
}

void CDSoundEngine::pauseAllSounds()
{
    for (int i = 0; i < _sourceTotal; ++i)
        pauseSound(_sources[i].sourceName);
}

void CDSoundEngine::resumeAllSounds()
{
    for (int i = 0; i < _sourceTotal; ++i)
        resumeSound(_sources[i].sourceName);
}

void CDSoundEngine::stopSourceGroup(int sourceGroupId)
{
    if (!_functioning || sourceGroupId < 0 || sourceGroupId >= sourceGroupTotal())
        return;
    // Locked slots are included, so sources held by sound source objects stop as well.
    for (int slot : _sourceGroups[sourceGroupId].slots)
        OpenALAdapter::stop(_sources[slot >> 1].sourceName);
    OpenALAdapter::takeError();
}

float CDSoundEngine::masterGain() const
{
    // The listener's real gain is 0 while muted, so the remembered value is reported instead.
    if (_mute)
        return _preMuteGain;
    return OpenALAdapter::listenerGain();
}

void CDSoundEngine::setMasterGain(float gain)
{
    // A gain set during mute stays silent and takes effect on unmuting.
    if (_mute)
        _preMuteGain = gain;
    else
        OpenALAdapter::setListenerGain(gain);
}

void CDSoundEngine::setMute(bool mute)
{
    if (mute == _mute)
        return;
    if (mute)
    {
        // The gain has to be read before _mute is set, while masterGain() still asks the listener.
        // Muting at 0.8 stores 0.8 and sets the listener to 0.
        _preMuteGain = masterGain();
        OpenALAdapter::setListenerGain(0.0f);
        _mute = true;
    }
    else
    {
        // The flag is cleared first; otherwise setMasterGain() would just store the value again
        // and the sound would stay off.
        _mute = false;
        setMasterGain(_preMuteGain);
    }
}

void CDSoundEngine::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    // Stopped sounds are not remembered, so enabling again starts nothing.
    if (!enabled)
        stopAllSounds();
}

std::shared_ptr<CDSoundSource> CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId)
{
    // soundSourceAttachToBuffer() takes the same mutex again below, which works because it is
    // recursive.
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    if (!_functioning)
        return nullptr;
    const int sourceIndex = chooseSource(sourceGroupId);
    if (sourceIndex < 0)
        return nullptr;
    auto source = std::make_shared<CDSoundSource>(_sources[sourceIndex].sourceName, sourceIndex,
                                                  shared_from_this());
    // Locking the slot reserves the source: neither playSound() nor another request on this group
    // can pick it while the object lives.
    setSlotLocked(sourceIndex, true, sourceGroupId);
    if (!soundSourceAttachToBuffer(*source, soundId))
        return nullptr; // releasing it unlocks the slot
    // The source may come from an earlier sound with other settings, so the new owner starts from
    // neutral ones.
    source->setPitch(1.0f);
    source->setPan(0.0f);
    source->setGain(1.0f);
    source->setLooping(false);
    return source;
}

void CDSoundEngine::soundSourcePreRelease(int sourceIndex)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    setSlotLocked(sourceIndex, false);
}

bool CDSoundEngine::soundSourceAttachToBuffer(CDSoundSource& source, int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    if (!validBufferLocked(soundId))
        return false;
    const unsigned bufferName = _buffers[soundId].bufferName;
    // Drops older errors, so the code stored in the source belongs to this attachment.
    OpenALAdapter::takeError();
    attachBuffer(source._sourceId, bufferName);
    _lastErrorCode = OpenALAdapter::takeError();
    source._lastError = _lastErrorCode;
    if (_lastErrorCode != OpenALAdapter::NO_ERROR)
        return false;
    // Recorded on success alone. The engine's own note of the buffer lets unloadBufferLocked()
    // find this source.
    source._soundId = soundId;
    _sources[source._sourceIndex].attachedBuffer = bufferName;
    return true;
}

// The low bit of a group slot marks its source as held by a sound source: every later choice
// skips it.
void CDSoundEngine::setSlotLocked(int sourceIndex, bool locked, int onlyGroup)
{
    for (int group = 0; group < sourceGroupTotal(); ++group)
    {
        // A negative onlyGroup means every group.
        if (onlyGroup >= 0 && group != onlyGroup)
            continue;
        for (int& slot : _sourceGroups[group].slots)
            if ((slot >> 1) == sourceIndex)
                slot = locked ? (slot | 1) : (slot & ~1);
    }
}

void CDSoundEngine::defineSourceGroups(const std::vector<int>& sizes)
{
    if (!_sourceGroups.empty())
        stopAllSounds();
    // Replaces all groups, so their enabled and non-interruptible settings return to the defaults.
    _sourceGroups.assign(sizes.size(), SourceGroup());
    int nextSource = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        // Groups take consecutive sources until none are left. With 32 sources, sizes 8, 16 and 20
        // give 8, 16 and 8; a further group would be empty and could play nothing. Negative sizes
        // count as 0.
        const int size = std::max(0, std::min(sizes[i], _sourceTotal - nextSource));
        for (int k = 0; k < size; ++k)
            _sourceGroups[i].slots.push_back((nextSource + k) << 1);
        nextSource += size;
    }
}

void CDSoundEngine::defineSourceGroups(const kite::ValueVector& sizes)
{
    std::vector<int> counts;
    for (const kite::Value& size : sizes)
    {
        const bool number = size.getType() == kite::Value::Type::INTEGER
                            || size.getType() == kite::Value::Type::FLOAT
                            || size.getType() == kite::Value::Type::DOUBLE;
        // An entry that is not a number becomes an empty group instead of being skipped, so the
        // groups after it keep their ids.
        counts.push_back(number ? size.asInt() : 0);
    }
    defineSourceGroups(counts);
}

void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible)
{
    if (sourceGroupId >= 0 && sourceGroupId < sourceGroupTotal())
        _sourceGroups[sourceGroupId].nonInterruptible = isNonInterruptible;
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled)
{
    if (sourceGroupId < 0 || sourceGroupId >= sourceGroupTotal())
        return;
    // The flag makes playSound() refuse the group from now on; the stop below ends what is already
    // sounding.
    _sourceGroups[sourceGroupId].enabled = enabled;
    if (!enabled)
        stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) const
{
    // An id out of range answers false, the same as a disabled group.
    return sourceGroupId >= 0 && sourceGroupId < sourceGroupTotal()
           && _sourceGroups[sourceGroupId].enabled;
}

} // namespace KiteAudio
