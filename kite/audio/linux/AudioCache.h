#pragma once

#include "kite/audio/OpenALAdapter.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kite {
namespace experimental {

// One decoded sound file of the id-based engine, decoded on a worker thread by readDataTask.
// A file of at most 1 MiB of 16-bit PCM is decoded whole into one OpenAL buffer; a larger one
// streams: only its first three 0.1 s chunks are decoded here, and each player reads the rest.
// Players wait for it through ready callbacks. The engine and its players read the fields
// directly; they are written only by the decode, before `ready` is set.
class AudioCache
{
public:
    static constexpr int64_t kStreamingThreshold = 1048576;
    static constexpr int kQueueBufferCount = 3;
    static constexpr float kQueueBufferSeconds = 0.1f;

    // `context` is the engine's: the decode creates the whole-file buffer in it.
    explicit AudioCache(OpenALAdapter::Context* context = nullptr);
    ~AudioCache();
    AudioCache(const AudioCache&) = delete;
    AudioCache& operator=(const AudioCache&) = delete;

    void readDataTask();
    // Runs the callback at once when the decode has ended (ready or failed), else queues it.
    void addReadyCallback(const std::function<void()>& callback);
    void runReadyCallbacks();
    bool isReady() const { return ready.load(); }
    bool isStreamed() const { return queueBufferFrames > 0; }

    // Test hook: the size above which a file streams; 0 restores the standard threshold.
    static void setStreamingThresholdForTesting(int64_t bytes);
    // Test hook: every decode waits this long before it starts, as on a busy machine.
    static void delayDecodesForTesting(double seconds);
    // Test hook: the number of decodes started in this process.
    static int decodeCount();

    // PCM bytes of the whole file, 64-bit so that long files cannot wrap.
    int64_t dataSize = 0;
    OpenALAdapter::SampleFormat format = OpenALAdapter::SampleFormat::MONO16;
    int sampleRate = 0;
    float duration = 0.0f;
    int channels = 0;
    int bytesPerFrame = 0;
    unsigned alBufferId = 0;
    std::vector<char> pcmData;
    std::atomic<int64_t> bytesRead{0};
    std::vector<char> queueBuffers[kQueueBufferCount];
    int queueBufferSizes[kQueueBufferCount] = {};
    int queueBufferFrames = 0;
    int queueBufferBytes = 0;
    std::atomic<bool> ready{false};
    // Set once the engine has dropped the cache: a decode not yet begun does nothing, one
    // running stops between chunks.
    std::atomic<bool> exitDecoding{false};
    std::string fileFullPath;

private:
    bool decode();
    bool decodeWhole(void* file);
    bool decodeStreamHead(void* file);
    void finishDecoding();

    OpenALAdapter::Context* _context;
    std::mutex _callbackMutex;
    std::vector<std::function<void()>> _readyCallbacks;
    // A failed decode runs its callbacks too, so a callback added later must run at once.
    bool _decodingEnded = false;
    std::mutex _decodeMutex;
};

} // namespace experimental
} // namespace kite
