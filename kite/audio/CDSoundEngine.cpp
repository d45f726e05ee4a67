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

const char* const kCDN_BadAlContext = "kCDN_BadAlContext";
const char* const kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";

namespace {

constexpr int kInitialBufferTotal = 64;
constexpr int kBufferGrowthStep = 16;

float durationFactor(ALenum format)
{
    switch (format)
    {
    case AL_FORMAT_MONO8:
        return 1.0f;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8:
        return 0.5f;
    case AL_FORMAT_STEREO16:
        return 0.25f;
    default:
        return 0.0f;
    }
}

} // namespace

CDSoundEngine::CDSoundEngine()
{
    _buffers.resize(kInitialBufferTotal);
    if (!openAL())
    {
        // The one OpenAL failure worth a line: without it a silent game gives no clue why.
        kite::log("Audio: no audio device could be opened, sound is off");
        return;
    }
    defineSourceGroups(std::vector<int>{_sourceTotal});
    _functioning = true;
    _preMuteGain = masterGain();
    _mute = false;
    _enabled = true;
    runGainTest();
}

bool CDSoundEngine::openAL()
{
    _context = nullptr;
    _device = alcOpenDevice(nullptr);
    if (_device == nullptr)
        return false;
    _context = alcCreateContext(_device, nullptr);
    if (_context == nullptr || alcMakeContextCurrent(_context) == ALC_FALSE)
    {
        if (_context != nullptr)
            alcDestroyContext(_context);
        _context = nullptr;
        alcCloseDevice(_device);
        _device = nullptr;
        return false;
    }
    createBuffers(0, _buffers.size() - 1);
    createSources();
    alGetError();
    return true;
}

void CDSoundEngine::createBuffers(size_t first, size_t last)
{
    alGetError();
    for (size_t i = first; i <= last && i < _buffers.size(); ++i)
    {
        alGenBuffers(1, &_buffers[i].bufferName);
        _buffers[i].bufferState = alGetError() == AL_NO_ERROR ? BufferEmpty : BufferFailed;
    }
}

void CDSoundEngine::createSources()
{
    _sourceTotal = 0;
    alGetError();
    while (_sourceTotal < kSourceLimit)
    {
        SourceInfo& source = _sources[_sourceTotal];
        alGenSources(1, &source.sourceName);
        if (alGetError() != AL_NO_ERROR)
            break;
        alSourcei(source.sourceName, AL_BUFFER, 0);
        if (alGetError() != AL_NO_ERROR)
            break;
        source.usable = true;
        ++_sourceTotal;
    }
    for (int i = _sourceTotal; i < kSourceLimit; ++i)
        _sources[i].usable = false;
}

void CDSoundEngine::runGainTest()
{
    const ALuint source = _sources[0].sourceName;
    alSourcef(source, AL_GAIN, 0.0f);
    alSourcef(source, AL_GAIN, 0.7f);
    ALfloat readBack = 0.0f;
    alGetSourcef(source, AL_GAIN, &readBack);
    _getGainWorks = readBack == 0.7f;
}

CDSoundEngine::~CDSoundEngine()
{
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
        alSourcei(_sources[i].sourceName, AL_BUFFER, 0);
        alDeleteSources(1, &_sources[i].sourceName);
        _lastErrorCode = alGetError();
    }
    for (BufferInfo& buffer : _buffers)
        alDeleteBuffers(1, &buffer.bufferName);
    _buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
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
    const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
    if (path.empty() || !_functioning)
        return false;
    CDDecodedAudio audio;
    if (!CDLoadAudioData(path, audio))
        return loadBufferFromData(soundId, nullptr, 0, 0, 0);
    return loadBufferFromData(soundId, audio.data.data(), audio.format,
                              static_cast<ALsizei>(audio.data.size()), audio.frequency);
}

bool CDSoundEngine::loadBufferFromData(int soundId, const void* soundData, ALenum format,
                                       ALsizei size, ALsizei freq)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    if (soundId < 0 || !_functioning)
        return false;
    if (static_cast<size_t>(soundId) >= _buffers.size())
    {
        const size_t oldTotal = _buffers.size();
        const size_t missing = static_cast<size_t>(soundId) + 1 - oldTotal;
        const size_t growth =
            (missing + kBufferGrowthStep - 1) / kBufferGrowthStep * kBufferGrowthStep;
        _buffers.resize(oldTotal + growth);
        createBuffers(oldTotal, _buffers.size() - 1);
    }
    BufferInfo& buffer = _buffers[soundId];
    if (soundData == nullptr)
    {
        buffer.bufferState = BufferFailed;
        return false;
    }
    if (buffer.bufferState != BufferEmpty && !unloadBufferLocked(soundId))
        return false;
    alGetError();
    alBufferData(buffer.bufferName, format, soundData, size, freq);
    _lastErrorCode = alGetError();
    if (_lastErrorCode != AL_NO_ERROR)
    {
        buffer.bufferState = BufferFailed;
        return false;
    }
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
    if (soundId < 0 || static_cast<size_t>(soundId) >= _buffers.size() || !_functioning)
        return false;
    BufferInfo& buffer = _buffers[soundId];
    for (int i = 0; i < _sourceTotal; ++i)
    {
        SourceInfo& source = _sources[i];
        if (source.attachedBuffer != buffer.bufferName)
            continue;
        alSourceStop(source.sourceName);
        alSourcei(source.sourceName, AL_BUFFER, 0);
        _lastErrorCode = alGetError();
        if (_lastErrorCode == AL_NO_ERROR)
            source.attachedBuffer = 0;
    }
    alGetError();
    alDeleteBuffers(1, &buffer.bufferName);
    if (alGetError() != AL_NO_ERROR)
    {
        buffer.bufferState = BufferFailed;
        return false;
    }
    alGenBuffers(1, &buffer.bufferName);
    if (alGetError() != AL_NO_ERROR)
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
    std::lock_guard<std::mutex> lock(_asynchMutex);
    _asynchLoadProgress.store(0.0f);
    auto loader = std::make_shared<CDAsynchBufferLoader>(std::move(requests), shared_from_this());
    _asynchLoads.emplace_back([loader]() { loader->main(); });
}

void CDSoundEngine::waitForAsynchronousLoads()
{
    std::vector<std::thread> loads;
    {
        std::lock_guard<std::mutex> lock(_asynchMutex);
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
    return durationFactor(buffer.format) * buffer.sizeInBytes / buffer.frequencyInHertz;
}

ALsizei CDSoundEngine::bufferSizeInBytes(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    return validBufferLocked(soundId) ? _buffers[soundId].sizeInBytes : -1;
}

ALsizei CDSoundEngine::bufferFrequencyInHertz(int soundId)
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
    group.current = group.searchStart;
    do
    {
        const int slot = group.slots[group.current];
        const int sourceIndex = slot >> 1;
        bool take = (slot & 1) == 0;
        if (take && group.nonInterruptible)
        {
            ALint state = 0;
            alGetSourcei(_sources[sourceIndex].sourceName, AL_SOURCE_STATE, &state);
            take = state != AL_PLAYING;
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
void CDSoundEngine::attachBuffer(ALuint sourceName, ALuint bufferName)
{
    ALint state = 0;
    alGetSourcei(sourceName, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        alSourceStop(sourceName);
    alSourcei(sourceName, AL_BUFFER, static_cast<ALint>(bufferName));
}

ALuint CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain,
                                bool loop)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    const bool groupDisabled = sourceGroupId >= 0 && sourceGroupId < sourceGroupTotal()
                               && !_sourceGroups[sourceGroupId].enabled;
    if (!_enabled || !_functioning || !validBufferLocked(soundId) || groupDisabled)
        return CD_PLAY_REFUSED;
    const int sourceIndex = chooseSource(sourceGroupId);
    if (sourceIndex < 0)
        return CD_SOURCE_UNAVAILABLE;
    SourceInfo& source = _sources[sourceIndex];
    const ALuint bufferName = _buffers[soundId].bufferName;
    alGetError();
    attachBuffer(source.sourceName, bufferName);
    alSourcef(source.sourceName, AL_PITCH, pitch);
    alSourcei(source.sourceName, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source.sourceName, AL_GAIN, gain);
    alSource3f(source.sourceName, AL_POSITION, pan, 0.0f, 0.0f);
    alGetError();
    alSourcePlay(source.sourceName);
    _lastErrorCode = alGetError();
    if (_lastErrorCode == AL_NO_ERROR)
    {
        source.attachedBuffer = bufferName;
        return source.sourceName;
    }
    if (alcGetCurrentContext() == nullptr)
        CDNotificationCenter::defaultCenter()->postNotification(kCDN_BadAlContext);
    return CD_SOURCE_UNAVAILABLE;
}

void CDSoundEngine::stopSound(ALuint sourceId)
{
    if (!_functioning)
        return;
    alSourceStop(sourceId);
    alGetError();
}

void CDSoundEngine::pauseSound(ALuint sourceId)
{
    if (!_functioning)
        return;
    alSourcePause(sourceId);
    alGetError();
}

void CDSoundEngine::resumeSound(ALuint sourceId)
{
    if (!_functioning)
        return;
    ALint state = 0;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED)
        alSourcePlay(sourceId);
    alGetError();
}

void CDSoundEngine::stopAllSounds()
{
    for (int i = 0; i < _sourceTotal; ++i)
        alSourceStop(_sources[i].sourceName);
    alGetError();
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
    for (int slot : _sourceGroups[sourceGroupId].slots)
        alSourceStop(_sources[slot >> 1].sourceName);
    alGetError();
}

float CDSoundEngine::masterGain() const
{
    if (_mute)
        return _preMuteGain;
    ALfloat gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void CDSoundEngine::setMasterGain(float gain)
{
    if (_mute)
        _preMuteGain = gain;
    else
        alListenerf(AL_GAIN, gain);
}

void CDSoundEngine::setMute(bool mute)
{
    if (mute == _mute)
        return;
    if (mute)
    {
        _preMuteGain = masterGain();
        alListenerf(AL_GAIN, 0.0f);
        _mute = true;
    }
    else
    {
        _mute = false;
        setMasterGain(_preMuteGain);
    }
}

void CDSoundEngine::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (!enabled)
        stopAllSounds();
}

std::shared_ptr<CDSoundSource> CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId)
{
    std::lock_guard<std::recursive_mutex> lock(_bufferLoadMutex);
    if (!_functioning)
        return nullptr;
    const int sourceIndex = chooseSource(sourceGroupId);
    if (sourceIndex < 0)
        return nullptr;
    auto source = std::make_shared<CDSoundSource>(_sources[sourceIndex].sourceName, sourceIndex,
                                                  shared_from_this());
    setSlotLocked(sourceIndex, true, sourceGroupId);
    if (!soundSourceAttachToBuffer(*source, soundId))
        return nullptr; // releasing it unlocks the slot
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
    const ALuint bufferName = _buffers[soundId].bufferName;
    alGetError();
    attachBuffer(source._sourceId, bufferName);
    _lastErrorCode = alGetError();
    source._lastError = _lastErrorCode;
    if (_lastErrorCode != AL_NO_ERROR)
        return false;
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
    _sourceGroups.assign(sizes.size(), SourceGroup());
    int nextSource = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
    {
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
    _sourceGroups[sourceGroupId].enabled = enabled;
    if (!enabled)
        stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) const
{
    return sourceGroupId >= 0 && sourceGroupId < sourceGroupTotal()
           && _sourceGroups[sourceGroupId].enabled;
}

} // namespace KiteAudio
