#include "kite/audio/SilentOutput.h"

#include "kite/audio/CDAudioManager.h"
#include "kite/audio/CDSoundEngine.h"
#include "kite/audio/OpenALAdapter.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/audio/linux/AlContextBinding.h"
#include "kite/audio/linux/SimpleAudioEngine.h"
#include "tests/audio/IdAudioFixture.h"
#include "tests/support/LogCapture.h"

namespace kite::test {
namespace {

using KiteAudio::CDAudioManager;
using State = OpenALAdapter::SourceState;
using Front = KiteAudio::SimpleAudioEngine;

// Runs in entries of its own: once as the machine is, with ALSOFT_DRIVERS cleared (CI's machine has
// no sound card), and once naming a driver that does not exist, which makes a machine with a card
// behave as one without. Both engines open their devices in the one test, so that the log shows
// every line the missing card causes in a process.
class AudioNoDevice : public IdAudioTest
{
protected:
    void SetUp() override
    {
        IdAudioTest::SetUp();
        Front::end();
    }
    void TearDown() override
    {
        Front::end();
        IdAudioTest::TearDown();
    }
};

TEST_F(AudioNoDevice, BothEnginesAndTheMusicPlayToTheirEndsAndOneLineSaysTheCardIsMissing)
{
    LogCapture log;
    const std::string effect = wavTone("no-device-effect.wav", 0.1);
    const std::string music = oggTone("no-device-music.ogg", 0.1);

    // The id-based engine: an id, the sound's duration and the finish callback, in frames, after a
    // pause and a resume of the device, as an interruption gives them.
    ASSERT_TRUE(AudioEngine::lazyInit());
    OpenALAdapter::pauseDevice(backEnd()->device());
    OpenALAdapter::resumeDevice(backEnd()->device());
    const int id = AudioEngine::play2d(effect);
    ASSERT_NE(id, AudioEngine::NO_AUDIO_ID);
    int finished = AudioEngine::NO_AUDIO_ID;
    AudioEngine::setFinishCallback(id, [&](int done, const std::string&) { finished = done; });
    ASSERT_TRUE(
        framesUntil([&] { return AudioEngine::getDuration(id) != AudioEngine::UNKNOWN_TIME; }));
    EXPECT_NEAR(AudioEngine::getDuration(id), 0.1f, 1e-3f);
    ASSERT_TRUE(framesUntil([&] { return finished == id; }));

    // The effects engine: a source, the effect's length, and its end in the mix.
    Front* front = Front::getInstance();
    const unsigned source = front->playEffect(effect.c_str());
    EXPECT_NE(source, KiteAudio::CD_PLAY_REFUSED);
    EXPECT_NE(source, KiteAudio::CD_SOURCE_UNAVAILABLE);
    const auto held =
        KiteAudio::platform::SimpleAudioEngine::sharedEngine()->soundSourceForFile(effect);
    ASSERT_NE(held, nullptr);
    EXPECT_NEAR(held->durationInSeconds(), 0.1f, 1e-3f);
    EXPECT_TRUE(waitUntil([&] { return OpenALAdapter::state(source) == State::STOPPED; }));

    // The music: played to its end, which the completion listener hears in a frame.
    int heard = 0;
    CDAudioManager::sharedManager()->setBackgroundMusicCompletionListener([&] { ++heard; });
    front->playBackgroundMusic(music.c_str(), false);
    EXPECT_TRUE(front->isBackgroundMusicPlaying());
    ASSERT_TRUE(framesUntil([&] { return heard == 1; }));
    EXPECT_FALSE(front->isBackgroundMusicPlaying());

    // On a machine with a card the engines play on it and nothing is said.
    const bool silent = OpenALAdapter::isSilentOutput(backEnd()->device());
    EXPECT_EQ(OpenALAdapter::isSilentOutput(simpleEngineDevice()), silent);
    EXPECT_EQ(log.count("no sound device could be opened"), silent ? 1 : 0) << log.text();
    EXPECT_FALSE(log.contains("sound is off"));
}

// A second context on the device, as a movie's sound or the music makes, is made while the output
// mixes the first: contexts come and go for half a second of mix, with the first context's sources
// in place, and the output mixes on.
TEST_F(AudioNoDevice, ContextsComeAndGoWhileTheOutputMixes)
{
    OpenALAdapter::Device* device = OpenALAdapter::openDevice();
    ASSERT_NE(device, nullptr);
    OpenALAdapter::Context* first = OpenALAdapter::newContext(device);
    ASSERT_NE(first, nullptr);
    std::vector<unsigned> sources(32);
    {
        experimental::AlContextBinding binding(first);
        ASSERT_EQ(OpenALAdapter::newSources(static_cast<int>(sources.size()), sources.data()),
                  OpenALAdapter::NO_ERROR);
    }

    int made = 0;
    const auto makeAndDestroy = [&] {
        for (int i = 0; i < 4; ++i)
        {
            OpenALAdapter::Context* context = OpenALAdapter::newContext(device);
            if (context == nullptr)
                return;
            OpenALAdapter::destroyContext(context);
            ++made;
        }
    };
    const double until = mixed(device) + 0.5;
    EXPECT_TRUE(waitUntil([&] { return mixed(device) >= until; }, makeAndDestroy));
    EXPECT_GT(made, 0);
    EXPECT_TRUE(mixFor(device, 0.05));

    {
        experimental::AlContextBinding binding(first);
        OpenALAdapter::deleteSources(static_cast<int>(sources.size()), sources.data());
    }
    OpenALAdapter::destroyContext(first);
    OpenALAdapter::closeDevice(device);
}

} // namespace
} // namespace kite::test
