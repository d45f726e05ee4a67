#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/linux/AlContextBinding.h"
#include "tests/audio/IdAudioFixture.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace kite::test {
namespace {

// Streamed players on the null device, with the streaming threshold lowered so that short files
// stream. No frames run: the players stay while the tests look at them.
class AudioPlayerStreaming : public IdAudioTest
{
protected:
    void SetUp() override
    {
        IdAudioTest::SetUp();
        AudioCache::setStreamingThresholdForTesting(1000);
        ASSERT_TRUE(AudioEngine::lazyInit());
    }

    AudioPlayer* started(const std::string& path, bool loop, int* id = nullptr)
    {
        const int played = AudioEngine::play2d(path, loop);
        EXPECT_TRUE(
            framesUntil([played] { return AudioEngine::getState(played) == AudioState::Playing; }));
        if (id != nullptr)
            *id = played;
        AudioPlayer* player = backEnd()->playerForId(played);
        EXPECT_TRUE(player != nullptr && player->streaming());
        return player;
    }
};

TEST_F(AudioPlayerStreaming, AStreamPlayedToItsEndRefusesLoopAndSeek)
{
    AudioPlayer* player = started(wavTone("player-once.wav", 0.35, 2), false);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->setTime(0.1f));
    ASSERT_TRUE(waitUntil([player] { return player->streamEnded(); }));
    EXPECT_FALSE(player->setLoop(true));
    EXPECT_FALSE(player->setTime(0.1f));
}

TEST_F(AudioPlayerStreaming, ALoopingStreamsTimeStepsByTenthsAndWrapsToZero)
{
    AudioPlayer* player = started(wavTone("player-loop.wav", 0.35, 2), true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->currentTime(), 0.0f);
    for (float refused : {-1.0f, 0.35f, 1.0f})
        EXPECT_FALSE(player->setTime(refused)) << refused;
    std::vector<float> seen{0.0f};
    ASSERT_TRUE(waitUntil([&] {
        const float now = player->currentTime();
        if (now != seen.back())
            seen.push_back(now);
        return seen.size() > 6;
    }));
    // Each refill moves the time on by a tenth and the loop's end takes it back to 0. The refill
    // thread may refill two buffers at once when it runs late, and the test may look less often
    // than it refills: what the test sees is whole tenths, rising but where the loop wrapped.
    bool wrapped = false;
    for (size_t i = 1; i < seen.size(); ++i)
    {
        const float tenths = seen[i] / 0.1f;
        EXPECT_NEAR(tenths, std::round(tenths), 1e-3) << i;
        if (seen[i] < seen[i - 1])
            wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_FALSE(player->streamEnded());
}

TEST_F(AudioPlayerStreaming, StoppingWakesASleepingRefillThreadAtOnce)
{
    int id = 0;
    AudioPlayer* player = started(wavTone("player-stop.wav", 2.0, 2), true, &id);
    ASSERT_NE(player, nullptr);
    // The refill thread's next round begins with a wait twice the outside-event limit, which the
    // stop must cut short: a stop that waits it out ends past the limit, however quiet the machine.
    const double kDelay = 2 * outsideEventLimit().count();
    AudioPlayer::delayNextRefillForTesting(kDelay);
    // The looping stream runs dry only once the thread waits.
    ASSERT_TRUE(waitUntil([&] {
        experimental::AlContextBinding binding(backEnd()->context());
        return OpenALAdapter::state(player->source()) == OpenALAdapter::SourceState::STOPPED;
    }));
    const auto before = std::chrono::steady_clock::now();
    AudioEngine::stop(id);
    const double stopping =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_LT(stopping, outsideEventLimit().count());
    EXPECT_EQ(backEnd()->playerForId(id), nullptr);
}

} // namespace
} // namespace kite::test
