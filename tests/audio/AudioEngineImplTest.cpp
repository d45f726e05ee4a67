#include "kite/audio/linux/AlContextBinding.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/audio/OpenALAdapter.h"
#include "tests/audio/IdAudioFixture.h"
#include "tests/support/TemporaryPath.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace kite::test {
namespace {

class AudioEngineBackEnd : public IdAudioTest
{
protected:
    void SetUp() override
    {
        IdAudioTest::SetUp();
        ASSERT_TRUE(AudioEngine::lazyInit());
        longTone = wavTone("back-long.wav", 2.0);
        shortTone = wavTone("back-short.wav", 0.1);
    }

    void TearDown() override
    {
        IdAudioTest::TearDown();
        KiteAudio::SimpleAudioEngine::end();
    }

    // The state and gain of an id's source, read through the engine's own context.
    OpenALAdapter::SourceState sourceState(int audioId)
    {
        experimental::AlContextBinding binding(backEnd()->context());
        return OpenALAdapter::state(backEnd()->playerForId(audioId)->source());
    }
    float sourceGain(int audioId)
    {
        experimental::AlContextBinding binding(backEnd()->context());
        return OpenALAdapter::gain(backEnd()->playerForId(audioId)->source());
    }

    std::string longTone;
    std::string shortTone;
};

TEST_F(AudioEngineBackEnd, ThirtyTwoSourcesAreAllThereIsUntilAPollFreesOne)
{
    const int quick = backEnd()->play2d(shortTone, false, 1.0f);
    for (int i = 1; i < 32; ++i)
        ASSERT_NE(backEnd()->play2d(longTone, false, 1.0f), -1) << i;
    EXPECT_EQ(backEnd()->play2d(longTone, false, 1.0f), -1);
    ASSERT_TRUE(framesUntil([&] { return backEnd()->playerForId(quick) == nullptr; }));
    EXPECT_NE(backEnd()->play2d(longTone, false, 1.0f), -1);
}

TEST_F(AudioEngineBackEnd, ASecondPlayOfADecodedFileStartsAtOnce)
{
    const int first = playStarted(longTone);
    EXPECT_EQ(AudioEngine::getState(first), AudioState::Playing);
    const int second = AudioEngine::play2d(longTone);
    EXPECT_EQ(AudioEngine::getState(second), AudioState::Playing);
    EXPECT_EQ(sourceState(second), OpenALAdapter::SourceState::PLAYING);
}

TEST_F(AudioEngineBackEnd, AFileThatDoesNotDecodeEndsItsIdsAtTheNextPollWithTheirCallbacks)
{
    const std::string broken = writeTemporaryFile("back-broken.wav", "RIFF this is no sound");
    std::map<int, int> finished;
    const auto count = [&finished, &broken](int id, const std::string& path) {
        ++finished[id];
        EXPECT_EQ(path, broken);
    };
    const int first = AudioEngine::play2d(broken);
    ASSERT_NE(first, AudioEngine::NO_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(first), AudioState::Initializing);
    AudioEngine::setFinishCallback(first, count);
    // A second play finds the cache after its decoding failed, before any poll: it must end the
    // same way. A ready callback of the test's own tells when the decoding has ended.
    auto decodingEnded = std::make_shared<std::atomic<bool>>(false);
    backEnd()->cacheForPath(broken)->addReadyCallback([decodingEnded] { *decodingEnded = true; });
    ASSERT_TRUE(waitUntil([&] { return decodingEnded->load(); }));
    const int late = AudioEngine::play2d(broken);
    ASSERT_NE(late, AudioEngine::NO_AUDIO_ID);
    AudioEngine::setFinishCallback(late, count);
    EXPECT_EQ(AudioEngine::getState(late), AudioState::Initializing);

    ASSERT_TRUE(framesUntil([&] {
        return AudioEngine::getState(first) == AudioState::Error
               && AudioEngine::getState(late) == AudioState::Error;
    }));
    runFrames(9);
    EXPECT_EQ(finished, (std::map<int, int>{{first, 1}, {late, 1}}));
    EXPECT_EQ(backEnd()->playerForId(first), nullptr);
    EXPECT_EQ(backEnd()->playerForId(late), nullptr);
    // The failed cache is gone: the next play decodes the file again.
    EXPECT_EQ(backEnd()->cacheForPath(broken), nullptr);
}

TEST_F(AudioEngineBackEnd, AFinishCallbackRunsOnceWithTheIdAndThePathAsGiven)
{
    const std::string tone = wavTone("back-fifth.wav", 0.2);
    playStarted(tone); // decoded, so the next one starts inside play2d
    std::vector<std::pair<int, std::string>> calls;
    OpenALAdapter::Device* device = backEnd()->device();
    const double started = mixed(device);
    double mixedAtCall = 0.0;
    int frameAtCall = 0;
    // The frame in which the source was first seen stopped, by the test between frames or else by
    // the poll.
    int stoppedFrame = -1;
    const int id = AudioEngine::play2d(tone);
    AudioEngine::setFinishCallback(id, [&](int finishedId, const std::string& path) {
        mixedAtCall = mixed(device);
        frameAtCall = frames();
        if (stoppedFrame < 0)
            stoppedFrame = frameAtCall;
        calls.emplace_back(finishedId, path);
    });
    ASSERT_TRUE(framesUntil([&] {
        if (stoppedFrame < 0 && backEnd()->playerForId(id) != nullptr
            && sourceState(id) == OpenALAdapter::SourceState::STOPPED)
            stoppedFrame = frames();
        return !calls.empty();
    }));
    runFrames(6);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(id, tone));
    // After the sound in the mix: a source ends while the device mixes its last period (about
    // 20 ms), before the device's clock counts that period.
    EXPECT_GE(mixedAtCall - started, 0.2 - 0.025);
    // With the first poll after the source stopped: polls run every third frame.
    EXPECT_LE(frameAtCall - stoppedFrame, 3);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Error);
}

TEST_F(AudioEngineBackEnd, StoppingAnIdWhoseFileStillDecodesStartsNothingLater)
{
    const std::string tone = wavTone("back-stopped.wav", 1.5);
    bool called = false;
    AudioCache::delayDecodesForTesting(0.1);
    const int id = AudioEngine::play2d(tone);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { called = true; });
    ASSERT_EQ(AudioEngine::getState(id), AudioState::Initializing);
    AudioEngine::stop(id);
    EXPECT_EQ(backEnd()->playerForId(id), nullptr);
    ASSERT_TRUE(waitUntil([&] { return backEnd()->cacheForPath(tone)->isReady(); }));
    runFrames(9);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Error);
    EXPECT_EQ(backEnd()->playerForId(id), nullptr);
    EXPECT_FALSE(called);
}

TEST_F(AudioEngineBackEnd, ThePollRunsOnlyWhileSomethingPlays)
{
    EXPECT_FALSE(backEnd()->isPollScheduled());
    const int id = AudioEngine::play2d(shortTone);
    EXPECT_TRUE(backEnd()->isPollScheduled());
    ASSERT_TRUE(framesUntil([&] { return AudioEngine::getState(id) == AudioState::Error; }));
    runFrames(6);
    EXPECT_FALSE(backEnd()->isPollScheduled());
    AudioEngine::play2d(shortTone);
    EXPECT_TRUE(backEnd()->isPollScheduled());
}

TEST_F(AudioEngineBackEnd, SeekingBeyondTheDecodedPartOfAWholeFileIsRefused)
{
    const std::string tone = wavTone("back-seek.wav", 1.0);
    const int id = playStarted(tone, true);
    AudioCache* cache = backEnd()->cacheForPath(tone);
    ASSERT_FALSE(cache->isStreamed());
    const int64_t whole = cache->bytesRead.load();
    ASSERT_EQ(whole, cache->dataSize);
    cache->bytesRead = cache->dataSize / 4; // a quarter second decoded so far

    testing::internal::CaptureStdout();
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, 0.9f));
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "bool kite::experimental::AudioEngineImpl::setCurrentTime(int, float): audio id = "
                  + std::to_string(id) + "\n");
    EXPECT_TRUE(AudioEngine::setCurrentTime(id, 0.2f));
    cache->bytesRead = whole;
    // From the place sought the sound moves on by what the device mixes meanwhile, and no more.
    OpenALAdapter::Device* device = backEnd()->device();
    const double sought = mixed(device);
    EXPECT_TRUE(AudioEngine::setCurrentTime(id, 0.9f));
    const float at = AudioEngine::getCurrentTime(id);
    const double mixedSince = mixed(device) - sought;
    // The tone loops: a late look may find it past its 1 s end, started again.
    const double moved = at >= 0.9f - 1e-4f ? at - 0.9 : at + 1.0 - 0.9;
    EXPECT_LE(moved, mixedSince + 1e-4) << at;
}

TEST_F(AudioEngineBackEnd, BothEnginesPlayTogetherEachOnItsOwnContext)
{
    auto* simple = KiteAudio::SimpleAudioEngine::getInstance();
    simple->playBackgroundMusic(oggTone("back-music.ogg", 1.0).c_str(), true);
    ASSERT_TRUE(simple->isBackgroundMusicPlaying());
    simple->playEffect(shortTone.c_str());

    const int id = playStarted(longTone, true);
    EXPECT_EQ(sourceState(id), OpenALAdapter::SourceState::PLAYING);
    AudioEngine::setVolume(id, 0.25f);
    EXPECT_FLOAT_EQ(sourceGain(id), 0.25f);
    AudioEngine::pause(id);
    EXPECT_EQ(sourceState(id), OpenALAdapter::SourceState::PAUSED);
    AudioEngine::resume(id);

    int finished = -1;
    const int quick = AudioEngine::play2d(shortTone);
    AudioEngine::setFinishCallback(quick, [&](int done, const std::string&) { finished = done; });
    ASSERT_TRUE(framesUntil([&] { return finished == quick; }));
    EXPECT_TRUE(simple->isBackgroundMusicPlaying());
    EXPECT_NE(simple->playEffect(shortTone.c_str()), 0x0FEEDBABu);
}

// Finish callbacks that play and stop sounds while the poll is finishing others.
TEST_F(AudioEngineBackEnd, FinishCallbacksMayPlayAndStopSoundsDuringThePoll)
{
    const std::string quick = wavTone("back-burst.wav", 0.1);
    playStarted(quick); // decoded, so the eight start together
    std::vector<int> victims;
    for (int i = 0; i < 8; ++i)
        victims.push_back(AudioEngine::play2d(longTone, true));
    std::map<int, int> calls;
    std::vector<int> playedByCallbacks;
    const std::string broken = writeTemporaryFile("back-burst-broken.wav", "not a sound");
    for (int i = 0; i < 8; ++i)
    {
        const int id = AudioEngine::play2d(quick);
        AudioEngine::setFinishCallback(id, [&, i](int done, const std::string&) {
            ++calls[done];
            AudioEngine::stop(victims[i]);
            // A file whose decoding fails queues its removal from inside the poll's callbacks.
            playedByCallbacks.push_back(AudioEngine::play2d(i % 2 ? quick : broken));
        });
    }
    ASSERT_TRUE(framesUntil([&] { return calls.size() == 8; }));
    ASSERT_TRUE(framesUntil([&] {
        for (int id : playedByCallbacks)
            if (AudioEngine::getState(id) != AudioState::Error)
                return false;
        return true;
    }));
    for (const auto& call : calls)
        EXPECT_EQ(call.second, 1) << call.first;
    for (int victim : victims)
        EXPECT_EQ(AudioEngine::getState(victim), AudioState::Error);
}

} // namespace
} // namespace kite::test
