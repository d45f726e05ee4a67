/*
 * Drives background music from the front and the platform engine down to a channel of the shared
 * manager and its streaming player, and reads the result back at those levels. Progress is judged
 * by the player's position and by how much the device has mixed, which lets the limits stay tight.
 * The end of a tune is queued and reaches the completion listener only when the scheduler is
 * updated, so the tests run frames by hand.
 */
#include "kite/audio/CDAudioManager.h"

#include "kite/audio/SimpleAudioEngine.h"
#include "kite/audio/linux/CDAudioSession.h"
#include "kite/audio/linux/CDNotificationCenter.h"
#include "kite/audio/linux/CDStreamingAudioPlayer.h"
#include "kite/audio/linux/SimpleAudioEngine.h"
#include "kite/frame/Director.h"
#include "kite/events/Scheduler.h"
#include "tests/audio/AudioFixtures.h"

#include <thread>

namespace kite::test {
namespace {

using KiteAudio::CDAudioManager;
using KiteAudio::CDAudioSession;
using KiteAudio::CDLongAudioSource;
using Front = KiteAudio::SimpleAudioEngine;

// The background music through the front, the platform engine and the manager, on the null output.
class BackgroundMusicTest : public AudioEngineTest
{
protected:
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        music = oggTone("music-tone.ogg", 1.0);
    }
    void TearDown() override
    {
        AudioEngineTest::TearDown();
        // The session is shared between tests, so a flag left raised would keep the next test's
        // music quiet.
        CDAudioSession::sharedSession()->setOtherAudioPlaying(false);
    }

    Front* front() { return Front::getInstance(); }
    std::shared_ptr<CDAudioManager> manager()
    {
        KiteAudio::platform::SimpleAudioEngine::sharedEngine();
        return CDAudioManager::sharedManager();
    }
    // Fetched anew on each call: Front::end() drops the manager, and a pointer kept across it
    // would belong to the old one.
    CDLongAudioSource* channel() { return manager()->backgroundMusic(); }
    // Needs a loaded file, since the channel has no player after a release or a failed open.
    double position() { return channel()->audioSourcePlayer()->currentTime(); }
    OpenALAdapter::Device* device() { return manager()->soundEngine()->openALDevice(); }

    // Plays the music and waits until it has played `seconds` of its file.
    void playFor(double seconds)
    {
        front()->playBackgroundMusic(music.c_str());
        ASSERT_TRUE(front()->isBackgroundMusicPlaying());
        ASSERT_TRUE(waitUntil([&]() { return position() >= seconds; }));
    }

    std::string music;
};

TEST_F(BackgroundMusicTest, ResumeContinuesAfterAPauseButNotAfterAStop)
{
    playFor(0.2);
    front()->pauseBackgroundMusic();
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());
    const double pausedAt = position();
    EXPECT_GT(pausedAt, 0.1);
    // Lets the device mix another 0.1 s; music that had not really paused would move by about that
    // much, five times the 0.02 s allowed.
    ASSERT_TRUE(mixFor(device(), 0.1));
    EXPECT_NEAR(position(), pausedAt, 0.02);
    front()->resumeBackgroundMusic();
    EXPECT_TRUE(front()->isBackgroundMusicPlaying());
    EXPECT_TRUE(waitUntil([&]() { return position() > pausedAt + 0.05; }));

    front()->stopBackgroundMusic();
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());
    // A stop, unlike a pause, leaves nothing for resume to continue.
    front()->resumeBackgroundMusic();
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());
}

TEST_F(BackgroundMusicTest, PlayingOrPreloadingTheLoadedFileRestartsIt)
{
    // Four ways to ask for a restart of the file that is already loaded. The second goes through a
    // stop first, and the third shows that a preload also restarts music that plays.
    const std::function<void()> restarts[] = {
        [&]() { front()->playBackgroundMusic(music.c_str()); },
        [&]() {
            front()->stopBackgroundMusic();
            front()->playBackgroundMusic(music.c_str());
        },
        [&]() { front()->preloadBackgroundMusic(music.c_str()); },
        [&]() { front()->rewindBackgroundMusic(); },
    };
    int index = 0;
    for (const auto& restart : restarts)
    {
        playFor(0.3);
        ASSERT_GT(position(), 0.2) << index;
        // Read before the restart, so what is mixed during the call counts as allowed progress. If
        // that is 0.03 s, the position must be below 0.08 s, while music left running would be
        // past 0.2 s.
        const double restartAsked = mixed(device());
        restart();
        const double restartedAt = position();
        // Since the restart the music can have played no more than the device mixed since.
        EXPECT_LT(restartedAt, 0.05 + (mixed(device()) - restartAsked)) << index;
        EXPECT_TRUE(front()->isBackgroundMusicPlaying()) << index;
        ++index;
    }
}

TEST_F(BackgroundMusicTest, TheFrontPlaysOnceAndThePlatformEngineLoops)
{
    front()->playBackgroundMusic(music.c_str());
    // A count of 0 plays the file once and -1 repeats it without end. Both the channel and its
    // player are checked, because the channel hands the count on.
    EXPECT_EQ(channel()->numberOfLoops(), 0);
    EXPECT_EQ(channel()->audioSourcePlayer()->numberOfLoops(), 0);
    KiteAudio::platform::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(music);
    EXPECT_EQ(channel()->numberOfLoops(), -1);
    EXPECT_EQ(channel()->audioSourcePlayer()->numberOfLoops(), -1);
    front()->playBackgroundMusic(music.c_str(), true);
    EXPECT_EQ(channel()->numberOfLoops(), -1);
}

TEST_F(BackgroundMusicTest, VolumeIsClampedAndMuteKeepsTheStoredVolume)
{
    front()->playBackgroundMusic(music.c_str());
    // Values outside 0 to 1 are pulled to the nearer end: 1.5 is stored as 1 and -0.5 as 0.
    const struct
    {
        float given, stored;
    } volumes[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& v : volumes)
    {
        front()->setBackgroundMusicVolume(v.given);
        EXPECT_FLOAT_EQ(front()->getBackgroundMusicVolume(), v.stored) << v.given;
        EXPECT_FLOAT_EQ(channel()->audioSourcePlayer()->volume(), v.stored) << v.given;
    }

    // Mute silences the player but leaves the channel's own volume alone. The 0.75 set while muted
    // is therefore held back, and reaches the player on unmuting.
    channel()->setMute(true);
    EXPECT_FLOAT_EQ(channel()->audioSourcePlayer()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(channel()->volume(), 0.25f);
    channel()->setVolume(0.75f);
    EXPECT_FLOAT_EQ(channel()->audioSourcePlayer()->volume(), 0.0f);
    channel()->setMute(false);
    EXPECT_FLOAT_EQ(channel()->audioSourcePlayer()->volume(), 0.75f);
}

TEST_F(BackgroundMusicTest, ADisabledChannelRestsSilentAtTheStart)
{
    playFor(0.2);
    channel()->setEnabled(false);
    EXPECT_FALSE(channel()->isPlaying());
    // Disabling rewinds as well as stops, so nothing is left of the 0.2 s played.
    EXPECT_LT(position(), 0.01);
    channel()->play();
    EXPECT_FALSE(channel()->isPlaying());
    channel()->setEnabled(true);
    channel()->play();
    EXPECT_TRUE(channel()->isPlaying());
}

TEST_F(BackgroundMusicTest, TheCompletionListenerHearsChannelZeroOnTheMainThreadInAFrame)
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    const std::string shortTone = oggTone("music-short.ogg", 0.1);
    const std::thread::id mainThread = std::this_thread::get_id();
    int heard = 0;

    // No listener yet: the end passes unheard.
    front()->playBackgroundMusic(shortTone.c_str());
    ASSERT_TRUE(waitUntil([&]() { return !front()->isBackgroundMusicPlaying(); }));
    // Runs the frame that delivers this first end while no listener is set. Left queued, it could
    // reach the listener added below and spoil the count.
    scheduler->update(1.0f / 60);

    manager()->setBackgroundMusicCompletionListener([&]() {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++heard;
    });
    // Channel 1 ends too, but its end must not reach the listener, which is for the background
    // music on channel 0.
    CDLongAudioSource* other = manager()->audioSourceLoad(shortTone, 1);
    other->play();
    front()->playBackgroundMusic(shortTone.c_str());
    ASSERT_TRUE(waitUntil([&]() { return !front()->isBackgroundMusicPlaying(); }));
    ASSERT_TRUE(waitUntil([&]() { return !other->isPlaying(); }));
    // The music is over, yet the listener waits for a frame; the next update delivers the notice,
    // and the one after shows it is not repeated.
    EXPECT_EQ(heard, 0);
    scheduler->update(1.0f / 60);
    EXPECT_EQ(heard, 1);
    scheduler->update(1.0f / 60);
    EXPECT_EQ(heard, 1);
    EXPECT_LT(position(), 0.01);
}

TEST_F(BackgroundMusicTest, AStoppedOrReleasedPlayerSendsNoFinishNotice)
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    const std::string shortTone = oggTone("music-short.ogg", 0.1);
    int heard = 0;
    manager()->setBackgroundMusicCompletionListener([&]() { ++heard; });

    // The notice is queued, then the file is released before the frame delivers it.
    front()->playBackgroundMusic(shortTone.c_str());
    ASSERT_TRUE(waitUntil([&]() { return !front()->isBackgroundMusicPlaying(); }));
    // With true the file is released as well: the channel goes back to state 0 and loses its
    // player, and the queued notice must go unheard.
    front()->stopBackgroundMusic(true);
    EXPECT_EQ(channel()->state(), 0);
    EXPECT_EQ(channel()->audioSourcePlayer(), nullptr);
    scheduler->update(1.0f / 60);

    // Stopped before its end.
    front()->playBackgroundMusic(shortTone.c_str());
    EXPECT_NE(channel()->audioSourcePlayer(), nullptr);
    front()->stopBackgroundMusic();
    // Played on, the tone would have ended by now.
    ASSERT_TRUE(mixFor(device(), 0.2));
    scheduler->update(1.0f / 60);
    EXPECT_EQ(heard, 0);
}

// The frame loop may go while music plays: the player keeps the scheduler it posts the end to,
// which no frame runs any more.
TEST_F(BackgroundMusicTest, MusicEndingAfterTheFrameLoopWentIsHeardByNoFrame)
{
    const std::string shortTone = oggTone("music-gone.ogg", 0.1);
    int heard = 0;
    manager()->setBackgroundMusicCompletionListener([&]() { ++heard; });
    // Makes sure there is a frame loop before the music starts, so the player has a scheduler to
    // keep.
    Director::getInstance()->getScheduler();
    front()->playBackgroundMusic(shortTone.c_str());
    Director::getInstance()->end();
    Director::getInstance()->mainLoop();
    ASSERT_FALSE(Director::exists());
    // A new loop starts before the music ends; the end was not asked of it.
    Scheduler* newLoop = Director::getInstance()->getScheduler();
    ASSERT_TRUE(waitUntil([&]() { return !front()->isBackgroundMusicPlaying(); }));
    newLoop->update(1.0f / 60);
    EXPECT_EQ(heard, 0);
}

// Every music call on a channel loaded without a player does nothing and crashes nothing.
void expectMusicWithoutAPlayer(const std::string& path)
{
    Front* front = Front::getInstance();
    front->playBackgroundMusic(path.c_str());
    CDLongAudioSource* channel = CDAudioManager::sharedManager()->backgroundMusic();
    // The channel counts as loaded, state 1, even though opening the file gave no player.
    EXPECT_EQ(channel->state(), 1);
    EXPECT_EQ(channel->audioSourcePlayer(), nullptr);
    const std::function<void()> calls[] = {
        [&]() { front->pauseBackgroundMusic(); },
        [&]() { front->resumeBackgroundMusic(); },
        [&]() { front->rewindBackgroundMusic(); },
        [&]() { front->setBackgroundMusicVolume(0.5f); },
        [&]() { channel->setNumberOfLoops(3); },
        [&]() { channel->setMute(true); },
        [&]() { channel->setEnabled(false); },
        [&]() { channel->setEnabled(true); },
        [&]() { front->preloadBackgroundMusic(path.c_str()); },
        [&]() { front->playBackgroundMusic(path.c_str(), true); },
        [&]() { front->stopBackgroundMusic(); },
    };
    for (const auto& call : calls)
    {
        call();
        EXPECT_FALSE(front->isBackgroundMusicPlaying());
    }
    // The volume set halfway is kept by the channel, so it survives the mute and the later
    // attempts to load.
    EXPECT_FLOAT_EQ(front->getBackgroundMusicVolume(), 0.5f);
}

TEST_F(BackgroundMusicTest, AFileThatCannotBeOpenedLeavesTheChannelWithoutAPlayer)
{
    expectMusicWithoutAPlayer(temporaryPath("music-missing.ogg"));
}

TEST_F(BackgroundMusicTest, ModesChooseTheCategoryAndWhetherMusicPlays)
{
    // Mode 0 keeps music off. Modes 1 and 2 look alike here because no other audio plays, and 7,
    // which lies beyond the other modes listed, gives the same result as they do.
    const struct
    {
        int mode;
        const char* category;
        bool music;
    } modes[] = {
        {0, KiteAudio::AVAudioSessionCategoryAmbient, false},
        {1, KiteAudio::AVAudioSessionCategorySoloAmbient, true},
        {2, KiteAudio::AVAudioSessionCategorySoloAmbient, true},
        {3, KiteAudio::AVAudioSessionCategoryPlayback, true},
        {4, KiteAudio::AVAudioSessionCategoryPlayAndRecord, true},
        {7, KiteAudio::AVAudioSessionCategorySoloAmbient, true},
    };
    for (const auto& m : modes)
    {
        manager()->setMode(m.mode);
        EXPECT_EQ(manager()->audioSessionCategory(), m.category) << m.mode;
        EXPECT_EQ(CDAudioSession::sharedSession()->category(), m.category) << m.mode;
        EXPECT_EQ(front()->willPlayBackgroundMusic(), m.music) << m.mode;
    }
    EXPECT_FALSE(manager()->isDeviceMuted());
    EXPECT_TRUE(manager()->audioSessionSetActive(true));
}

TEST_F(BackgroundMusicTest, OtherAudioKeepsTheMusicOfModeTwoQuietButNotTheEffects)
{
    // With the flag raised, mode 2 acts like mode 0: the category turns ambient and music may not
    // play.
    CDAudioSession::sharedSession()->setOtherAudioPlaying(true);
    EXPECT_EQ(manager()->mode(), 2);
    EXPECT_FALSE(front()->willPlayBackgroundMusic());
    EXPECT_EQ(manager()->audioSessionCategory(), KiteAudio::AVAudioSessionCategoryAmbient);
    front()->playBackgroundMusic(music.c_str());
    EXPECT_EQ(channel()->state(), 1);
    EXPECT_NE(channel()->audioSourcePlayer(), nullptr);
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());

    const std::string effect = writeSound("music-effect.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1,
                                          44100, sineFrames(0.1, 44100, 1));
    // Source ids lie below CD_PLAY_REFUSED, so this says the effect got a source.
    EXPECT_LT(front()->playEffect(effect.c_str()), KiteAudio::CD_PLAY_REFUSED);
}

// Restarting the loaded file keeps to the rules that decide whether music may sound.
TEST_F(BackgroundMusicTest, RestartsStayQuietWhereMusicMayNotSound)
{
    // Three bans are crossed with three restarts, nine rounds in all. A ban comes as a pair of
    // steps, one to impose it and one to lift it.
    const struct
    {
        const char* name;
        std::function<void()> forbid;
        std::function<void()> allow;
    } conditions[] = {
        {"disabled",
         [&]() {
             front();
             KiteAudio::platform::SimpleAudioEngine::sharedEngine()->setEnabled(false);
         },
         [&]() { KiteAudio::platform::SimpleAudioEngine::sharedEngine()->setEnabled(true); }},
        {"muted", [&]() { KiteAudio::platform::SimpleAudioEngine::sharedEngine()->setMute(true); },
         [&]() { KiteAudio::platform::SimpleAudioEngine::sharedEngine()->setMute(false); }},
        {"other audio",
         [&]() {
             CDAudioSession::sharedSession()->setOtherAudioPlaying(true);
             manager()->setMode(2);
         },
         [&]() {}},
    };
    const struct
    {
        const char* name;
        std::function<void()> restart;
    } restarts[] = {
        {"preload", [&]() { front()->preloadBackgroundMusic(music.c_str()); }},
        {"play", [&]() { front()->playBackgroundMusic(music.c_str()); }},
        {"rewind", [&]() { front()->rewindBackgroundMusic(); }},
    };
    for (const auto& condition : conditions)
        for (const auto& restart : restarts)
        {
            SCOPED_TRACE(std::string(condition.name) + ", " + restart.name);
            // The music has to move first, or a position near 0 would not show that it went back
            // to the start.
            playFor(0.15);
            condition.forbid();
            restart.restart();
            EXPECT_FALSE(front()->isBackgroundMusicPlaying());
            EXPECT_LT(position(), 0.01);
            condition.allow();
            EXPECT_FALSE(front()->isBackgroundMusicPlaying());
            // Ending the engine gives the next round a new manager, free of this round's settings.
            // The session flag is cleared separately, as the step that lifts the "other audio" ban
            // does nothing.
            Front::end();
            CDAudioSession::sharedSession()->setOtherAudioPlaying(false);
        }
}

TEST_F(BackgroundMusicTest, AnInterruptionPausesTheMusicAndLosesTheEffectsContextUntilRepaired)
{
    const std::string effect = writeSound("music-effect.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1,
                                          44100, sineFrames(0.1, 44100, 1));
    CDAudioSession* session = CDAudioSession::sharedSession();
    // Loaded beforehand, so the failure further down comes from the missing context and not from
    // the file.
    front()->preloadEffect(effect.c_str());

    // Resuming without an interruption does nothing.
    manager()->audioSessionResumed();
    EXPECT_FALSE(manager()->interrupted());

    playFor(0.1);
    session->raiseBeginInterruption();
    EXPECT_TRUE(manager()->interrupted());
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());
    EXPECT_FALSE(session->active());
    // The first effect finds no context; its notice makes the engine's context current again.
    EXPECT_EQ(front()->playEffect(effect.c_str()), KiteAudio::CD_SOURCE_UNAVAILABLE);
    EXPECT_FALSE(manager()->interrupted());
    EXPECT_LT(front()->playEffect(effect.c_str()), KiteAudio::CD_PLAY_REFUSED);
    // The interrupted state is already cleared by the repair, yet the end notice still starts the
    // music again.
    session->raiseEndInterruption();
    EXPECT_TRUE(front()->isBackgroundMusicPlaying());

    // Music that may not play stays paused at the end of the interruption.
    session->raiseBeginInterruption();
    manager()->setMode(0);
    session->raiseEndInterruption();
    EXPECT_TRUE(session->active());
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());
}

TEST_F(BackgroundMusicTest, ResignHandlingStopsAndPlaysOnFromWhereItWas)
{
    KiteAudio::CDNotificationCenter* center = KiteAudio::CDNotificationCenter::defaultCenter();
    // Not connected: the notices change nothing.
    playFor(0.05);
    center->postNotification(KiteAudio::kCDN_ApplicationWillResignActive);
    EXPECT_TRUE(front()->isBackgroundMusicPlaying());

    // Behaviour 1 stops the music on resigning and plays it on when active again; further down, 0
    // leaves it playing and 2 leaves it stopped. The true connects the manager to the notices it
    // ignored above.
    manager()->setResignBehavior(1, true);
    ASSERT_TRUE(waitUntil([&]() { return position() > 0.1; }));
    const double resignAsked = mixed(device());
    center->postNotification(KiteAudio::kCDN_ApplicationWillResignActive);
    const double resigned = mixed(device());
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());
    const double stoppedAt = position();
    EXPECT_GT(stoppedAt, 0.1);
    ASSERT_TRUE(mixFor(device(), 0.1));
    // The clock is read around each notice and not across the pause between them, so the 0.1 s
    // mixed while stopped earns no allowance. With 0.01 s mixed in one call and 0.02 s in the
    // other, the position may differ by 0.08 s; music that kept running would be about 0.13 s off.
    const double activeAsked = mixed(device());
    center->postNotification(KiteAudio::kCDN_ApplicationDidBecomeActive);
    EXPECT_TRUE(front()->isBackgroundMusicPlaying());
    const double playsOnAt = position();
    // The music moves on by what the device mixes while the notices are handled, and no more.
    const double mixedInTheCalls = (resigned - resignAsked) + (mixed(device()) - activeAsked);
    EXPECT_NEAR(playsOnAt, stoppedAt, 0.05 + mixedInTheCalls);

    manager()->setResignBehavior(0, true);
    center->postNotification(KiteAudio::kCDN_ApplicationWillResignActive);
    center->postNotification(KiteAudio::kCDN_ApplicationDidBecomeActive);
    EXPECT_TRUE(front()->isBackgroundMusicPlaying());

    manager()->setResignBehavior(2, true);
    center->postNotification(KiteAudio::kCDN_ApplicationWillResignActive);
    center->postNotification(KiteAudio::kCDN_ApplicationDidBecomeActive);
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());

    // Started again by hand, because behaviour 2 left it stopped and the terminate notice needs
    // playing music to act on.
    front()->playBackgroundMusic(music.c_str());
    center->postNotification(KiteAudio::kCDN_ApplicationWillTerminate);
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());
}

// Hears the channel's notices.
struct ChannelListener : KiteAudio::CDLongAudioSourceDelegate
{
    void cdAudioSourceFileDidChange(CDLongAudioSource*) override { ++changes; }
    int changes = 0;
};

TEST_F(BackgroundMusicTest, AChannelTellsItsPathItsDelegateAndWhetherTheResignStoppedIt)
{
    CDLongAudioSource* music = channel();
    ChannelListener listener;
    // The listener is local to the test, so the delegate is cleared again before it goes out of
    // scope.
    music->setDelegate(&listener);
    EXPECT_EQ(music->delegate(), &listener);
    // The path as given, not made absolute.
    const std::string other = oggTone("music-other.ogg", 1.0);
    music->load(other);
    EXPECT_EQ(music->audioSourceFilePath(), other);
    EXPECT_EQ(listener.changes, 1);

    // Each step goes on from the state the one before left. recordSystemPause() raises the flag
    // only if the channel was playing, and both ways of playing again lower it, the game's own
    // play() included.
    const std::vector<FlagStep> steps = {
        {"playing when the resign comes",
         [&] {
             music->play();
             music->recordSystemPause();
         },
         true},
        {"playing on from there", [&] { music->playFromSystemPause(); }, false},
        {"resigned again", [&] { music->recordSystemPause(); }, true},
        {"played by the game meanwhile", [&] { music->play(); }, false},
        {"paused when the resign comes",
         [&] {
             music->pause();
             music->recordSystemPause();
         },
         false},
    };
    expectFlagAfterEachStep(steps, [&] { return music->systemPaused(); });
    music->unload();
    EXPECT_EQ(music->audioSourceFilePath(), "");
    music->setDelegate(nullptr);
    EXPECT_EQ(music->delegate(), nullptr);
}

// Commands from the main thread meet the streaming thread at every point of its work; the thread
// sanitizer run watches them, and the state they leave must still be the last one asked for.
TEST_F(BackgroundMusicTest, MainThreadCommandsMeetTheStreamingThread)
{
    playFor(0.01);
    // Round 0 replaces the first play with a looping one, so the one-second file cannot run out
    // during the rounds. Rewinds fall on 10 of the 40 rounds and full restarts on 6, at 0, 7, 14,
    // 21, 28 and 35.
    for (int i = 0; i < 40; ++i)
    {
        front()->setBackgroundMusicVolume(float(i % 10) / 10.0f);
        front()->pauseBackgroundMusic();
        front()->resumeBackgroundMusic();
        if (i % 4 == 0)
            front()->rewindBackgroundMusic();
        if (i % 7 == 0)
        {
            front()->stopBackgroundMusic();
            front()->playBackgroundMusic(music.c_str(), true);
        }
        // The next round meets the streaming thread a mix later.
        ASSERT_TRUE(mixFor(device(), 0.002));
    }
    EXPECT_TRUE(front()->isBackgroundMusicPlaying());
    // The last round is 39, and 39 % 10 is 9, so 0.9 is the volume asked for last.
    EXPECT_FLOAT_EQ(channel()->audioSourcePlayer()->volume(), 0.9f);
    front()->stopBackgroundMusic();
    EXPECT_FALSE(front()->isBackgroundMusicPlaying());
}

TEST_F(BackgroundMusicTest, EndWhileMusicPlaysThenPlaysAgain)
{
    playFor(0.05);
    Front::end();
    // existingManager() reports without creating; the playFor() after it has to bring the manager
    // up anew.
    EXPECT_EQ(CDAudioManager::existingManager(), nullptr);
    playFor(0.05);
    EXPECT_TRUE(front()->isBackgroundMusicPlaying());
}

} // namespace
} // namespace kite::test
