#include "kite/audio/linux/AudioCache.h"

#include "kite/audio/linux/AlContextBinding.h"
#include "kite/audio/linux/SoundFileOpening.h"
#include "kite/runtime/FileReader.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <thread>

namespace kite {
namespace experimental {

namespace {

const char* const kReadDataTask = "void kite::experimental::AudioCache::readDataTask()";
// Above any rate a sound card plays; a header claiming more would make one 0.1 s chunk huge.
constexpr int kHighestSampleRate = 384000;

std::atomic<int64_t> s_streamingThreshold{AudioCache::kStreamingThreshold};
std::atomic<int> s_decodeCount{0};
std::atomic<double> s_decodeDelay{0.0};

// Reads up to `bytes` of whole frames into `destination`; the bytes actually read.
int64_t readFrames(SNDFILE* file, char* destination, int64_t bytes, int bytesPerFrame)
{
    const sf_count_t frames =
        sf_readf_short(file, reinterpret_cast<short*>(destination), bytes / bytesPerFrame);
    return frames > 0 ? frames * bytesPerFrame : 0;
}

} // namespace

AudioCache::AudioCache(OpenALAdapter::Context* context)
    : _context(context)
{
}

AudioCache::~AudioCache()
{
    exitDecoding = true;
    std::lock_guard<std::mutex> waitForDecode(_decodeMutex);
    if (alBufferId != 0)
    {
        AlContextBinding binding(_context);
        OpenALAdapter::deleteBuffers(1, &alBufferId);
    }
}

void AudioCache::setStreamingThresholdForTesting(int64_t bytes)
{
    s_streamingThreshold = bytes > 0 ? bytes : kStreamingThreshold;
}

void AudioCache::delayDecodesForTesting(double seconds)
{
    s_decodeDelay = seconds;
}

int AudioCache::decodeCount()
{
    return s_decodeCount.load();
}

void AudioCache::readDataTask()
{
    if (const double delay = s_decodeDelay.load(); delay > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    {
        std::lock_guard<std::mutex> lock(_decodeMutex);
        if (!exitDecoding)
        {
            ++s_decodeCount;
            decode();
        }
    }
    finishDecoding();
}

bool AudioCache::decode()
{
    SF_INFO info{};
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    SNDFILE* file = kite::openSoundFile(fileFullPath, &info, &kind);
    if (file == nullptr)
    {
        kite::reportSoundFileFailed(kReadDataTask, fileFullPath, kind);
        return false;
    }
    bool decoded = false;
    if (info.channels > 2)
        printf("%s: Unsupported Format, channel count is greater than stereo\n", kReadDataTask);
    else if (info.channels < 1 || info.samplerate < 1 || info.samplerate > kHighestSampleRate
             || info.frames < 0 || info.frames > std::numeric_limits<int64_t>::max() / 4)
        printf("%s: Unsupported Format, %" PRId64 " frames of %d channels at %d Hz\n",
               kReadDataTask, static_cast<int64_t>(info.frames), info.channels, info.samplerate);
    else
    {
        channels = info.channels;
        bytesPerFrame = 2 * channels;
        format = channels == 1 ? OpenALAdapter::SampleFormat::MONO16
                               : OpenALAdapter::SampleFormat::STEREO16;
        sampleRate = info.samplerate;
        dataSize = static_cast<int64_t>(info.frames) * bytesPerFrame;
        duration = static_cast<float>(double(info.frames) / sampleRate);
        decoded =
            dataSize > s_streamingThreshold.load() ? decodeStreamHead(file) : decodeWhole(file);
    }
    sf_close(file);
    return decoded;
}

bool AudioCache::decodeWhole(void* handle)
{
    SNDFILE* file = static_cast<SNDFILE*>(handle);
    AlContextBinding binding(_context);
    const int error = OpenALAdapter::newBuffers(1, &alBufferId);
    if (error != OpenALAdapter::NO_ERROR)
    {
        alBufferId = 0;
        printf("%s: attaching audio to buffer fail: %x\n", kReadDataTask, error);
        return false;
    }
    pcmData.resize(static_cast<size_t>(dataSize));
    // Lets OpenAL play straight from the decoder's memory where the library offers it; OpenAL Soft
    // does not, and then the whole file is decoded before its buffer is filled by copy.
    const bool handOver = OpenALAdapter::canLendSamples();
    if (handOver)
        OpenALAdapter::lendSamples(alBufferId, format, pcmData.data(), static_cast<int>(dataSize),
                                   sampleRate);

    // The first 0.3 s, then the rest in chunks of that size; with the memory handed over,
    // players may start once the first chunk is in.
    const int64_t chunk = std::max<int64_t>(bytesPerFrame, int64_t(sampleRate * kQueueBufferSeconds)
                                                               * kQueueBufferCount * bytesPerFrame);
    int64_t filled = readFrames(file, pcmData.data(), std::min(chunk, dataSize), bytesPerFrame);
    bytesRead = filled;
    if (handOver)
    {
        ready = true;
        runReadyCallbacks();
    }
    while (filled < dataSize && !exitDecoding)
    {
        const int64_t got = readFrames(file, pcmData.data() + filled,
                                       std::min(chunk, dataSize - filled), bytesPerFrame);
        if (got == 0)
            break; // the header promised more than the file holds
        filled += got;
        bytesRead = filled;
    }
    if (!handOver)
    {
        if (exitDecoding)
            return false;
        // What the file really held: a short file plays what it has.
        dataSize = filled;
        duration = static_cast<float>(double(filled / bytesPerFrame) / sampleRate);
        OpenALAdapter::fillBuffer(alBufferId, format, pcmData.data(), static_cast<int>(filled),
                                  sampleRate);
        ready = true;
    }
    bytesRead = dataSize;
    return true;
}

bool AudioCache::decodeStreamHead(void* handle)
{
    SNDFILE* file = static_cast<SNDFILE*>(handle);
    queueBufferFrames = std::max(1, static_cast<int>(sampleRate * kQueueBufferSeconds));
    queueBufferBytes = queueBufferFrames * bytesPerFrame;
    for (int i = 0; i < kQueueBufferCount; ++i)
    {
        queueBuffers[i].resize(static_cast<size_t>(queueBufferBytes));
        queueBufferSizes[i] = static_cast<int>(
            readFrames(file, queueBuffers[i].data(), queueBufferBytes, bytesPerFrame));
    }
    return true;
}

void AudioCache::finishDecoding()
{
    if (isStreamed())
        ready = true;
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard<std::mutex> lock(_callbackMutex);
        _decodingEnded = true;
        callbacks.swap(_readyCallbacks);
    }
    for (auto& callback : callbacks)
        callback();
}

void AudioCache::addReadyCallback(const std::function<void()>& callback)
{
    {
        std::lock_guard<std::mutex> lock(_callbackMutex);
        if (!ready && !_decodingEnded)
        {
            _readyCallbacks.push_back(callback);
            return;
        }
    }
    callback();
}

void AudioCache::runReadyCallbacks()
{
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard<std::mutex> lock(_callbackMutex);
        callbacks.swap(_readyCallbacks);
    }
    for (auto& callback : callbacks)
        callback();
}

} // namespace experimental
} // namespace kite
