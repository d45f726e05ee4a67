/*
 * Plays short clips in a player widget on a small scene and checks pictures, events, clock and
 * logged messages. A clip shows red, then green, then blue, so a pixel read from the screen tells
 * roughly where playback is. Tests step frames by a fixed delta, which moves the clock predictably
 * for local files; where a worker or a server sets the pace, they step until a condition holds
 * instead. Players made by the fixture's helper record into one shared event list, so tests that
 * go through several sources clear it between them.
 */
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/platform/linux/VideoView.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/ui/VideoPlayer.h"
#include "tests/support/Waiting.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kite::test {
namespace {

using experimental::ui::VideoPlayer;
using PlayEvent = VideoPlayer::EventType;

// File names are appended directly to this, so it has to end with a path separator.
const std::string kClips = KITE_VIDEO_FIXTURES;

enum class Hue
{
    Red,
    Green,
    Blue,
    Black,
    Other,
};

// Red is in the top byte and alpha, in the lowest, is ignored. The limits leave room for the
// colour shifts of lossy video: (200, 30, 30) is still Red, while (150, 30, 30) is Other, so a
// blend of two pictures doesn't pass for a pure hue.
Hue hueOf(std::uint32_t rgba)
{
    const int r = (rgba >> 24) & 0xff;
    const int g = (rgba >> 16) & 0xff;
    const int b = (rgba >> 8) & 0xff;
    if (r > 180 && g < 70 && b < 70)
        return Hue::Red;
    if (g > 180 && r < 70 && b < 70)
        return Hue::Green;
    if (b > 180 && r < 70 && g < 70)
        return Hue::Blue;
    if (r < 20 && g < 20 && b < 20)
        return Hue::Black;
    return Hue::Other;
}

const char* nameOf(Hue hue)
{
    // Indexed by the enum's value, so the names must stay in the order in which Hue declares them.
    static const char* const names[] = {"red", "green", "blue", "black", "other"};
    return names[static_cast<int>(hue)];
}

// A player on the running 64 x 48 scene, its events recorded.
class VideoPlayerFixture : public WidgetScreenFixture
{
protected:
    void TearDown() override
    {
        WidgetScreenFixture::TearDown();
        // A movie's sound opened the sound engine's device: later tests start without it.
        KiteAudio::SimpleAudioEngine::end();
    }

    // Without a parent the player goes straight onto the scene. It has no source yet, so a test
    // must set one before play has an effect.
    VideoPlayer* addPlayer(const Size& size, const Vec2& position = Vec2(32, 24),
                           Node* parent = nullptr)
    {
        VideoPlayer* player = VideoPlayer::create();
        player->setContentSize(size);
        player->setPosition(position);
        // The listener captures the fixture and appends to its one list, so events of several
        // players can't be told apart there.
        player->addEventListener([this](Ref*, PlayEvent event) { events.push_back(event); });
        (parent ? parent : scene)->addChild(player);
        return player;
    }

    Hue hueAt(int x, int y) const { return hueOf(readPixelRGBA(x, y)); }
    Hue centreHue() const { return hueOf(centrePixel()); }

    // Steps frames until the event arrives, at most `limit`; true when it did.
    bool stepUntil(PlayEvent event, int limit = 400)
    {
        // Only the newest event is compared, once after each frame, so an event followed by
        // another within the same frame is missed. An event that is already the newest counts
        // after one frame. At 1/60 s a frame, the default 400 frames cover about 6.7 s.
        for (int i = 0; i < limit; ++i)
        {
            stepFrames(1);
            if (!events.empty() && events.back() == event)
                return true;
        }
        return false;
    }

    // Steps frames until the player's source is refused (its worker may take a while to connect
    // and fail), then two more.
    void stepUntilRefused(VideoPlayer* player)
    {
        // A player that never had a source meets this condition at once, so set one before
        // calling. The two extra frames give a late event or second log line the chance to show up
        // before the test checks for them.
        EXPECT_TRUE(stepOwnFramesUntil([&] { return !player->videoView().hasSource(); }));
        stepFrames(2);
    }

    // Steps frames until the centre shows the hue: a stream's clock waits while it buffers.
    bool stepUntilShown(Hue hue)
    {
        return stepOwnFramesUntil([&] { return centreHue() == hue; });
    }

    // The player decodes on a worker, so its pictures come from outside the frames: this steps the
    // fixture's own frames (no Director runs here) up to the outside-event limit.
    bool stepOwnFramesUntil(const std::function<bool()>& done)
    {
        // Both the condition and the step run on the test's thread, so the condition may read
        // pixels and the player's state directly.
        return waitUntil(done, [this] { stepFrames(1); });
    }

    std::vector<PlayEvent> events;
};

// The parameter is a clip's file name; each test of this suite runs once for each name given to
// the instantiation below.
class VideoPlayback : public VideoPlayerFixture, public ::testing::WithParamInterface<const char*>
{};

TEST_P(VideoPlayback, PlaysSeeksPausesAndCompletesAtTheClock)
{
    VideoPlayer* player = addPlayer(Size(64, 48));
    player->play();
    stepFrames(5);
    EXPECT_TRUE(events.empty()) << "play without a source does nothing";
    EXPECT_FALSE(player->videoView().hasSource());

    player->setFileName(kClips + GetParam());
    player->play();
    // 30 frames are 0.5 s, inside the red part; the 60 frames stepped later bring the clock to
    // about 1.5 s, inside the green part.
    stepFrames(30);
    // Comparing the whole list also shows that the earlier play without a source left nothing
    // behind to be sent later.
    EXPECT_EQ(events, std::vector<PlayEvent>{PlayEvent::PLAYING});
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(centreHue(), Hue::Red) << nameOf(centreHue());
    stepFrames(60);
    EXPECT_EQ(centreHue(), Hue::Green) << nameOf(centreHue());

    // A jump from about 1.5 s to 2.5 s must show the blue picture after a single frame, without
    // playing through the part between.
    player->seekTo(2.5f);
    stepFrames(1);
    EXPECT_EQ(centreHue(), Hue::Blue) << nameOf(centreHue());
    EXPECT_EQ(events.size(), 1u) << "seeking sends nothing";

    // Seek and pause are both called before the next frame. The red picture checked below
    // therefore shows that a seek still takes effect when a pause follows at once; otherwise the
    // blue picture would have stayed.
    player->seekTo(0.2f);
    player->pause();
    stepFrames(1);
    EXPECT_EQ(events.back(), PlayEvent::PAUSED);
    EXPECT_FALSE(player->isPlaying());
    // The clock is compared exactly, not within a tolerance, because a paused clock must not move
    // even by a rounding step.
    const double held = player->videoView().clock();
    stepFrames(60);
    EXPECT_EQ(player->videoView().clock(), held);
    EXPECT_EQ(centreHue(), Hue::Red) << "the paused picture stays";

    player->resume();
    stepFrames(1);
    EXPECT_EQ(events.back(), PlayEvent::PLAYING);
    ASSERT_TRUE(stepUntil(PlayEvent::COMPLETED));
    EXPECT_EQ(centreHue(), Hue::Blue) << "the last picture stays";
    // More frames after the end would reveal a completion that is sent again on each frame.
    stepFrames(30);
    EXPECT_EQ(std::count(events.begin(), events.end(), PlayEvent::COMPLETED), 1);

    player->play();
    stepFrames(30);
    EXPECT_EQ(events.back(), PlayEvent::PLAYING);
    EXPECT_EQ(centreHue(), Hue::Red) << "play after the end starts again";
}

TEST_P(VideoPlayback, StoppingSendsStoppedAndNoCompletion)
{
    VideoPlayer* player = addPlayer(Size(64, 48));
    player->setFileName(kClips + GetParam());
    player->play();
    stepFrames(10);
    player->stop();
    // 240 frames are 4 s of clock. A player that had kept running after the stop would have time
    // to go on through the clip and send its completion.
    stepFrames(240);
    EXPECT_EQ(events, (std::vector<PlayEvent>{PlayEvent::PLAYING, PlayEvent::STOPPED}));
    EXPECT_FALSE(player->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Clips, VideoPlayback, ::testing::Values("a.webm", "a.mp4"));

TEST_F(VideoPlayerFixture, LeavingTheStagePausesAndReturningResumesFromTheSamePicture)
{
    VideoPlayer* player = addPlayer(Size(64, 48));
    player->setFileName(kClips + "a.webm");
    player->play();
    stepFrames(20);
    // Removing the player drops the scene's reference, so the test holds its own until the player
    // is back on the scene.
    player->retain();
    player->removeFromParent();
    stepFrames(1);
    EXPECT_EQ(events.back(), PlayEvent::PAUSED);
    const double held = player->videoView().clock();
    // These 90 frames are 1.5 s, enough to carry a running clock from red into green. The red
    // picture at the end thus confirms the held clock.
    stepFrames(90);
    EXPECT_EQ(player->videoView().clock(), held);

    scene->addChild(player);
    player->release();
    stepFrames(1);
    EXPECT_EQ(events,
              (std::vector<PlayEvent>{PlayEvent::PLAYING, PlayEvent::PAUSED, PlayEvent::PLAYING}));
    // One frame has passed since the return, so the clock may be ahead of the held value by just
    // 1/60 s; the time spent off the stage must not be added.
    EXPECT_NEAR(player->videoView().clock(), held + 1.0 / 60, 1e-4);
    EXPECT_EQ(centreHue(), Hue::Red);
}

TEST_F(VideoPlayerFixture, KeepRatioReachesTheViewOnlyWhenItChanges)
{
    VideoPlayer* player = addPlayer(Size(64, 48));
    player->setKeepAspectRatioEnabled(true);
    player->setKeepAspectRatioEnabled(true);
    // The view counts how often it is given the setting: the first true makes 1, the repeated true
    // adds nothing, and the false makes 2.
    EXPECT_EQ(player->videoView().keepRatioSettings(), 1);
    player->setKeepAspectRatioEnabled(false);
    EXPECT_EQ(player->videoView().keepRatioSettings(), 2);
}

// One way to place a player, with what the screen should then show. The maker only builds the node
// tree; the test itself sets the file and starts playback, the same way in each case.
struct PlacingCase
{
    // Not only a label for failures: the loop compares it with "hidden" and "rotated parent" to
    // run extra steps, so renaming those cases drops their steps.
    const char* name;
    // Must put the player on the given scene and return it, without a source.
    std::function<VideoPlayer*(VideoPlayerFixture&, Scene*)> make;
    // Expected frame (left, top, width, height); an empty one is not checked.
    std::vector<int> frame;
    // Points (x, y from the bottom left) and the hue each shows.
    std::vector<std::tuple<int, int, Hue>> probes;
};

class VideoPlacing : public VideoPlayerFixture
{
protected:
    VideoPlayer* add(const Size& size, const Vec2& position = Vec2(32, 24), Node* parent = nullptr)
    {
        return addPlayer(size, position, parent);
    }
};

TEST_F(VideoPlacing, FramesAndPicturesFollowTheWidgetOnScreen)
{
    const std::vector<PlacingCase> cases = {
        {"scaled parent",
         [](VideoPlayerFixture&, Scene* scene) {
             Node* parent = Node::create();
             parent->setScale(2);
             parent->setPosition(32, 24);
             scene->addChild(parent);
             VideoPlayer* player = VideoPlayer::create();
             // Scale 2 turns 32 x 24 into 64 x 48. The player stays at its parent's origin, the
             // middle of the view, so it covers the view exactly.
             player->setContentSize(Size(32, 24));
             parent->addChild(player);
             return player;
         },
         {0, 0, 64, 48},
         {{1, 1, Hue::Red}, {62, 46, Hue::Red}, {32, 24, Hue::Red}}},
        {"rotated parent",
         [](VideoPlayerFixture&, Scene* scene) {
             Node* parent = Node::create();
             parent->setRotation(30);
             parent->setPosition(32, 24);
             scene->addChild(parent);
             VideoPlayer* player = VideoPlayer::create();
             // No fixed frame is given for this case; the expected one is worked out from the
             // player's transform after the frames have run.
             player->setContentSize(Size(20, 20));
             parent->addChild(player);
             return player;
         },
         {},
         {{32, 24, Hue::Red}}},
        {"keep ratio in a tall player",
         [](VideoPlayerFixture&, Scene* scene) {
             VideoPlayer* player = VideoPlayer::create();
             // The view keeps the player's full frame, from x 16 to 48, and only the picture
             // shrinks. The probes fit a 4:3 picture: 32 wide gives 24 high, from y 12 to 36. So y
             // 13 and 34 are red, y 3 and 44 fall in the black bars, and x 8 lies outside the
             // player.
             player->setContentSize(Size(32, 48));
             player->setPosition(32, 24);
             player->setKeepAspectRatioEnabled(true);
             scene->addChild(player);
             return player;
         },
         {16, 0, 32, 48},
         {{32, 24, Hue::Red},
          {17, 13, Hue::Red},
          {46, 34, Hue::Red},
          {32, 3, Hue::Black},
          {32, 44, Hue::Black},
          {8, 24, Hue::Black}}},
        {"full screen",
         [](VideoPlayerFixture&, Scene* scene) {
             VideoPlayer* player = VideoPlayer::create();
             // The small size and off-centre position are there to be overruled: the probes near
             // two opposite corners of the screen are far outside 8 x 8 around (10, 10).
             player->setContentSize(Size(8, 8));
             player->setPosition(10, 10);
             player->setFullScreenEnabled(true);
             scene->addChild(player);
             return player;
         },
         {},
         {{1, 1, Hue::Red}, {62, 46, Hue::Red}}},
        {"hidden",
         [](VideoPlayerFixture&, Scene* scene) {
             VideoPlayer* player = VideoPlayer::create();
             player->setContentSize(Size(64, 48));
             player->setPosition(32, 24);
             scene->addChild(player);
             return player;
         },
         {},
         {{32, 24, Hue::Black}}},
    };
    for (const PlacingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The scene is shared by the cases, so the previous player has to go or its picture could
        // answer for the next one.
        scene->removeAllChildren();
        VideoPlayer* player = c.make(*this, scene);
        player->setFileName(kClips + "a.webm");
        if (std::string(c.name) == "hidden")
            player->setVisible(false);
        player->play();
        // 10 frames are about 0.17 s, well inside the red part, so any other hue points to the
        // placing and not to the clock.
        stepFrames(10);
        VideoView& view = player->videoView();
        if (!c.frame.empty())
            EXPECT_EQ((std::vector<int>{view.left(), view.top(), view.width(), view.height()}),
                      c.frame);
        if (std::string(c.name) == "rotated parent")
        {
            // Axis-aligned between the two corners the widget's transform gives.
            const Vec2 lb = player->convertToWorldSpace(Vec2::ZERO);
            const Vec2 rt = player->convertToWorldSpace(Vec2(20, 20));
            EXPECT_EQ(view.left(), int(lb.x));
            // World y grows upwards from the bottom while the view's top is measured down from the
            // upper edge, so the corner's height is taken from the view's 48. The conversion to
            // int cuts off fractions.
            EXPECT_EQ(view.top(), int(48 - rt.y));
            EXPECT_EQ(view.width(), int(rt.x - lb.x));
            EXPECT_EQ(view.height(), int(rt.y - lb.y));
        }
        for (const auto& [x, y, hue] : c.probes)
            EXPECT_EQ(hueAt(x, y), hue) << x << "," << y << " is " << nameOf(hueAt(x, y));
    }
}

TEST_F(VideoPlayerFixture, BrokenOrRefusedSourcesLogOnceAndSendNothing)
{
    const auto clip = [] {
        std::ifstream in(kClips + "a.webm", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const auto write = [](const std::string& name, const std::string& bytes) {
        return writeTemporaryFile(name, bytes);
    };
    // Keeps the clip's length and the rest of its data and overwrites at most the first 64 bytes,
    // so only the start of the file is unreadable. The size check covers a shorter clip.
    std::string headerless = clip;
    for (size_t i = 0; i < 64 && i < headerless.size(); ++i)
        headerless[i] = char(0x5a);
    struct Case
    {
        std::string source;
        // Chooses the setter: setURL when true, setFileName when false.
        bool url;
        // Whether it refuses (one log line, no event) or plays what it has to its end.
        bool refuses;
    };
    // Files that are empty, cut off after 100 bytes, overwritten at the start or absent are
    // refused, and so are the two sources passed as URLs. A clip with only sound or only pictures
    // is not broken and has to play to its end.
    const std::vector<Case> cases = {
        {write("empty.webm", ""), false, true},
        {write("cut.webm", clip.substr(0, 100)), false, true},
        {write("headerless.webm", headerless), false, true},
        {"no-such-movie.webm", false, true},
        {kClips + "sound-only.webm", false, false},
        {kClips + "pictures-only.webm", false, false},
        {"file:///etc/hostname", true, true},
        {"concat:a|b", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        events.clear();
        scene->removeAllChildren();
        VideoPlayer* player = addPlayer(Size(64, 48));
        // Capturing starts before the source is set, so a message logged by the setter counts as
        // well as one logged during playback.
        LogCapture log;
        if (c.url)
            player->setURL(c.source);
        else
            player->setFileName(c.source);
        player->play();
        if (c.refuses)
            stepUntilRefused(player);
        else
            stepFrames(2);
        if (c.refuses)
        {
            EXPECT_TRUE(events.empty());
            EXPECT_FALSE(player->isPlaying());
            EXPECT_NE(log.text().find("Video: "), std::string::npos);
            // The first and the last match are at the same place only when the text occurs once.
            EXPECT_EQ(log.text().find("Video: "), log.text().rfind("Video: ")) << log.text();
            EXPECT_EQ(centreHue(), Hue::Black);
        }
        else
        {
            EXPECT_TRUE(stepUntil(PlayEvent::COMPLETED));
            EXPECT_EQ(events.front(), PlayEvent::PLAYING);
        }
    }
}

TEST_F(VideoPlayerFixture, TouchesOnALoadedMovieGoNoFurther)
{
    int reached = 0;
    EventListenerTouchOneByOne* below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](Touch*, Event*) {
        // Counts the touch but returns false, so the listener doesn't claim it and gets no later
        // steps of that touch.
        ++reached;
        return false;
    };
    eventDispatcher->addEventListenerWithFixedPriority(below, 1);
    // Centred on (32, 24), the player covers x 16 to 48 and y 12 to 36, so (32, 24) hits it and
    // (4, 4) misses.
    VideoPlayer* player = addPlayer(Size(32, 24));
    stepFrames(1);
    tap(32, 24);
    EXPECT_EQ(reached, 1) << "without a source every touch passes";

    player->setFileName(kClips + "a.webm");
    player->play();
    stepFrames(2);
    tap(32, 24);
    EXPECT_EQ(reached, 1) << "inside the movie";
    tap(4, 4);
    EXPECT_EQ(reached, 2) << "outside the movie";
    // The callback refers to a local counter, so the listener must not outlive this test.
    eventDispatcher->removeEventListener(below);
}

TEST_F(VideoPlayerFixture, DestroyingAPlayingPlayerJoinsItsWorker)
{
    for (int i = 0; i < 3; ++i)
    {
        VideoPlayer* player = addPlayer(Size(64, 48));
        player->setFileName(kClips + (i % 2 ? "a.mp4" : "a.webm"));
        player->play();
        // The players are removed after 3, 4 and 5 frames, alternating between the two formats, so
        // the worker is caught at different points of its work.
        stepFrames(3 + i);
        player->removeFromParent();
    }
    stepFrames(1);
    // A clone plays through a view of its own and starts stopped.
    VideoPlayer* model = addPlayer(Size(64, 48));
    model->setFileName(kClips + "a.webm");
    model->play();
    stepFrames(2);
    auto* copy = dynamic_cast<VideoPlayer*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->getFileName(), model->getFileName());
    EXPECT_NE(&copy->videoView(), &model->videoView());
    // The clone was never on the scene and no frame has run since, so cloning alone must have
    // given its view the source.
    EXPECT_TRUE(copy->videoView().hasSource());
}

} // namespace
} // namespace kite::test

namespace kite::test {
namespace {

TEST_F(VideoPlayerFixture, StreamsPlayOverHttpAndRefusedOnesSendNothing)
{
    LocalWebServer http(kClips);
    // Without a port the server didn't start and the URLs below would mean nothing, so the test
    // stops here.
    ASSERT_GT(http.port(), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(http.port()) + "/";
    VideoPlayer* player = addPlayer(Size(64, 48));
    player->setURL(base + "a.webm");
    player->play();
    // Waiting for red and then green shows that the stream moves on and doesn't just deliver a
    // first picture.
    EXPECT_TRUE(stepUntilShown(Hue::Red));
    EXPECT_TRUE(stepUntilShown(Hue::Green));
    EXPECT_EQ(events.front(), PlayEvent::PLAYING);

    // An HTTPS server whose certificate nobody trusts.
    const std::string key = temporaryPath("video-key.pem");
    const std::string certificate = temporaryPath("video-cert.pem");
    // The certificate is self-signed and lasts one day. The key is left unencrypted, so the server
    // can load it without asking for a passphrase.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-keyout "
        + key + " -out " + certificate + " 2>/dev/null";
    // A failed command, for instance where openssl is not installed, ends the test before a server
    // is started with files that don't exist.
    ASSERT_EQ(std::system(make.c_str()), 0);
    LocalWebServer https(kClips, certificate, key);
    ASSERT_GT(https.port(), 0);

    // The first address asks a working server for a clip it doesn't have; the second asks for an
    // existing clip behind the certificate made above. Both must end the same way.
    for (const std::string& url : {base + "no-such-clip.webm",
                                   "https://127.0.0.1:" + std::to_string(https.port()) + "/a.webm"})
    {
        SCOPED_TRACE(url);
        events.clear();
        // In the first round this also removes the player of the working stream, whose events
        // would otherwise land in the list that has to stay empty.
        scene->removeAllChildren();
        VideoPlayer* refused = addPlayer(Size(64, 48));
        LogCapture log;
        refused->setURL(url);
        refused->play();
        stepUntilRefused(refused);
        EXPECT_FALSE(refused->videoView().hasSource());
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(centreHue(), Hue::Black);
        const std::string text = log.text();
        EXPECT_NE(text.find("Video: cannot open " + url), std::string::npos) << text;
        EXPECT_EQ(text.find("Video: "), text.rfind("Video: ")) << text;
    }
}

} // namespace
} // namespace kite::test
