/*
 * Decodes sound files by calling readDataTask directly on the test's thread, so each result can be
 * checked as soon as the call returns. A cache is given a path, optionally callbacks or the exit
 * flag, and is then decoded. It ends up ready and held whole, ready and streamed, or not ready.
 * The audio engine must be running first, because every cache is built on its back end's context.
 */
#include "kite/audio/OpenALAdapter.h"
#include "tests/audio/IdAudioFixture.h"
#include "tests/support/TemporaryPath.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kite::test {
namespace {

// Caches decoded on the test's thread, in the context of a live engine.
class AudioCacheDecoding : public IdAudioTest
{
protected:
    // A failed assertion here keeps the test body from running, so cacheOf never asks for the
    // context of an engine that did not start.
    void SetUp() override
    {
        IdAudioTest::SetUp();
        ASSERT_TRUE(AudioEngine::lazyInit());
    }

    // Nothing is read yet, which leaves room to add callbacks or set exitDecoding before decoding.
    std::shared_ptr<AudioCache> cacheOf(const std::string& path)
    {
        auto cache = std::make_shared<AudioCache>(backEnd()->context());
        cache->fileFullPath = path;
        return cache;
    }

    std::shared_ptr<AudioCache> decoded(const std::string& path)
    {
        auto cache = cacheOf(path);
        cache->readDataTask();
        return cache;
    }

    // A 44100 Hz file of exactly `frames` silent frames.
    static std::string silence(const std::string& name, int64_t frames, int channels)
    {
        // One sample is written per channel and frame: 262144 stereo frames are 524288 samples of
        // 2 bytes, or 1048576 bytes.
        return writeSound(name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, channels, 44100,
                          std::vector<short>(static_cast<size_t>(frames) * channels, 0));
    }

    // What readDataTask writes to standard output.
    std::string decodeOutput(const std::shared_ptr<AudioCache>& cache)
    {
        testing::internal::CaptureStdout();
        cache->readDataTask();
        // Standard output may be buffered, so it is flushed before the captured text is collected.
        fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
};

// The limit is inclusive. At 4 bytes a stereo frame, 262144 frames make exactly 1048576 bytes and
// are kept whole; one more frame makes 1048580 and is streamed.
TEST_F(AudioCacheDecoding, OneMebibyteOfPcmIsDecodedWholeAndOneFrameMoreStreams)
{
    auto whole = decoded(silence("cache-whole.wav", 262144, 2));
    ASSERT_TRUE(whole->isReady());
    EXPECT_FALSE(whole->isStreamed());
    EXPECT_EQ(whole->dataSize, 1048576);
    EXPECT_EQ(whole->bytesRead.load(), 1048576);
    EXPECT_EQ(whole->format, OpenALAdapter::SampleFormat::STEREO16);
    // OpenAL never gives 0 to a real buffer, so this shows that the whole sound was put in one. A
    // streamed cache leaves the id at 0.
    EXPECT_NE(whole->alBufferId, 0u);

    auto streamed = decoded(silence("cache-streamed.wav", 262145, 2));
    ASSERT_TRUE(streamed->isReady());
    EXPECT_TRUE(streamed->isStreamed());
    EXPECT_EQ(streamed->dataSize, 1048580);
    // A queue buffer holds a tenth of a second: 4410 frames at 44100 Hz, which is 4410 x 4 = 17640
    // bytes.
    EXPECT_EQ(streamed->queueBufferFrames, 4410);
    EXPECT_EQ(streamed->queueBufferBytes, 17640);
    EXPECT_FLOAT_EQ(streamed->duration, 262145.0f / 44100);
    for (int size : streamed->queueBufferSizes)
        EXPECT_EQ(size, 17640);
    EXPECT_EQ(streamed->alBufferId, 0u);
}

TEST_F(AudioCacheDecoding, FilesThatCannotPlayNeverBecomeReadyAndSayWhy)
{
    struct Case
    {
        std::string path;
        // Compared as a prefix of what was printed, so a row can stop just before the error
        // number, whose value is not checked.
        std::string output;
        // What the line says after the library's error number: the file and why.
        std::string why = std::string();
    };
    const std::string missing = temporaryPath("cache-missing.wav");
    const std::string text = writeTemporaryFile("cache-text.wav", "plain text, no sound");
    const std::vector<Case> cases = {
        {silence("cache-three.wav", 4410, 3),
         "void kite::experimental::AudioCache::readDataTask(): Unsupported Format, channel count "
         "is "
         "greater than stereo\n"},
        {missing, "void kite::experimental::AudioCache::readDataTask(): sf_open FAILED, Error = ",
         ": " + missing + ": no such file\n"},
        {text, "void kite::experimental::AudioCache::readDataTask(): sf_open FAILED, Error = ",
         ": " + text + ": Format not recognised.\n"},
    };
    for (const Case& tested : cases)
    {
        auto cache = cacheOf(tested.path);
        const std::string output = decodeOutput(cache);
        EXPECT_EQ(output.substr(0, tested.output.size()), tested.output) << tested.path;
        EXPECT_NE(output.find(tested.why), std::string::npos) << output;
        EXPECT_FALSE(cache->isReady()) << tested.path;
        // A callback that comes after the failure runs at once and finds the cache not ready.
        bool ran = false;
        cache->addReadyCallback([&] { ran = !cache->isReady(); });
        EXPECT_TRUE(ran) << tested.path;
    }
}

// Callbacks added before decoding wait and are run by readDataTask in the order they were added.
// Once the cache is ready, a new one runs inside addReadyCallback.
TEST_F(AudioCacheDecoding, ReadyCallbacksRunOnceInOrderOrAtOnceWhenReady)
{
    auto cache = cacheOf(wavTone("cache-callbacks.wav", 0.2));
    std::vector<int> order;
    cache->addReadyCallback([&] { order.push_back(1); });
    cache->addReadyCallback([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    cache->readDataTask();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    cache->addReadyCallback([&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // Running them again adds nothing to the order, since callbacks that have run are not kept.
    cache->runReadyCallbacks();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A size of 0 is a valid result, so only isReady tells an empty sound from a failed one.
TEST_F(AudioCacheDecoding, AFileOfNoFramesIsAnEmptyReadyWholeFile)
{
    auto cache = decoded(silence("cache-empty.wav", 0, 1));
    EXPECT_TRUE(cache->isReady());
    EXPECT_FALSE(cache->isStreamed());
    EXPECT_EQ(cache->dataSize, 0);
    EXPECT_EQ(cache->duration, 0.0f);
}

TEST_F(AudioCacheDecoding, ADroppedCacheIsNotDecoded)
{
    auto cache = cacheOf(wavTone("cache-dropped.wav", 0.2));
    cache->exitDecoding = true;
    // The counter is shared by all caches, so it is compared with its value just before the call
    // and not with a fixed number.
    const int decodes = AudioCache::decodeCount();
    cache->readDataTask();
    EXPECT_EQ(AudioCache::decodeCount(), decodes);
    EXPECT_FALSE(cache->isReady());
}

// A header may claim far more than the file holds: sizes are 64-bit and nothing is allocated for
// what is not there.
TEST_F(AudioCacheDecoding, AHeaderClaimingAGibiframeDecodesOnlyWhatTheFileHolds)
{
    std::string wav = "RIFF";
    // WAV stores numbers with the lowest byte first: 44100, or 0xAC44, is written as 44 AC 00 00.
    const auto put32 = [&wav](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            wav += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&wav](uint16_t value) {
        wav += static_cast<char>(value & 0xFF);
        wav += static_cast<char>(value >> 8);
    };
    put32(0xFFFFFFF0u);
    wav += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(2); // stereo
    put32(44100);
    // The byte rate: 44100 frames of 4 bytes each. The block size that follows is the same 4
    // bytes, 2 channels of 2 bytes.
    put32(44100 * 4);
    put16(4);
    put16(16);
    wav += "data";
    put32(0xFFFFFFF0u); // about 2^30 frames of 4 bytes
    // The sound data really present is 4410 frames, or 17640 bytes.
    wav += std::string(4410 * 4, '\1');
    auto cache = cacheOf(writeTemporaryFile("cache-claims.wav", wav));
    const std::string output = decodeOutput(cache);
    // Either outcome is accepted. If the file opens, the size must follow the bytes present and
    // not the header's claim; if it is refused, something must have been printed.
    if (cache->isReady())
    {
        EXPECT_LE(cache->dataSize, 4410 * 4 + 64) << output;
        EXPECT_GT(cache->dataSize, 0) << output;
    }
    else
        EXPECT_NE(output, "");
}

} // namespace
} // namespace kite::test
