#include "app/AppController.h"
#include "app/GameKitHelper.h"
#include "kite/scene/vector/NVGDrawNode.h"
#include "kite/scene/filters/FilteredSpriteWithOne.h"
#include "kite/scene/filters/HueFilter.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/GLView.h"
#include "kite/platform/Image.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/menu/MenuItemToggle.h"
#include "kite/scene/Camera.h"
#include "kite/scene/DrawNode.h"
#include "kite/scene/LayerGradient.h"
#include "kite/scene/MotionStreak.h"
#include "kite/scene/ParallaxNode.h"
#include "kite/scene/ProgressTimer.h"
#include "kite/frame/Console.h"
#include "kite/scene/Grid3D.h"
#include "kite/scene/NodeGrid.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/scripting/lua-bindings/manual/registerExtraLuaModules.h"
#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/spine/SkeletonAnimation.h"
#include "kite/editor-support/spine/runtime/spRegionAttachment.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spSlot.h"
#include "kite/scripting/lua-bindings/manual/register_audioengine_module.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "kite/scripting/lua-bindings/manual/register_kite3d_module.h"
#include "kite/3d/Bone3D.h"
#include "kite/3d/Skeleton3D.h"
#include "kite/3d/Sprite3D.h"
#include "kite/scripting/lua-bindings/manual/register_kiteaudio_module.h"
#include "kite/scripting/lua-bindings/manual/register_network_module.h"
#include "kite/scripting/lua-bindings/manual/register_scenebuilder_module.h"
#include "kite/scripting/lua-bindings/manual/register_spine_module.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "kite/text/Label.h"
#include "kite/tilemaps/TMXLayer.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "kite/ui/Button.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/EditBox.h"
#include "kite/ui/Helper.h"
#include "kite/ui/PageView.h"
#include "kite/ui/Text.h"
#include "kite/ui/RichElementText.h"
#include "kite/ui/RichText.h"
#include "kite/ui/Slider.h"
#include "kite/ui/TextField.h"
#include "kite/ui/UIKTTextField.h"
#include "kite/ui/controls/ControlColourPicker.h"
#include "kite/ui/controls/ControlStepper.h"
#include "kite/ui/controls/ScrollView.h"
#include "kite/platform/IMEDispatcher.h"
#include "tests/audio/AudioWaveFixture.h"
#include "tests/platform/SDLInputEvents.h"
#include "tests/render/TextureFixture.h"
#include "tests/frame/ConsoleClient.h"
#include "tests/platform/UserDefaultFixture.h"
#include "kite/extra/Crypto.h"
#include "kite/extra/Store.h"
#include "kite/extra/StoreRecords.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LogCapture.h"
#include "kite/network/HttpClient.h"
#include "kite/scene/CaptureScreen.h"
#include "tests/network/NetworkTestFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace kite::test {
namespace {

// The sample game as the player runs it: its compiled start script from its own folder, with the
// real Lua engine, a headless view for touches and manual-step frames.
class DemoGameTest : public ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        // What the launch hook adds after the main script modules, in its order.
        register_kiteaudio_module(L);
        register_network_module(L);
        register_scenebuilder_module(L);
        register_studio_module(L);
        register_ui_module(L);
        register_extension_module(L);
        register_spine_module(L);
        register_kite3d_module(L);
        register_audioengine_module(L);
        registerExtraLuaModules();
        // The shell's methods the game calls through LuaObjcBridge, with the local game service.
        AppController::registerScriptMethods();
        GameKitHelper::sharedGameKitHelper()->setLocalPlayer("local:ann", "Ann");
        searchPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->addSearchPath(KITE_DEMO_GAME, true);
        if (!gameDataFolder.empty())
            FileUtils::getInstance()->addSearchPath(gameDataFolder, true);
        // The game's math.random draws from the C library's generator, which the whole test
        // program shares: each test starts it where a fresh program does, so the stars stand
        // where they stand in a game of its own, whatever ran before.
        std::srand(1);
        ScriptFileStatus status = ScriptFileStatus::NOT_FOUND;
        engine->executeScriptFile("out/main.luac", &status);
        ASSERT_EQ(status, ScriptFileStatus::OK);
        stepFrames(1);
        ASSERT_NE(director->getRunningScene(), nullptr);
        if (skipsTitle)
            ASSERT_TRUE(playPastTitle(200));
    }

    // Steps frames until the game scene runs (the title scene and the page turn are behind it).
    bool playPastTitle(int limit)
    {
        for (int frame = 0; frame < limit && !kite(); ++frame)
            stepFrames(1);
        return kite() != nullptr;
    }

    void TearDown() override
    {
        // As the player does at its end: an update's thread still working (a loaded machine
        // stretches it past the test's frames) stops, and what it queued runs while its scheduler
        // is held, so the manager it holds goes instead of staying in a queue no frame runs.
        WorkerThreads::stopAll();
        KiteAudio::SimpleAudioEngine::setCallObserver({});
        KiteAudio::SimpleAudioEngine::end();
        // The store holds the script's listeners and the frame loop's scheduler: it goes first.
        extra::Store::purgeSharedStore();
        FileUtils::getInstance()->setSearchPaths(searchPaths);
        ManualBindingTest::TearDown();
        GameKitHelper::destroyInstance();
    }

    Node* kite() { return director->getRunningScene()->getChildByName("kite"); }
    // A widget of the pause panel, by name.
    ui::Widget* panelWidget(const std::string& name)
    {
        Node* panel = director->getRunningScene()->getChildByName("panel");
        return panel ? ui::Helper::seekWidgetByName(dynamic_cast<ui::Widget*>(panel), name)
                     : nullptr;
    }

    // A tap at the middle of a child of the running scene.
    void tapOn(Node* node)
    {
        const Rect box = node->getBoundingBox();
        const Vec2 at = director->convertToUI(Vec2(box.getMidX(), box.getMidY()));
        touch(Phase::Began, 1, at.x, at.y);
        touch(Phase::Ended, 1, at.x, at.y);
    }

    // Has the game read a game data of the test's own: the game's, with `field` added.
    void useGameDataWith(const std::string& folderName, const std::string& field)
    {
        gameDataFolder = temporaryPath(folderName) + "/";
        mkdir(gameDataFolder.c_str(), 0755);
        mkdir((gameDataFolder + "res").c_str(), 0755);
        std::ifstream original(std::string(KITE_DEMO_GAME) + "res/game-data.json");
        std::stringstream text;
        text << original.rdbuf();
        std::string data = text.str();
        data.insert(data.find('{') + 1, "\n    " + field + ",");
        std::ofstream(gameDataFolder + "res/game-data.json") << data;
    }

    ProgressTimer* windGauge()
    {
        ProgressTimer* gauge = nullptr;
        for (Node* child : director->getRunningScene()->getChildren())
            gauge = gauge ? gauge : dynamic_cast<ProgressTimer*>(child);
        return gauge;
    }

    bool skipsTitle = true;
    // A folder searched before the game's, for a "res/game-data.json" of the test's own.
    std::string gameDataFolder;
    // Settings the game keeps live in a folder of the test's own.
    SettingsFolder settings;
    std::vector<std::string> searchPaths;
};

// A game played before this one left its best score in the settings.
class DemoGameAfterAnEarlierGameTest : public DemoGameTest
{
protected:
    DemoGameAfterAnEarlierGameTest()
    {
        UserDefault::getInstance()->setIntegerForKey("best", 1);
        UserDefault::getInstance()->setStringForKey("bestTag", bestTag(1));
        UserDefault::destroyInstance();
    }

    // The tag the game stores beside its best score.
    static std::string bestTag(int best)
    {
        const std::string text = "kite demo best " + std::to_string(best);
        unsigned char digest[extra::Crypto::kMD5Length];
        extra::Crypto::MD5(text.data(), text.size(), digest);
        return extra::Crypto::hexDigest(digest);
    }

    std::string shown(const char* name)
    {
        return dynamic_cast<Label*>(director->getRunningScene()->getChildByName(name))->getString();
    }

    void catchStar(const char* name)
    {
        Node* star = director->getRunningScene()->getChildByName(name);
        ASSERT_NE(star, nullptr);
        const Vec2 onStar = director->convertToUI(star->getPosition());
        touch(Phase::Began, 1, onStar.x, onStar.y);
        touch(Phase::Ended, 1, onStar.x, onStar.y);
        stepFrames(30);
    }
};

// The game opens on its title, which turns over into the game by itself, or sooner on a touch.
class DemoTitleTest : public DemoGameTest
{
protected:
    DemoTitleTest() { skipsTitle = false; }
    Node* coverTitle() { return director->getRunningScene()->getChildByName("coverTitle"); }
};

TEST_F(DemoTitleTest, TheTitleTurnsOverIntoTheGameByItself)
{
    EXPECT_NE(coverTitle(), nullptr);
    stepFrames(80);
    EXPECT_NE(coverTitle(), nullptr) << "the title stays for a moment";
    stepFrames(15);
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getRunningScene())"),
              "kt.TransitionPageTurn");
    EXPECT_TRUE(playPastTitle(60));
}

// A figure on the title waves: its arm's region moves from frame to frame.
TEST_F(DemoTitleTest, AFigureWavesOnTheTitle)
{
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getRunningScene()"
                   ":getChildByName('waver'))"),
              "sp.SkeletonAnimation");
    auto* waver = dynamic_cast<spine::SkeletonAnimation*>(
        director->getRunningScene()->getChildByName("waver"));
    ASSERT_NE(waver, nullptr);
    const spine::spSlot* arm = waver->getSkeleton()->findSlot("arm");
    ASSERT_NE(arm, nullptr);
    const auto* region = dynamic_cast<const spine::spRegionAttachment*>(arm->attachment);
    ASSERT_NE(region, nullptr);
    // The far end of the hand, in the skeleton's space.
    const auto handTip = [&] {
        float corners[8];
        region->computeWorldVertices(*arm->bone, corners);
        return Vec2(corners[4], corners[5]);
    };
    const Vec2 before = handTip();
    stepFrames(10);
    EXPECT_GT(handTip().distance(before), 1.0f);
}

// With a news address in the game data, the title shows what it returns.
class DemoNewsTest : public DemoTitleTest
{
protected:
    DemoNewsTest()
    {
        useGameDataWith("demo-news", "\"newsUrl\": \""
                                         + server.url("/status/200?body=Fresh%20wind%20today")
                                         + "\"");
    }

    void TearDown() override
    {
        network::HttpClient::destroyInstance();
        DemoTitleTest::TearDown();
    }

    LocalServer& server = LocalServer::shared();
};

TEST_F(DemoNewsTest, TheTitleShowsTheNews)
{
    auto news = [&] {
        return dynamic_cast<Label*>(director->getRunningScene()->getChildByName("news"));
    };
    // The answer comes from outside the frames, and the title turns over after its frames: the
    // wait runs what the network hands back to the main thread without stepping a frame.
    ASSERT_TRUE(waitUntil([&] { return news() != nullptr; },
                          [&] { director->getScheduler()->runQueuedFunctions(); }));
    EXPECT_EQ(news()->getString(), "Fresh wind today");
    EXPECT_NE(coverTitle(), nullptr);
    // The title then turns over as ever, and the game lets go of what it kept for it.
    EXPECT_TRUE(playPastTitle(300));
}

// The title plays its intro reel, a red second of movie, and turns over into the game once the
// reel has completed.
TEST_F(DemoTitleTest, TheIntroReelPlaysToItsEndBeforeTheGame)
{
    LogCapture log;
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getRunningScene()"
                   ":getChildByName('intro'))"),
              "ktexp.VideoPlayer");
    Node* reel = director->getRunningScene()->getChildByName("intro");
    ASSERT_NE(reel, nullptr);
    const Size box = reel->getContentSize();
    const Vec2 centre = reel->convertToWorldSpace(Vec2(box.width / 2, box.height / 2));
    const Camera* camera = director->getRunningScene()->getDefaultCamera();
    const Vec2 window = camera->project(Vec3(centre.x, centre.y, 0));
    const int x = static_cast<int>(window.x);
    const int y = static_cast<int>(view->getFrameSize().height - window.y);
    bool shownRed = false;
    std::string eventsAtTheTurn;
    for (int frame = 0; frame < 600 && eventsAtTheTurn.empty(); ++frame)
    {
        stepFrames(1);
        if (coverTitle())
        {
            const std::uint32_t rgba = readPixelRGBA(x, y);
            const int r = rgba >> 24, g = (rgba >> 16) & 0xff, b = (rgba >> 8) & 0xff;
            shownRed = shownRed || (r > 180 && g < 70 && b < 70);
        }
        else
        {
            eventsAtTheTurn = eval("return table.concat(intro.events, ' ')");
        }
    }
    EXPECT_TRUE(shownRed);
    EXPECT_EQ(eventsAtTheTurn, "0 3") << "playing, then completed, then the game";
    EXPECT_TRUE(playPastTitle(60));
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

TEST_F(DemoTitleTest, ATouchSkipsTheWait)
{
    stepFrames(5);
    touch(Phase::Began, 1, 100, 100);
    touch(Phase::Ended, 1, 100, 100);
    stepFrames(1);
    EXPECT_EQ(coverTitle(), nullptr) << "the page turn has begun";
    EXPECT_TRUE(playPastTitle(50));
}

TEST_F(DemoGameTest, PlaysWithoutScriptErrorsAndTheKiteFliesOnItsOwn)
{
    LogCapture log;
    ASSERT_NE(kite(), nullptr);
    const Vec2 start = kite()->getPosition();
    // The stars twinkle: a star does not keep its launch size (a caught one starts again at it).
    bool twinkled = false;
    for (int frame = 0; frame < 120; ++frame)
    {
        stepFrames(1);
        Node* star = director->getRunningScene()->getChildByName("star1");
        ASSERT_NE(star, nullptr);
        twinkled = twinkled || star->getScale() != 1.0f;
    }
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
    EXPECT_GT(kite()->getPosition().distance(start), 10.0f);
    EXPECT_TRUE(twinkled);
}

// A windmill turns in the corner: a lit 3D model whose sails an Animate3D turns, faster for a
// moment after a catch.
TEST_F(DemoGameTest, AWindmillTurnsInTheCorner)
{
    run("windmill = kt.Director:getInstance():getRunningScene():getChildByName('windmill') "
        "turn = windmill:getActionByTag(1):getInnerAction()");
    EXPECT_EQ(eval("return tolua.type(windmill) .. ' ' .. windmill:getMeshCount() .. ' ' .. "
                   "tolua.type(turn) "
                   ".. ' ' .. tostring(turn:isDone())"),
              "kt.Sprite3D 1 kt.Animate3D false");
    auto* windmill =
        dynamic_cast<Sprite3D*>(director->getRunningScene()->getChildByName("windmill"));
    ASSERT_NE(windmill, nullptr);
    Bone3D* sails = windmill->getSkeleton()->getBoneByName("sails");
    ASSERT_NE(sails, nullptr);
    const Mat4 before = sails->getLocalMat();
    stepFrames(10);
    EXPECT_NE(sails->getLocalMat(), before) << "the sails turn";
}

// Fireflies glow around the windmill: a 3D effect from the game's particle script whose particles
// its one technique holds. Within their 3 s lives an observer gives the fading ones sparkles, the
// smaller particles of a second emitter.
TEST_F(DemoGameTest, FirefliesGlowAroundTheWindmillAndSparkleAsTheyFade)
{
    LogCapture log;
    run("fireflies = kt.Director:getInstance():getRunningScene():getChildByName('fireflies')");
    EXPECT_EQ(eval("return tolua.type(fireflies) .. ' ' .. fireflies:getChildrenCount()"),
              "kt.PUParticleSystem3D 1");
    stepFrames(30);
    EXPECT_GT(std::stoi(eval("return fireflies:getAliveParticleCount()")), 0);
    bool sparkled = false;
    for (int frame = 0; frame < 240 && !sparkled; ++frame)
    {
        stepFrames(1);
        sparkled =
            eval("for _, p in "
                 "ipairs(fireflies:getChildren()[1]:getParticlePool():getActiveDataList()) do "
                 "  if p.width < 12 then return 'yes' end "
                 "end return 'no'")
            == "yes";
    }
    EXPECT_TRUE(sparkled);
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// The bird's armature file loads while the title shows; in the game it beats its wings as it
// crosses the sky.
TEST_F(DemoGameTest, ABirdLoadedDuringTheTitleFlapsAcrossTheSky)
{
    LogCapture log;
    studio::Armature* bird = nullptr;
    ASSERT_TRUE(stepFramesUntil([&] {
        bird = dynamic_cast<studio::Armature*>(director->getRunningScene()->getChildByName("bird"));
        return bird != nullptr;
    }));
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getRunningScene()"
                   ":getChildByName('bird'))"),
              "kts.Armature");
    studio::Bone* wing = bird->getBone("leftWing");
    ASSERT_NE(wing, nullptr);
    const float turn = wing->getWorldInfo()->skewX;
    const float x = bird->getPositionX();
    stepFrames(10);
    EXPECT_NE(wing->getWorldInfo()->skewX, turn);
    EXPECT_GT(bird->getPositionX(), x);
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// The nine-slice pause button in the corner stops the kite and lets it fly again; its touches
// never reach the steering listener, which would send the kite toward the corner.
TEST_F(DemoGameTest, ThePauseButtonStopsTheFlightAndASecondTouchResumesIt)
{
    LogCapture log;
    auto* button = dynamic_cast<ui::Button*>(director->getRunningScene()->getChildByName("pause"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isScale9Enabled());
    EXPECT_EQ(button->getTitleText(), "PAUSE");
    const Rect box = button->getBoundingBox();

    tapOn(button);
    EXPECT_EQ(button->getTitleText(), "PLAY");
    const Vec2 still = kite()->getPosition();
    stepFrames(60);
    EXPECT_EQ(kite()->getPosition(), still);

    tapOn(button);
    EXPECT_EQ(button->getTitleText(), "PAUSE");
    stepFrames(180);
    EXPECT_GT(kite()->getPosition().distance(still), 1.0f);
    const Vec2 corner(box.getMidX(), box.getMidY());
    EXPECT_GT(kite()->getPosition().distance(corner), 2.0f) << "the kite was steered to the button";
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

TEST_F(DemoGameTest, ThePlayerSignsInAndIsGreetedUnderTheTitle)
{
    stepFrames(2);
    auto* greeting =
        dynamic_cast<ui::RichText*>(director->getRunningScene()->getChildByName("greeting"));
    ASSERT_NE(greeting, nullptr);
    ASSERT_EQ(greeting->getElements().size(), 3u);
    auto* name = dynamic_cast<ui::RichElementText*>(greeting->getElements().at(1));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getText(), "Ann");
    EXPECT_NE(name->getColor(), greeting->getElements().at(0)->getColor());
    EXPECT_EQ(greeting->getElements().at(2)->getType(), ui::RichElement::Type::CUSTOM);
    EXPECT_GT(greeting->getContentSize().width, 20) << "laid out on one row";
}

// The pause panel's edit box takes a banner: typed as the window's text events, it shows under
// the title once Return ends the editing.
TEST_F(DemoGameTest, ABannerTypedWhilePausedShowsUnderTheTitle)
{
    LogCapture log;
    Scene* scene = director->getRunningScene();
    auto* pause = dynamic_cast<ui::Button*>(scene->getChildByName("pause"));
    auto* bannerBox = dynamic_cast<ui::EditBox*>(scene->getChildByName("bannerBox"));
    auto* banner = dynamic_cast<Label*>(scene->getChildByName("banner"));
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(bannerBox, nullptr);
    ASSERT_NE(banner, nullptr);
    tapOn(pause);
    stepFrames(1);
    ASSERT_TRUE(bannerBox->isVisible());
    tapOn(bannerBox);
    for (const char* text : {"Go ", "kite"})
        deliverToView(textInputEvent(text));
    deliverToView(keyDownEvent(SDLK_RETURN));
    stepFrames(1);
    EXPECT_EQ(banner->getString(), "Go kite");
    EXPECT_STREQ(bannerBox->getText(), "Go kite");
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// The name field above the kite takes the keyboard at the start; what the player types (here as
// the window's SDL text events) stands beside the score, up to 12 letters, and Return ends the
// editing.
TEST_F(DemoGameTest, ATypedNameStandsBesideTheScore)
{
    LogCapture log;
    auto* field =
        dynamic_cast<ui::TextField*>(director->getRunningScene()->getChildByName("nameField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getTextFieldRenderer()->Label::getString(), "your name");
    for (const char* text : {"A", "nn"})
        deliverToView(textInputEvent(text));
    stepFrames(2);
    auto* name = dynamic_cast<Label*>(director->getRunningScene()->getChildByName("playerName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Ann");

    for (int letter = 0; letter < 15; ++letter)
        deliverToView(textInputEvent("x"));
    deliverToView(keyDownEvent(SDLK_RETURN));
    stepFrames(2);
    EXPECT_EQ(name->getString(), "Ann" + std::string(9, 'x'));
    EXPECT_FALSE(IMEDispatcher::getInstance()->isAnyDelegateAttached());
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// While paused, the panel's check box switches the sound effects off and its slider sets the
// music's volume; hidden while playing, neither takes a touch.
TEST_F(DemoGameTest, ThePausePanelSwitchesTheEffectsAndSetsTheMusicVolume)
{
    LogCapture log;
    std::vector<std::string> calls;
    KiteAudio::SimpleAudioEngine::setCallObserver(
        [&calls](const KiteAudio::SimpleAudioEngine::Call& call) {
            if (call.operation.find("Volume") != std::string::npos
                && call.operation.rfind("set", 0) == 0)
                calls.push_back(call.operation + " " + call.arguments);
        });
    Scene* scene = director->getRunningScene();
    auto* sound = dynamic_cast<ui::CheckBox*>(panelWidget("sound"));
    auto* music = dynamic_cast<ui::Slider*>(panelWidget("music"));
    auto* pause = dynamic_cast<ui::Button*>(scene->getChildByName("pause"));
    ASSERT_TRUE(sound && music && pause);
    const auto tapAt = [this](const Vec2& world) {
        const Vec2 at = director->convertToUI(world);
        touch(Phase::Began, 1, at.x, at.y);
        touch(Phase::Ended, 1, at.x, at.y);
    };
    const auto centreOf = [](Node* node) {
        const Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    };
    EXPECT_FALSE(sound->isVisible());
    tapAt(centreOf(sound));
    EXPECT_TRUE(sound->isSelected());

    tapAt(centreOf(pause));
    stepFrames(1);
    ASSERT_TRUE(sound->isVisible());
    tapAt(centreOf(sound));
    EXPECT_FALSE(sound->isSelected());
    EXPECT_FLOAT_EQ(KiteAudio::SimpleAudioEngine::getInstance()->getEffectsVolume(), 0);

    // The ball starts at the right end; dragged to the middle of the bar.
    const float width = music->getContentSize().width;
    const float middleY = music->getContentSize().height / 2;
    const Vec2 ball = director->convertToUI(music->convertToWorldSpace(Vec2(width, middleY)));
    const Vec2 middle = director->convertToUI(music->convertToWorldSpace(Vec2(width / 2, middleY)));
    touch(Phase::Began, 1, ball.x, ball.y);
    touch(Phase::Moved, 1, middle.x, middle.y);
    touch(Phase::Ended, 1, middle.x, middle.y);
    EXPECT_NEAR(KiteAudio::SimpleAudioEngine::getInstance()->getBackgroundMusicVolume(), 0.5f,
                0.02f);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().rfind("setEffectsVolume", 0), 0u) << calls.front();
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// While paused, a swipe to the left across the "how to play" pages turns to the second page.
TEST_F(DemoGameTest, ASwipeTurnsTheHowToPlayPagesWhilePaused)
{
    LogCapture log;
    Scene* scene = director->getRunningScene();
    auto* pages = dynamic_cast<ui::PageView*>(scene->getChildByName("howTo"));
    auto* pause = dynamic_cast<ui::Button*>(scene->getChildByName("pause"));
    ASSERT_TRUE(pages && pause);
    EXPECT_FALSE(pages->isVisible());
    tapOn(pause);
    stepFrames(1);
    ASSERT_TRUE(pages->isVisible());

    const Size size = pages->getContentSize();
    const Vec2 from =
        director->convertToUI(pages->convertToWorldSpace(Vec2(size.width * 0.9f, size.height / 2)));
    const Vec2 to =
        director->convertToUI(pages->convertToWorldSpace(Vec2(size.width * 0.1f, size.height / 2)));
    touch(Phase::Began, 2, from.x, from.y);
    touch(Phase::Moved, 2, to.x, to.y);
    touch(Phase::Ended, 2, to.x, to.y);
    stepFrames(15);
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    EXPECT_NEAR(pages->getPage(1)->getPositionX(), 0, 0.01);
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// Earlier games left a hundred flights in the settings, best first.
class DemoGameAfterAHundredFlightsTest : public DemoGameTest
{
protected:
    DemoGameAfterAHundredFlightsTest()
    {
        std::string flights;
        for (int score = 100; score >= 1; --score)
            flights += std::to_string(score) + (score > 1 ? " " : "");
        UserDefault::getInstance()->setStringForKey("flights", flights);
        UserDefault::destroyInstance();
    }

    void pressPause()
    {
        auto* pause =
            dynamic_cast<ui::Button*>(director->getRunningScene()->getChildByName("pause"));
        ASSERT_NE(pause, nullptr);
        tapOn(pause);
        stepFrames(1);
    }

    // The text of the cell showing the flight at `index`, or "" when no cell shows it.
    std::string flightLine(int index)
    {
        return eval("local cell = kt.Director:getInstance():getRunningScene()"
                    ":getChildByName('flights'):cellAtIndex("
                    + std::to_string(index)
                    + ") return cell and cell:getChildByName('line'):getString() or ''");
    }
};

// While paused, the best flights show in a table under the pages: only the cells in sight are
// made, and a swipe up the table brings later flights into the cells that scrolled away.
TEST_F(DemoGameAfterAHundredFlightsTest, ASwipeScrollsTheBestFlightsThroughReusedCells)
{
    LogCapture log;
    auto* table = dynamic_cast<extension::ScrollView*>(
        director->getRunningScene()->getChildByName("flights"));
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->isVisible());
    pressPause();
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(flightLine(0), "  1   100");
    const std::string cellsAlive =
        "return kt.Director:getInstance():getRunningScene():getChildByName('flights')"
        ":getContainer():getChildrenCount()";
    const int alive = std::stoi(eval(cellsAlive));
    EXPECT_GT(alive, 0);
    EXPECT_LT(alive, 10) << "a cell for each flight in sight, not for all hundred";

    // Up the table, in small moves as a finger goes, by twice its height.
    const Size box = table->getViewSize();
    const Vec2 bottom = table->convertToWorldSpace(Vec2(box.width / 2, box.height * 0.1f));
    const int steps = 20;
    Vec2 at = director->convertToUI(bottom);
    touch(Phase::Began, 2, at.x, at.y);
    for (int step = 1; step <= steps; ++step)
    {
        at = director->convertToUI(bottom + Vec2(0, 2 * box.height * step / steps));
        touch(Phase::Moved, 2, at.x, at.y);
        stepFrames(1);
    }
    touch(Phase::Ended, 2, at.x, at.y);
    stepFrames(60);

    EXPECT_GT(std::stoi(eval("return flightTable.recycled")), 0);
    EXPECT_EQ(std::stoi(eval(cellsAlive)), alive);
    EXPECT_EQ(flightLine(0), "") << "the best flight scrolled out of sight";
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// A catch puts this flight among the best, in gold, and the next game reads it from the settings.
TEST_F(DemoGameAfterAnEarlierGameTest, ACatchEntersThisFlightAmongTheBest)
{
    catchStar("star3");
    const int score = std::stoi(shown("score").substr(std::string("SCORE: ").size()));
    ASSERT_GE(score, 1);
    EXPECT_EQ(eval("local line = kt.Director:getInstance():getRunningScene()"
                   ":getChildByName('flights'):cellAtIndex(0):getChildByName('line') "
                   "local c = line:getColor() "
                   "return line:getString() .. ' ' .. c.r .. ' ' .. c.g .. ' ' .. c.b"),
              "  1   " + std::to_string(score) + " 255 200 40");
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("flights"), std::to_string(score));
}

// The "how to play" pages are the game's UI file: three coloured panels, each with its line.
TEST_F(DemoGameTest, TheHowToPlayPagesComeFromTheHelpFile)
{
    auto* pages = dynamic_cast<ui::PageView*>(director->getRunningScene()->getChildByName("howTo"));
    ASSERT_NE(pages, nullptr);
    const std::vector<std::string> lines = {"Drag to steer the kite", "Touch a star to catch it",
                                            "Pause to set the sound"};
    ASSERT_EQ(pages->getPages().size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        ui::Layout* page = pages->getPage(ssize_t(i));
        ASSERT_NE(page, nullptr) << i;
        EXPECT_EQ(page->getName(), "page" + std::to_string(i + 1));
        EXPECT_EQ(page->getBackGroundColor(), Color3B(20, uint8_t(70 + 30 * i), 90)) << i;
        auto* line = dynamic_cast<ui::Text*>(page->getChildByName("line"));
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(line->getString(), lines[i]);
        // In the middle of the view's size for this screen.
        EXPECT_EQ(line->getPosition(),
                  Vec2(pages->getContentSize().width / 2, pages->getContentSize().height / 2));
    }
    EXPECT_EQ(pages->getContentSize(),
              Size(director->getWinSize().width / 3, director->getWinSize().height / 6));
}

// While paused, a direction-pad key moves the focus down the panel, from the check box to the
// slider, and the focused widget shows highlighted; playing again ends the navigation.
TEST_F(DemoGameTest, TheDirectionPadMovesTheFocusDownThePausePanel)
{
    LogCapture log;
    Scene* scene = director->getRunningScene();
    auto* sound = panelWidget("sound");
    auto* music = panelWidget("music");
    auto* pause = dynamic_cast<ui::Button*>(scene->getChildByName("pause"));
    ASSERT_TRUE(sound && music && pause);
    const auto releaseKey = [this](EventKeyboard::KeyCode code) {
        EventKeyboard event(code, false);
        director->getEventDispatcher()->dispatchEvent(&event);
    };
    const auto tapPause = [this, pause] {
        const Vec2 at = director->convertToUI(pause->getParent()->convertToWorldSpace(
            Vec2(pause->getBoundingBox().getMidX(), pause->getBoundingBox().getMidY())));
        touch(Phase::Began, 1, at.x, at.y);
        touch(Phase::Ended, 1, at.x, at.y);
    };

    tapPause();
    stepFrames(1);
    EXPECT_EQ(ui::Widget::getCurrentFocusedWidget(), sound);
    EXPECT_TRUE(sound->isHighlighted());
    releaseKey(EventKeyboard::KeyCode::KEY_DPAD_DOWN);
    EXPECT_EQ(ui::Widget::getCurrentFocusedWidget(), music);
    EXPECT_TRUE(music->isHighlighted());
    EXPECT_FALSE(sound->isHighlighted());

    tapPause();
    stepFrames(1);
    releaseKey(EventKeyboard::KeyCode::KEY_DPAD_UP);
    EXPECT_EQ(ui::Widget::getCurrentFocusedWidget(), music);
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// While paused, the panel's stepper sets how many stars fly and its colour picker the string's
// colour.
TEST_F(DemoGameTest, ThePausePanelAddsAStarAndColoursTheString)
{
    LogCapture log;
    Scene* scene = director->getRunningScene();
    auto* stepper = dynamic_cast<extension::ControlStepper*>(scene->getChildByName("starStepper"));
    auto* picker =
        dynamic_cast<extension::ControlColourPicker*>(scene->getChildByName("stringColour"));
    Node* pause = scene->getChildByName("pause");
    Node* kiteString = scene->getChildByName("kiteString");
    ASSERT_TRUE(stepper && picker && pause && kiteString);
    const auto tapAt = [this](const Vec2& world) {
        const Vec2 at = director->convertToUI(world);
        touch(Phase::Began, 1, at.x, at.y);
        touch(Phase::Ended, 1, at.x, at.y);
    };
    const Rect pauseBox = pause->getBoundingBox();
    tapAt(Vec2(pauseBox.getMidX(), pauseBox.getMidY()));
    stepFrames(1);
    ASSERT_TRUE(stepper->isVisible());
    EXPECT_EQ(scene->getChildByName("star6"), nullptr);

    const Size half(stepper->getContentSize().width / 4, stepper->getContentSize().height / 2);
    tapAt(stepper->convertToWorldSpace(Vec2(half.width * 3, half.height)));
    EXPECT_EQ(stepper->getValue(), 6);
    Node* added = scene->getChildByName("star6");
    ASSERT_NE(added, nullptr);

    // A touch on the hue ring, straight left of its centre: red at the string's saturation.
    const Color3B before = kiteString->getColor();
    tapAt(picker->convertToWorldSpace(Vec2(-80, 0)));
    EXPECT_NE(kiteString->getColor(), before);
    EXPECT_EQ(kiteString->getColor(), picker->getColor());

    tapAt(Vec2(pauseBox.getMidX(), pauseBox.getMidY()));
    const float startX = added->getPositionX();
    stepFrames(10);
    EXPECT_NE(added->getPositionX(), startX);
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// The kite leaves a trail, and the clouds' layer follows its height at three tenths of it.
TEST_F(DemoGameTest, TheKiteLeavesATrailAndTheCloudsFollowItsHeight)
{
    stepFrames(30);
    MotionStreak* trail = nullptr;
    ParallaxNode* sky = nullptr;
    for (Node* child : director->getRunningScene()->getChildren())
    {
        trail = trail ? trail : dynamic_cast<MotionStreak*>(child);
        sky = sky ? sky : dynamic_cast<ParallaxNode*>(child);
    }
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(sky, nullptr);
    EXPECT_GT(trail->getPointCount(), 2u);
    EXPECT_EQ(trail->getPosition(), kite()->getPosition());
    const float height = kite()->getPositionY() - director->getWinSize().height / 2;
    ASSERT_EQ(sky->getChildrenCount(), 1);
    EXPECT_NEAR(sky->getPositionY() + sky->getChildren().at(0)->getPositionY(), 0.3f * height,
                1.0f);
}

// The clouds come from the scene file: three sprites whose attribute components give the speed
// they drift at, right to left.
TEST_F(DemoGameTest, TheSceneFileCloudsDrift)
{
    std::vector<Sprite*> clouds;
    std::vector<float> startX;
    for (const char* name : {"//cloud1", "//cloud2", "//cloud3"})
    {
        Node* cloud = nullptr;
        director->getRunningScene()->enumerateChildren(name, [&cloud](Node* found) {
            cloud = found;
            return true;
        });
        ASSERT_NE(dynamic_cast<Sprite*>(cloud), nullptr) << name;
        ASSERT_NE(cloud->getComponent("drift"), nullptr) << name;
        clouds.push_back(static_cast<Sprite*>(cloud));
        startX.push_back(cloud->getPositionX());
    }
    stepFrames(10);
    for (size_t i = 0; i < clouds.size(); ++i)
        EXPECT_LT(clouds[i]->getPositionX(), startX[i]) << i;
    // The faster clouds come later in the file.
    EXPECT_LT(startX[0] - clouds[0]->getPositionX(), startX[2] - clouds[2]->getPositionX());
}

// The sky is a gradient layer, the string's reel a draw node, and the trail toggle of a menu in
// the top left corner hides the kite's trail until it is tapped again.
TEST_F(DemoGameTest, TheTrailToggleHidesTheTrailAndShowsItAgain)
{
    Scene* scene = director->getRunningScene();
    EXPECT_NE(dynamic_cast<LayerGradient*>(scene->getChildByName("skyGradient")), nullptr);
    EXPECT_NE(dynamic_cast<DrawNode*>(scene->getChildByName("reel")), nullptr);
    Node* toggle = nullptr;
    scene->enumerateChildren("//trailToggle", [&toggle](Node* found) {
        toggle = found;
        return true;
    });
    ASSERT_NE(dynamic_cast<MenuItemToggle*>(toggle), nullptr);
    MotionStreak* trail = nullptr;
    for (Node* child : scene->getChildren())
        if (auto* streak = dynamic_cast<MotionStreak*>(child))
            trail = streak;
    ASSERT_NE(trail, nullptr);
    const Vec2 onToggle =
        director->convertToUI(toggle->getParent()->convertToWorldSpace(toggle->getPosition()));
    const auto tapToggle = [&] {
        touch(Phase::Began, 1, onToggle.x, onToggle.y);
        touch(Phase::Ended, 1, onToggle.x, onToggle.y);
    };

    tapToggle();
    EXPECT_EQ(dynamic_cast<MenuItemToggle*>(toggle)->getSelectedIndex(), 1u);
    EXPECT_FALSE(trail->isVisible());
    tapToggle();
    EXPECT_TRUE(trail->isVisible());
}

TEST_F(DemoGameTest, ATouchSteersTheKiteToIt)
{
    const float x = 100, y = 80;
    touch(Phase::Began, 1, x, y);
    touch(Phase::Ended, 1, x, y);
    const Vec2 target = director->convertToGL(Vec2(x, y));
    stepFrames(180);
    EXPECT_LT(kite()->getPosition().distance(target), 2.0f)
        << kite()->getPosition().x << ", " << kite()->getPosition().y;
}

// Held arrow keys move the kite's target 240 points a second, as a window's keys would: the kite
// keeps its height, stops at the view's edge, and comes back 40 points for a sixth of a second of
// the left arrow.
TEST_F(DemoGameTest, TheArrowKeysSteerTheKite)
{
    LogCapture log;
    stepFrames(60); // the page turns over and the game's update runs
    GLView* view = director->getOpenGLView();
    auto hold = [&](EventKeyboard::KeyCode key, int frames) {
        view->handleKey(key, true);
        stepFrames(frames);
        view->handleKey(key, false);
        stepFrames(180);
    };
    const float height = kite()->getPositionY();
    const float right = director->getWinSize().width;

    hold(EventKeyboard::KeyCode::KEY_RIGHT_ARROW, 120);
    EXPECT_LT(kite()->getPosition().distance(Vec2(right, height)), 1.0f)
        << kite()->getPosition().x << ", " << kite()->getPosition().y;
    hold(EventKeyboard::KeyCode::KEY_LEFT_ARROW, 10);
    EXPECT_LT(kite()->getPosition().distance(Vec2(right - 40, height)), 1.0f)
        << kite()->getPosition().x << ", " << kite()->getPosition().y;
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// Music loops from the start (the null output plays it all the same), and the kite catching a star
// sounds the chirp, which the engine plays.
TEST_F(DemoGameTest, MusicPlaysAndACatchChirps)
{
    LogCapture log;
    std::vector<KiteAudio::SimpleAudioEngine::Call> effects;
    KiteAudio::SimpleAudioEngine::setCallObserver(
        [&effects](const KiteAudio::SimpleAudioEngine::Call& call) {
            if (call.operation == "playEffect")
                effects.push_back(call);
        });
    stepFrames(2);
    EXPECT_TRUE(KiteAudio::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());

    // The kite catches stars on its own flight too: each catch chirps once. A star that is not
    // bursting from such a catch is moved onto the kite.
    stepFrames(30);
    Node* star = nullptr;
    for (int i = 1;
         Node* candidate = director->getRunningScene()->getChildByName("star" + std::to_string(i));
         ++i)
        star = star == nullptr && candidate->getOpacity() == 255 ? candidate : star;
    auto* score = dynamic_cast<Label*>(director->getRunningScene()->getChildByName("score"));
    ASSERT_NE(star, nullptr);
    ASSERT_NE(score, nullptr);
    const size_t caughtBefore = effects.size();
    EXPECT_EQ(score->getString(), "SCORE: " + std::to_string(caughtBefore));
    star->setPosition(kite()->getPosition());
    stepFrames(1);
    ASSERT_GT(effects.size(), caughtBefore);
    EXPECT_EQ(score->getString(), "SCORE: " + std::to_string(effects.size()));
    for (const KiteAudio::SimpleAudioEngine::Call& effect : effects)
    {
        EXPECT_EQ(effect.arguments, "res/catch.wav, false, 1, 0, 1");
        for (unsigned int refused : {0x0FEEDBABu, 0x0FEEDFACu})
            EXPECT_NE(effect.result, std::to_string(refused));
    }
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// The demo's mix as OpenAL Soft's wave writer records it (the AudioWave* test entry): the tune
// sounds from the start, under the title, and the chirp of the first catch rises above it.
class AudioWaveDemo : public DemoGameTest
{
protected:
    AudioWaveDemo() { skipsTitle = false; }

    void SetUp() override
    {
        const char* file = getenv("KITE_AUDIO_WAVE_FILE");
        ASSERT_NE(file, nullptr) << "run through ctest: the wave writer is configured there";
        waveFile = file;
        KiteAudio::SimpleAudioEngine::end();
        // The device opens, and the recording starts, with the script's first sound call.
        KiteAudio::SimpleAudioEngine::setCallObserver(
            [this](const KiteAudio::SimpleAudioEngine::Call& call) {
                started = true;
                if (call.operation == "playEffect")
                    effectTimes.push_back(secondsRecorded());
                if (call.operation == "playBackgroundMusic")
                    musicStart = secondsRecorded();
            });
        DemoGameTest::SetUp();
    }

    // Where the recording has got to: the device's clock, which it follows frame for frame.
    double secondsRecorded() const { return test::mixed(test::simpleEngineDevice()); }

    // Steps frames, at most a few milliseconds apart, until `done` holds.
    template <class Condition>
    void playUntil(Condition done)
    {
        for (int frame = 0; frame < 1000 && !done(); ++frame)
        {
            stepFrames(1);
            test::sleepFor(0.004);
        }
    }

    std::string waveFile;
    bool started = false;
    std::vector<double> effectTimes;
    // When the game's tune started, on the recording's clock: the game loads its chirp first,
    // which takes longer in a slower (sanitized) build.
    double musicStart = 0;
};

TEST_F(AudioWaveDemo, MusicSoundsFromTheStartAndTheChirpOfACatchRisesAboveIt)
{
    ASSERT_TRUE(started);
    // The title shows for a second and a half of frames: the first 0.3 s of the tune are music only.
    playUntil([this] { return secondsRecorded() >= musicStart + 0.3; });
    ASSERT_TRUE(effectTimes.empty());
    // In the small test view the kite catches stars as soon as the game runs.
    ASSERT_TRUE(playPastTitle(200));
    playUntil([this] { return !effectTimes.empty(); });
    ASSERT_FALSE(effectTimes.empty());
    const double caughtAt = effectTimes.front();
    playUntil([&] { return secondsRecorded() >= caughtAt + 0.2; });
    KiteAudio::SimpleAudioEngine::end();

    // The tune alone: from its start to well before the catch. The chirp: the loudest stretch
    // around the catch.
    const double music =
        test::waveRms(waveFile, musicStart + 0.1, std::max(musicStart + 0.28, caughtAt - 0.3));
    const double withChirp = test::loudestRms(waveFile, caughtAt - 0.25, caughtAt + 0.2, 0.12);
    EXPECT_GT(music, 0.01) << "the music is silent";
    EXPECT_GT(withChirp, 1.5 * music) << "the chirp does not rise above the music";
}

TEST_F(DemoGameTest, TouchingAStarCatchesIt)
{
    Node* star = director->getRunningScene()->getChildByName("star3");
    auto* score = dynamic_cast<Label*>(director->getRunningScene()->getChildByName("score"));
    ASSERT_NE(star, nullptr);
    ASSERT_NE(score, nullptr);
    const std::string before = score->getString();
    Camera* world = director->getRunningScene()->getDefaultCamera();
    const Vec3 home = world->getPosition3D();
    const Vec2 onStar = director->convertToUI(star->getPosition());
    touch(Phase::Began, 1, onStar.x, onStar.y);
    touch(Phase::Ended, 1, onStar.x, onStar.y);
    EXPECT_NE(score->getString(), before);
    // The score pops, then settles back.
    EXPECT_GT(score->getScale(), 1.0f);
    // A caught star bursts, then starts again beyond the right edge, whole and opaque. The world
    // shakes meanwhile under the labels, which a camera of their own draws, then comes home; the
    // clouds ripple from the catch through a grid.
    EXPECT_EQ(score->getCameraMask(), 2);
    NodeGrid* clouds = nullptr;
    director->getRunningScene()->enumerateChildren("//clouds", [&clouds](Node* found) {
        clouds = dynamic_cast<NodeGrid*>(found);
        return true;
    });
    ASSERT_NE(clouds, nullptr);
    LogCapture log;
    stepFrames(3);
    EXPECT_NE(world->getPosition3D(), home);
    stepFrames(12);
    auto* ripple = dynamic_cast<Grid3D*>(clouds->getGrid());
    ASSERT_NE(ripple, nullptr);
    EXPECT_TRUE(ripple->isActive());
    stepFrames(15);
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
    EXPECT_GT(star->getPosition().x, director->getWinSize().width);
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_FLOAT_EQ(score->getScale(), 1.0f);
    EXPECT_EQ(world->getPosition3D(), home);
}

// A caught star leaves a short sparkle of ribbon trails, a 3D effect that goes once spent.
TEST_F(DemoGameTest, ACaughtStarSparklesWithRibbonTrails)
{
    LogCapture log;
    Node* star = director->getRunningScene()->getChildByName("star3");
    ASSERT_NE(star, nullptr);
    const Vec2 onStar = director->convertToUI(star->getPosition());
    touch(Phase::Began, 1, onStar.x, onStar.y);
    touch(Phase::Ended, 1, onStar.x, onStar.y);
    stepFrames(10);
    run("sparkle = kt.Director:getInstance():getRunningScene():getChildByName('sparkle')");
    EXPECT_EQ(
        eval("return tolua.type(sparkle) .. ' ' .. tostring(sparkle:getAliveParticleCount() > 0)"),
        "kt.PUParticleSystem3D true");
    run("sparkle = nil");
    // The kite may catch stars of its own meanwhile, each with a sparkle: this one is watched.
    Node* sparkle = director->getRunningScene()->getChildByName("sparkle");
    ASSERT_NE(sparkle, nullptr);
    sparkle->retain();
    stepFrames(60);
    EXPECT_EQ(sparkle->getParent(), nullptr) << "spent, it goes";
    sparkle->release();
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// A caught star drops a seed, which falls, bounces on the grass and plants a flower where it first
// touches it, then goes.
TEST_F(DemoGameTest, ACaughtStarDropsASeedThatPlantsAFlowerWhereItLands)
{
    Scene* scene = director->getRunningScene();
    ASSERT_NE(scene->getPhysicsWorld(), nullptr);
    Node* star = scene->getChildByName("star3");
    ASSERT_NE(star, nullptr);
    const Vec2 onStar = director->convertToUI(star->getPosition());
    touch(Phase::Began, 1, onStar.x, onStar.y);
    touch(Phase::Ended, 1, onStar.x, onStar.y);
    // The kite may have caught stars of its own: the newest seed is this catch's.
    Node* seed = nullptr;
    for (Node* child : scene->getChildren())
        if (child->getName() == "seed")
            seed = child;
    ASSERT_NE(seed, nullptr);
    ASSERT_NE(seed->getPhysicsBody(), nullptr);
    seed->retain();
    const float dropped = seed->getPositionY();
    stepFrames(10);
    EXPECT_LT(seed->getPositionY(), dropped) << "the seed falls";
    float lastX = seed->getPhysicsBody()->getPosition().x;
    for (int frame = 0; frame < 170 && seed->getParent() != nullptr; ++frame)
    {
        lastX = seed->getPhysicsBody()->getPosition().x;
        stepFrames(1);
    }
    EXPECT_EQ(seed->getParent(), nullptr) << "the seed is gone within 3 s";
    seed->release();
    auto* ground = dynamic_cast<TMXTiledMap*>(scene->getChildByName("ground"));
    ASSERT_NE(ground, nullptr);
    const Vec2 flower(std::floor(lastX / (ground->getTileSize().width * ground->getScale())), 0);
    EXPECT_EQ(ground->getLayer("ground")->getTileGIDAt(flower), 3u);
}

// The sparks of a catch take themselves away once they are gone; each catch's burst carries a tag
// of 1000 plus the score it brought.
TEST_F(DemoGameAfterAnEarlierGameTest, ACaughtStarBurstsIntoSparksThatClearAway)
{
    LogCapture log;
    catchStar("star2");
    const int score = std::stoi(shown("score").substr(std::string("SCORE: ").size()));
    Node* burst = director->getRunningScene()->getChildByTag(1000 + score);
    ASSERT_NE(dynamic_cast<ParticleSystemQuad*>(burst), nullptr);
    EXPECT_GT(static_cast<ParticleSystemQuad*>(burst)->getParticleCount(), 0);
    stepFrames(180);
    EXPECT_EQ(director->getRunningScene()->getChildByTag(1000 + score), nullptr);
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

TEST_F(DemoGameAfterAnEarlierGameTest, ShowsTheBestScoreAndKeepsABetterOne)
{
    EXPECT_EQ(shown("best"), "BEST 1");
    catchStar("star3");
    // The kite may catch more stars on its way: the best follows the score once it is beaten.
    const int score = std::stoi(shown("score").substr(std::string("SCORE: ").size()));
    ASSERT_GE(score, 1);
    const int best = std::max(score, 1);
    EXPECT_EQ(shown("best"), "BEST " + std::to_string(best));
    // What the next game reads.
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("best"), best);
}

// A best score edited by hand in the settings file no longer matches its tag: the game ignores it.
class DemoGameAfterAnEditedBestTest : public DemoGameAfterAnEarlierGameTest
{
protected:
    DemoGameAfterAnEditedBestTest()
    {
        UserDefault::getInstance()->setIntegerForKey("best", 50);
        UserDefault::destroyInstance();
    }
};

TEST_F(DemoGameAfterAnEditedBestTest, IgnoresABestScoreWhoseTagDoesNotMatch)
{
    EXPECT_EQ(shown("best"), "BEST 0");
}

// The kite's hue turns with the score, and its string runs from the kite to the bottom edge.
TEST_F(DemoGameAfterAnEarlierGameTest, TheKiteTurnsItsHueWithTheScoreAndFliesOnAString)
{
    auto* filtered = dynamic_cast<extension::FilteredSpriteWithOne*>(kite());
    ASSERT_NE(filtered, nullptr);
    auto* hue = dynamic_cast<extension::HueFilter*>(filtered->getFilter());
    ASSERT_NE(hue, nullptr);
    EXPECT_EQ(hue->getParameter(), 0);
    EXPECT_EQ(filtered->getGLProgramState(), hue->getGLProgramState());
    catchStar("star3");
    EXPECT_NE(hue->getParameter(), 0);

    auto* string = dynamic_cast<extension::NVGDrawNode*>(
        director->getRunningScene()->getChildByName("kiteString"));
    ASSERT_NE(string, nullptr);
    stepFrames(1);
    ASSERT_EQ(string->getPoints().size(), 4u);
    EXPECT_EQ(string->getPoints().front(), kite()->getPosition());
    EXPECT_EQ(string->getPoints().back().y, 0);
}

TEST_F(DemoGameTest, TheStarIsDrawnFromItsDXT5TextureAsThePngShowsIt)
{
    auto* star = dynamic_cast<Sprite*>(director->getRunningScene()->getChildByName("star1"));
    ASSERT_NE(star, nullptr);
    Texture2D* texture = star->getTexture();
    // Mesa takes S3TC, so the blocks go to the GPU as they are.
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::S3TC_DXT5);
    const Bytes drawn = drawnTexturePixels(director->getRenderer(), texture);

    Image sheet;
    ASSERT_TRUE(sheet.initWithImageFile(std::string(KITE_DEMO_GAME) + "res/sheet.png"));
    ASSERT_TRUE(sheet.hasPremultipliedAlpha());
    const int tile = 64;
    const int starLeft = 68;
    ASSERT_EQ(drawn.size(), size_t(tile * tile * 4));
    for (int y = 0; y < tile; ++y)
    {
        for (int x = 0; x < tile; ++x)
        {
            const unsigned char* png =
                sheet.getData() + (size_t(y) * size_t(sheet.getWidth()) + size_t(starLeft + x)) * 4;
            const unsigned char* dds = &drawn[(size_t(y) * tile + size_t(x)) * 4];
            // The PNG's colours are premultiplied; the DDS holds straight alpha.
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(dds[c] * dds[3] / 255, png[c], 16) << x << ", " << y;
            ASSERT_NEAR(dds[3], png[3], 16) << x << ", " << y;
        }
    }
}

// The DDS holds straight alpha, so a scaled or moving star mixes each edge texel with its clear
// neighbours as they are: a clear texel beside the star carries the colour of the edge next to it,
// within what the blocks can hold, never black, which would show as a dark rim over the sky.
TEST_F(DemoGameTest, TheStarsClearTexelsBesideItsEdgeCarryTheEdgesColour)
{
    auto* star = dynamic_cast<Sprite*>(director->getRunningScene()->getChildByName("star1"));
    ASSERT_NE(star, nullptr);
    const Bytes drawn = drawnTexturePixels(director->getRenderer(), star->getTexture());
    const int tile = 64;
    ASSERT_EQ(drawn.size(), size_t(tile * tile * 4));
    const auto texel = [&](int x, int y) { return &drawn[(size_t(y) * tile + size_t(x)) * 4]; };
    int checked = 0;
    for (int y = 1; y + 1 < tile; ++y)
        for (int x = 1; x + 1 < tile; ++x)
        {
            if (texel(x, y)[3] != 0)
                continue;
            for (int c = 0; c < 3; ++c)
            {
                int darkest = 256;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (texel(x + dx, y + dy)[3] > 0)
                            darkest = std::min(darkest, int(texel(x + dx, y + dy)[c]));
                if (darkest == 256)
                    break;
                ++checked;
                ASSERT_GE(texel(x, y)[c] + 16, darkest) << x << ", " << y << " channel " << c;
            }
        }
    EXPECT_GT(checked, 0) << "the star has clear texels beside its edge";
}

// The game's console command "wind N", sent over TCP, holds the wind gauge at N percent.
TEST_F(DemoGameTest, TheConsoleCommandWindHoldsTheGauge)
{
    ProgressTimer* gauge = windGauge();
    ASSERT_NE(gauge, nullptr);
    ConsoleClient client(director->getConsole()->getListeningPort());
    ASSERT_TRUE(client.connected());
    ASSERT_EQ(client.readPrompts(1), "> ");

    const std::pair<const char*, const char*> cases[] = {
        {"wind 30\n", "wind: 30%\n"},
        {"wind 130\n", "wind: give a number from 0 to 100\n"},
        {"wind calm\n", "wind: give a number from 0 to 100\n"},
    };
    for (const auto& [line, reply] : cases)
    {
        client.write(line);
        // The prompt comes at once, the game's reply once a frame has run the command.
        const std::string text = client.readUntil(
            [](const std::string& got) { return got.find('\n') != std::string::npos; },
            [this]() { stepFrames(1); });
        EXPECT_EQ(text, std::string("> ") + reply) << line;
    }
    stepFrames(30);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 30.0f);
}

// With a "liveUrl" in the game data, the server's "wind N" holds the gauge and each catch reaches
// the server as a text message.
class DemoLiveTest : public DemoGameAfterAnEarlierGameTest
{
protected:
    DemoLiveTest()
    {
        useGameDataWith("demo-live",
                        "\"liveUrl\": \"" + server.webSocketUrl("/ws?text=wind%2042") + "\"");
        eventsBefore = server.webSocketEvents().size();
    }

    LocalServer& server = LocalServer::shared();
    size_t eventsBefore = 0;
};

TEST_F(DemoLiveTest, TheServerHoldsTheWindAndHearsEachCatch)
{
    ProgressTimer* gauge = windGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(stepFramesUntil([&] { return std::abs(gauge->getPercentage() - 42.0f) < 0.01f; }));
    catchStar("star3");
    // "star 1" or more: a star may have met the kite meanwhile.
    EXPECT_TRUE(stepFramesUntil([&] {
        const auto events = server.webSocketEvents();
        for (size_t i = eventsBefore; i < events.size(); ++i)
            if (events[i][0] == "FRAME" && events[i][1] == "1")
                return true;
        return false;
    }));
}

// The game's store sells a golden kite. The local store's receipts live in the test's writable
// folder, which outlives the game's restarts below as a player's folder outlives its runs.
class DemoGoldenKiteTest : public DemoGameTest
{
protected:
    DemoGoldenKiteTest() { skipsTitle = false; }

    // The game's next start: all the program had goes, the store with it; the game's folder and
    // the writable folder stay.
    void restartGame()
    {
        TearDown();
        // The program's end took the file utilities, and the test's folders with them.
        FileUtils::getInstance()->setWritablePath(settings.folder.path());
        FileUtils::getInstance()->setCachesPath(settings.folder.path());
        UserDefault::resetXMLFilePathForTesting();
        SetUp();
    }

    Node* goldOffer() { return director->getRunningScene()->getChildByName("buyGoldenKite"); }

    void press(Node* node)
    {
        const Vec2 centre = director->convertToUI(node->convertToWorldSpace(
            Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2)));
        touch(Phase::Began, 1, centre.x, centre.y);
        touch(Phase::Ended, 1, centre.x, centre.y);
    }

    // Of the sample points inside the kite's red quarters that are on the screen, the share that
    // shows the gilded kite's gold. Nothing else makes them so: turning the kite's hue keeps their
    // lightness, far below gold's, and sparks over them add up to a paler yellow. In the small
    // test view the title, the score and the sparks of catches cover many points at any time.
    double goldShareOfKite()
    {
        // Inside a red quarter in every frame of the flap, away from the spars; in the frame's
        // pixels, y downward.
        const Vec2 redQuarters[] = {{24, 18}, {26, 20}, {28, 14}, {38, 40}, {40, 36}, {36, 46}};
        const Size frame = view->getFrameSize();
        const Camera* camera = director->getRunningScene()->getDefaultCamera();
        int shown = 0;
        int gold = 0;
        for (const Vec2& point : redQuarters)
        {
            const Vec2 world = kite()->convertToWorldSpace(
                Vec2(point.x, kite()->getContentSize().height - point.y));
            const Vec2 window = camera->project(Vec3(world.x, world.y, 0));
            const int x = static_cast<int>(window.x);
            const int y = static_cast<int>(frame.height - window.y);
            if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
                continue;
            const std::uint32_t rgba = readPixelRGBA(x, y);
            const int r = rgba >> 24, g = (rgba >> 16) & 0xff, b = (rgba >> 8) & 0xff;
            ++shown;
            if (r >= 240 && g >= 180 && g <= 215 && b <= 60)
                ++gold;
        }
        return shown ? double(gold) / shown : 0;
    }

    // The share over several frames of the game, whatever flies past the kite meanwhile.
    double goldShareOverFrames()
    {
        double sum = 0;
        const int frames = 30;
        for (int i = 0; i < frames; ++i)
        {
            hideParticleEffects();
            stepFrames(1);
            sum += goldShareOfKite();
        }
        return sum / frames;
    }

    // The fireflies and the sparkles of catches fill much of the small test view: hidden, they
    // leave the kite's own pixels to be read.
    void hideParticleEffects()
    {
        for (Node* child : director->getRunningScene()->getChildren())
        {
            if (dynamic_cast<PUParticleSystem3D*>(child) != nullptr)
                child->setVisible(false);
        }
    }

    StoreRecords::Receipts receipts()
    {
        StoreRecords::Receipts read;
        EXPECT_TRUE(StoreRecords::readReceipts(FileUtils::getInstance()->getStringFromFile(
                                                   settings.folder.path() + "store-receipts.json"),
                                               &read));
        return read;
    }
};

TEST_F(DemoGoldenKiteTest, TheTitleSellsAGoldenKiteThatTheNextStartRestores)
{
    LogCapture log;
    // Offered on the title once the store has it; the kite is not gold without it.
    stepFrames(2);
    ASSERT_NE(goldOffer(), nullptr);
    EXPECT_TRUE(goldOffer()->isVisible());
    EXPECT_EQ(dynamic_cast<ui::Button*>(goldOffer())->getTitleText(), "GOLD KITE 0.99");
    ASSERT_TRUE(playPastTitle(200));
    const double plain = goldShareOverFrames();
    EXPECT_EQ(plain, 0);

    // Bought on the title: the kite is gold in the game, and the game finished the transaction.
    restartGame();
    stepFrames(2);
    press(goldOffer());
    stepFrames(3);
    EXPECT_FALSE(goldOffer()->isVisible()) << "nothing more to sell";
    const StoreRecords::Receipts bought = receipts();
    EXPECT_TRUE(bought.unfinished.empty());
    ASSERT_EQ(bought.purchases.size(), 1u);
    EXPECT_EQ(bought.purchases[0].productIdentifier, "golden-kite");
    ASSERT_TRUE(playPastTitle(200));
    EXPECT_GT(goldShareOverFrames(), 0.2);

    // The next start restores it: gold again, offered no more, the restore finished too.
    restartGame();
    stepFrames(3);
    EXPECT_FALSE(goldOffer()->isVisible());
    ASSERT_TRUE(playPastTitle(200));
    EXPECT_GT(goldShareOverFrames(), 0.2);
    EXPECT_TRUE(receipts().unfinished.empty());
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
}

// A copy of the game whose built-in manifest names the local server, which serves a version whose
// star is blue: the first run installs it while it plays, the next start draws blue stars.
class DemoHotUpdateTest : public DemoGameTest
{
protected:
    DemoHotUpdateTest()
    {
        namespace fs = std::filesystem;
        const std::string source = KITE_SOURCE_DIR;
        const std::string served = temporaryPath("demo-hot-update-served") + "/";
        const std::string shipped = temporaryPath("demo-hot-update-shipped") + "/";
        gameDataFolder = temporaryPath("demo-hot-update-game") + "/";
        for (const std::string& folder : {served, shipped, gameDataFolder})
            fs::remove_all(folder);
        fs::create_directories(shipped + "res");
        server.start("", served);
        fs::copy_file(std::string(KITE_DEMO_GAME) + "res/star.dds", shipped + "res/star.dds");
        const std::string blue =
            "python3 -c \"import sys; sys.path.insert(0, '" + source
            + "/tools/demo-assets'); import make_demo_assets; make_demo_assets.write_blue_star('"
            + served + "v1.1/res/star.dds')\"";
        fs::create_directories(served + "v1.1/res");
        EXPECT_EQ(std::system(blue.c_str()), 0);
        const std::string tool = "python3 '" + source + "/tools/make-manifest/make_manifest.py' ";
        const std::string remoteManifest = server.url("/files/v1.1/project.manifest");
        EXPECT_EQ(std::system((tool + "'" + served + "v1.1' --version 1.1 --package-url "
                               + server.url("/files/v1.1/") + " --manifest-url " + remoteManifest)
                                  .c_str()),
                  0);
        EXPECT_EQ(std::system((tool + "'" + shipped + "' --version 1.0 --package-url "
                               + server.url("/files/v1.0/") + " --manifest-url " + remoteManifest
                               + " --out '" + gameDataFolder + "'")
                                  .c_str()),
                  0);
    }

    std::string updateEvents() { return eval("return table.concat(hotUpdate.events, ' ')"); }

    // The screenshot's pixels of the golden star and of the blue one, with a star drawn alone
    // across the window.
    std::pair<int, int> goldenAndBluePixels()
    {
        for (Node* child : director->getRunningScene()->getChildren())
            child->setVisible(child->getName() == "star1"
                              || dynamic_cast<Camera*>(child) != nullptr);
        Node* star = director->getRunningScene()->getChildByName("star1");
        if (star == nullptr)
            return {-1, -1};
        // Paused, so that the game neither moves the star nor lets the kite catch it.
        director->pause();
        const Size window = director->getWinSize();
        star->stopAllActions();
        star->setRotation(0);
        star->setPosition(window.width / 2, window.height / 2);
        star->setScale(window.height / star->getContentSize().height);
        const std::string shot = temporaryPath("demo-hot-update-shot.png");
        std::remove(shot.c_str());
        bool captured = false;
        utils::captureScreen([&](bool succeeded, const std::string&) { captured = succeeded; },
                             shot);
        stepFrames(2);
        director->resume();
        Image image;
        if (!captured || !image.initWithImageFile(shot))
            return {-1, -1};
        const int bytes = image.getBitPerPixel() / 8;
        std::pair<int, int> found{0, 0};
        for (int at = 0; at < image.getWidth() * image.getHeight(); ++at)
        {
            const unsigned char* pixel = image.getData() + size_t(at) * bytes;
            found.first += pixel[0] > 200 && pixel[1] > 150 && pixel[2] < 180;
            found.second += pixel[2] > 200 && pixel[0] < 80;
        }
        return found;
    }

    LocalServer server;
};

TEST_F(DemoHotUpdateTest, TheFirstRunInstallsTheServedVersionAndTheNextDrawsItsBlueStars)
{
    const std::pair<int, int> shipped = goldenAndBluePixels();
    EXPECT_GT(shipped.first, 100);
    EXPECT_EQ(shipped.second, 0);
    ASSERT_TRUE(stepFramesUntil([&] { return updateEvents().find('8') != std::string::npos; }))
        << updateEvents();
    EXPECT_EQ(updateEvents(), "3 8");
    const std::string storage = FileUtils::getInstance()->getWritablePath() + "demo-update/";
    EXPECT_EQ(bytesOf(storage + "res/star.dds"),
              bytesOf(temporaryPath("demo-hot-update-served") + "/v1.1/res/star.dds"));
    EXPECT_FALSE(std::filesystem::exists(storage.substr(0, storage.size() - 1) + ".staging"));
    stepFrames(1);

    // The next start, with the same settings folder.
    DemoGameTest::TearDown();
    FileUtils::getInstance()->setWritablePath(settings.folder.path());
    ASSERT_NO_FATAL_FAILURE(DemoGameTest::SetUp());
    // The installed version is the server's: the check finds nothing new.
    ASSERT_TRUE(stepFramesUntil([&] { return !updateEvents().empty(); })) << updateEvents();
    EXPECT_EQ(updateEvents(), "4");
    const std::pair<int, int> updated = goldenAndBluePixels();
    EXPECT_EQ(updated.first, 0);
    EXPECT_GT(updated.second, 100);
}

} // namespace
} // namespace kite::test
