// Runs the built kite-player on the fixture game folders and checks its exit status, its log
// and its screenshot.
#include "kite/platform/Image.h"
#include "kite/platform/UserDefaultStore.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/frame/ConsoleClient.h"
#include "tests/network/NetworkTestFiles.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/LocalServer.h"
#include "tests/support/NotFiles.h"
#include "tests/support/RawWebSocketServer.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string kGames = KITE_APP_GAMES;

using kite::test::kAddressSanitized;
using kite::test::kThreadSanitized;

// A screenshot's pixel as 0xRRGGBB; rows from the top.
std::uint32_t rgbAt(const kite::Image& image, int x, int y)
{
    const int bytes = image.getBitPerPixel() / 8;
    const unsigned char* pixel = image.getData() + (y * image.getWidth() + x) * bytes;
    return std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[2];
}

struct PlayerRun
{
    int status = -1;
    std::string output;

    bool said(const std::string& text) const { return output.find(text) != std::string::npos; }

    int count(const std::string& text) const
    {
        int found = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
            ++found;
        return found;
    }
};

class PlayerTest : public testing::Test
{
protected:
    // Runs the player with the arguments; stdout and stderr both land in the output. The
    // writable folder (for the vendor identifier) is a temporary one; extraEnvironment entries
    // ("NAME=value", or "NAME=" to remove NAME) adjust the environment.
    // `launcher` (a full path and its arguments), when given, runs the player.
    PlayerRun play(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& extraEnvironment = {},
                   const std::vector<std::string>& launcher = {})
    {
        const pid_t pid = start(arguments, extraEnvironment, launcher);
        PlayerRun run;
        if (pid <= 0)
            return run;
        int waitStatus = 0;
        waitpid(pid, &waitStatus, 0);
        run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
        run.output = output();
        return run;
    }

    // Runs a player that ends itself on an event from outside its frames (a sound ending, a
    // download); one that has not ended within the outside-event limit fails the test.
    PlayerRun playUntilItEnds(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& extraEnvironment = {})
    {
        const pid_t pid = start(arguments, extraEnvironment);
        PlayerRun run;
        if (pid <= 0)
            return run;
        run.status = waitForExit(pid);
        run.output = output();
        return run;
    }

    // Whether the run opens a window or tries to: asked for one, or left to choose with a display
    // named (a display that does not answer still has the window system's libraries loaded).
    static bool mayOpenAWindow(const std::vector<std::string>& arguments,
                               const std::vector<std::string>& extraEnvironment)
    {
        const auto given = [&](const char* option) {
            return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
        };
        if (given("--window"))
            return true;
        const bool displayNamed =
            std::any_of(extraEnvironment.begin(), extraEnvironment.end(), [](const std::string& e) {
                return e.rfind("DISPLAY=", 0) == 0 && e.size() > std::string("DISPLAY=").size();
            });
        return !given("--headless") && displayNamed;
    }

    // Starts the player and returns its pid (0 when it cannot start); its log goes to output().
    pid_t start(const std::vector<std::string>& arguments,
                const std::vector<std::string>& extraEnvironment = {},
                const std::vector<std::string>& launcher = {})
    {
        std::vector<std::string> extra = extraEnvironment;
        // A window's GL driver (Mesa's, through GLX) and SDL's desktop bus connection keep memory
        // for the process, and both are unloaded before the leak check at exit: their reports carry
        // no module name that a suppression could match. Under the address sanitizer a window run
        // is not leak-checked; the headless runs, which cover the engine's own code, are.
        if (kAddressSanitized && mayOpenAWindow(arguments, extraEnvironment))
            extra.push_back("LSAN_OPTIONS=detect_leaks=0");
        return spawn(arguments, extra, launcher);
    }

    // `output` names the log file (outputPath() when empty); an XDG_DATA_HOME entry of
    // `extraEnvironment` replaces the run's own writable folder.
    pid_t spawn(const std::vector<std::string>& arguments,
                const std::vector<std::string>& extraEnvironment,
                const std::vector<std::string>& launcher, const std::string& output = "")
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
        {
            const std::string text = *entry;
            if (text.rfind("XDG_DATA_HOME=", 0) != 0 && !overridden(text, extraEnvironment))
                environment.push_back(text);
        }
        if (!overridden("XDG_DATA_HOME=", extraEnvironment))
            environment.push_back("XDG_DATA_HOME=" + tmp.path() + "data");
        for (const std::string& entry : extraEnvironment)
        {
            if (entry.back() != '=')
                environment.push_back(entry);
        }

        std::vector<std::string> command = launcher;
        command.push_back(KITE_PLAYER);
        command.insert(command.end(), arguments.begin(), arguments.end());

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = output.empty() ? outputPath() : output;
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, command[0].c_str(), &actions, nullptr,
                                        pointers(command).data(), pointers(environment).data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
        {
            ADD_FAILURE() << "cannot start " << command[0];
            return 0;
        }
        return pid;
    }

    std::string outputPath() const { return tmp.path() + "player-output.txt"; }

    // Whether the player logs `text` (within the outside-event limit).
    bool waitForOutput(const std::string& text) const
    {
        return kite::test::waitUntil([&] { return output().find(text) != std::string::npos; });
    }

    // A client of the started player's console once it listens and has sent its first prompt, or
    // null when it never says it listens.
    std::unique_ptr<kite::test::ConsoleClient> openConsole() const
    {
        const std::string listening = "Console: listening on  127.0.0.1 : ";
        if (!waitForOutput(listening))
            return nullptr;
        const std::string log = output();
        const int port = std::atoi(log.c_str() + log.find(listening) + listening.size());
        auto client = std::make_unique<kite::test::ConsoleClient>(port);
        EXPECT_TRUE(client->connected()) << port;
        EXPECT_EQ(client->readPrompts(1), "> ");
        // The console listens from before the game's first frame, and a touch reaches the game's
        // nodes only once their scene runs: the client waits until the scene graph has nodes. The
        // answer ends in a prompt of its own, after the one the console gives at once.
        EXPECT_TRUE(kite::test::waitUntil([&] {
            client->write("scenegraph\n");
            const std::string reply = client->readPrompts(2);
            const std::string total = "Total Nodes: ";
            const size_t at = reply.find(total);
            return at != std::string::npos && std::atoi(reply.c_str() + at + total.size()) > 0;
        })) << output();
        return client;
    }

    // The exit status of the started player once it ends, or -1 (after a failure naming what it
    // logged, and killing it) when it does not end within the outside-event limit.
    int waitForExit(pid_t pid) const
    {
        int waitStatus = 0;
        if (kite::test::waitUntil([&] { return waitpid(pid, &waitStatus, WNOHANG) == pid; }))
            return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128;
        ADD_FAILURE() << "the player did not end: " << output();
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }

    // What the player has logged so far.
    std::string output() const
    {
        std::ifstream in(outputPath());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static bool overridden(const std::string& entry,
                           const std::vector<std::string>& extraEnvironment)
    {
        for (const std::string& extra : extraEnvironment)
        {
            const std::string name = extra.substr(0, extra.find('=') + 1);
            if (entry.rfind(name, 0) == 0)
                return true;
        }
        return false;
    }

    static std::vector<char*> pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> result;
        for (std::string& text : texts)
            result.push_back(&text[0]);
        result.push_back(nullptr);
        return result;
    }

    kite::test::TempFolder tmp;
};

// Something that is no file, planted in every place a start reads (the settings, the store's
// receipts, the vendor identifier, the notifications) and in the files the game's entry points
// load (an image, a batch's image, particles, a sprite sheet, a tile map, fonts, a module), is
// refused with one line each, the reader's, naming the path (no caller up the chain says it
// again, and the settings written twice are not read again), read as nothing and left standing;
// the game starts and runs on.
TEST_F(PlayerTest, WhatIsNoFileInAFilesPlaceIsRefusedAndTheGameRunsOn)
{
    const std::map<std::string, std::string> places = {
        {"data/kite/game/user-defaults.xml", "UserDefault"},
        {"data/kite/game/store-receipts.json", "Store"},
        {"data/kite/game/vendor-identifier", "VendorIdentifier"},
        {"data/kite/game/local-notifications.plist", "LocalNotifications"},
        {"game/planted.png", "FileUtils"},
        {"game/batch.png", "FileUtils"},
        {"game/fire.plist", "FileUtils"},
        {"game/sheet.plist", "FileUtils"},
        {"game/map.tmx", "FileUtils"},
        {"game/font.fnt", "FileUtils"},
        {"game/font.ttf", "FileUtils"},
        {"game/planted_module.lua", "FileUtils"},
        {"game/model.k3b", "FileUtils"},
        {"game/model.obj", "FileUtils"},
        {"game/widget.png", "FileUtils"},
    };
    for (const kite::test::NotAFile& kind : kite::test::notFiles())
    {
        SCOPED_TRACE(kind.name);
        ASSERT_EQ(std::system(("rm -rf '" + tmp.path() + "game' '" + tmp.path() + "data'").c_str()),
                  0);
        kite::test::writeFile(tmp.path() + "game/out/main.lua", R"(
            local settings = kt.UserDefault:getInstance()
            release_print("best " .. settings:getIntegerForKey("best", 7))
            settings:setIntegerForKey("best", 8)
            settings:flush()
            settings:setIntegerForKey("best", 9)
            settings:flush()
            release_print("held " .. settings:getIntegerForKey("best", 7))
            release_print("sprite " .. tostring(kt.Sprite:create("planted.png")))
            release_print("batch " .. tostring(kt.SpriteBatchNode:create("batch.png")))
            release_print("particles " .. tostring(kt.ParticleSystemQuad:create("fire.plist")))
            kt.SpriteFrameCache:getInstance():addSpriteFrames("sheet.plist")
            release_print("map " .. tostring(kt.TMXTiledMap:create("map.tmx")))
            release_print("bitmap font " .. tostring(kt.Label:createWithBMFont("font.fnt", "a")))
            release_print("ttf " .. tostring(kt.Label:createWithTTF("a", "font.ttf", 12)))
            release_print("module " .. tostring(pcall(require, "planted_module")))
            release_print("model " .. tostring(kt.Sprite3D:create("model.k3b")))
            release_print("obj model " .. tostring(kt.Sprite3D:create("model.obj")))
            ktui.ImageView:create("widget.png")
            kt.Store:sharedStore()
            kt.Director:getInstance():runWithScene(kt.Scene:create())
            release_print("the game runs on")
        )");
        kite::test::makeFoldersBefore(tmp.path() + "data/kite/game/");
        std::map<std::string, mode_t> planted;
        for (const auto& [place, reader] : places)
        {
            kind.make(tmp.path() + place);
            struct stat status;
            ASSERT_EQ(lstat((tmp.path() + place).c_str(), &status), 0);
            planted[place] = status.st_mode;
        }

        const PlayerRun run = play({"--headless", "--frames", "3", tmp.path() + "game"});
        EXPECT_EQ(run.status, 0) << run.output;
        for (const char* result : {"best 7", "held 9", "sprite nil", "batch nil", "particles nil",
                                   "map nil", "bitmap font nil", "ttf nil", "module false",
                                   "model nil", "obj model nil", "the game runs on"})
            EXPECT_TRUE(run.said(std::string("[LUA-print] ") + result)) << result << "\n"
                                                                        << run.output;
        for (const auto& [place, reader] : places)
        {
            EXPECT_TRUE(run.said(std::string(reader) + ": " + tmp.path() + place
                                 + " refused: " + kind.refusal))
                << place << "\n"
                << run.output;
            // Callers name the file as the game gave it: its last part finds their lines too.
            EXPECT_EQ(run.count(place.substr(place.rfind('/') + 1)), 1) << place << "\n"
                                                                        << run.output;
            struct stat status;
            ASSERT_EQ(lstat((tmp.path() + place).c_str(), &status), 0) << place;
            EXPECT_EQ(status.st_mode, planted[place]) << place << " was replaced";
        }
    }
}

// A FIFO as the start script is refused at once with the reader's line alone: the launch fails
// without a second line saying the script was not found.
TEST_F(PlayerTest, AStartScriptThatIsNoFileFailsTheLaunchWithOneLine)
{
    kite::test::makeFoldersBefore(tmp.path() + "game/out/");
    const std::string script = tmp.path() + "game/out/main.lua";
    ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    const PlayerRun run = play({"--headless", "--frames", "3", tmp.path() + "game"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(run.said("FileUtils: " + script + " refused: a FIFO, not a regular file"))
        << run.output;
    EXPECT_EQ(run.count("main.lua"), 1) << run.output;
}

TEST_F(PlayerTest, RunsTheEncryptedStartScript)
{
    const PlayerRun run = play({"--headless", "--frames", "2", kGames + "/encrypted"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] kite-player-marker")) << run.output;
}

// The sample game through the player, with its music and sounds on the silent output.
TEST_F(PlayerTest, TheDemoGamePlaysWithItsSound)
{
    const PlayerRun run = play({"--headless", "--frames", "120", KITE_DEMO_GAME});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("Kite & Stars: fly through the stars")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;
}

// In real time, without a frame count: the game ends itself from the tone's finish callback.
TEST_F(PlayerTest, AToneByAudioIdEndsTheGameFromItsFinishCallback)
{
    const PlayerRun run =
        playUntilItEnds({"--headless", kGames + "/audio-engine"}, {"ALSOFT_DRIVERS=null"});
    EXPECT_EQ(run.status, 0) << run.output;
    // Initializing, or already playing when the decode finished before play2d handed back the id.
    EXPECT_TRUE(run.said("[LUA-print] state 0") || run.said("[LUA-print] state 1")) << run.output;
    const std::string finished = "[LUA-print] finished 0 tone.wav";
    const size_t first = run.output.find(finished);
    EXPECT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(finished, first + 1), std::string::npos) << run.output;
}

TEST_F(PlayerTest, TheExtraScriptModulesAreThereForTheStartScript)
{
    const PlayerRun run = play({"--headless", "--frames", "1", kGames + "/extra-modules"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] zip loader: function")) << run.output;
}

// Each line once: the file utilities, kt.utils, the built-in modules with no module path, and a
// texture atlas, which has no script class, as nil with one log line instead of a crash.
TEST_F(PlayerTest, AGameReachesFilesNativeModulesAndSurvivesAnUnregisteredPush)
{
    const PlayerRun run = play({"--headless", "--frames", "5", kGames + "/script-surface"});
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* line :
         {"[LUA-print] best 42 stars 3 name kite", "[LUA-print] text hello", "[LUA-print] leaves 2",
          "[LUA-print] [1,2]", "[LUA-print] 42", "[LUA-print] 258", "[LUA-print] atlas nil"})
    {
        const size_t first = run.output.find(line);
        EXPECT_NE(first, std::string::npos) << line << "\n" << run.output;
        EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << line;
    }
    const size_t push = run.output.find("[LUA ERROR] push");
    ASSERT_NE(push, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("kt.TextureAtlas", push), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[LUA ERROR]", push + 1), std::string::npos) << run.output;
    struct stat saved;
    EXPECT_EQ(stat((tmp.path() + "data/kite/script-surface/save.plist").c_str(), &saved), 0);
}

TEST_F(PlayerTest, AScriptActionSequenceCallsBackOnceWhereItsMoveEnds)
{
    const PlayerRun run = play({"--headless", "--frames", "60", kGames + "/callback-action"});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string line = "[LUA-print] moved to 120 100";
    const size_t first = run.output.find(line);
    EXPECT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;
}

TEST_F(PlayerTest, ASecondCameraDrawsItsSpriteAndTheLightsReachScripts)
{
    const std::string shot = tmp.path() + "cameras-lights.png";
    const PlayerRun run =
        play({"--headless", "--frames", "3", "--screenshot", shot, kGames + "/cameras-lights"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line :
         {"light type 0", "light type 1", "light type 2", "light type 3", "direction 0 -1 0",
          "default camera kt.Camera", "unprojected number number number"})
        EXPECT_TRUE(run.said(std::string("[LUA-print] ") + line)) << line << "\n" << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    // The sprite stands mid-window; the second camera looks a quarter of the width further right,
    // so it shows the sprite a quarter of the width in.
    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    ASSERT_EQ(image->getWidth(), 960);
    const int bytesPerPixel = image->getBitPerPixel() / 8;
    const auto pixel = [image, bytesPerPixel](int x, int y) {
        const unsigned char* rgb = image->getData() + (y * image->getWidth() + x) * bytesPerPixel;
        return std::vector<int>{rgb[0], rgb[1], rgb[2]};
    };
    EXPECT_EQ(pixel(240, 320), (std::vector<int>{255, 0, 0}));
    EXPECT_NE(pixel(480, 320), (std::vector<int>{255, 0, 0})) << "the default camera skips it";
    image->release();
}

TEST_F(PlayerTest, AGLNodeDrawsWithItsOwnProgramAndOlderNamesStillWork)
{
    const std::string shot = tmp.path() + "gl-node.png";
    const PlayerRun run =
        play({"--headless", "--frames", "3", "--screenshot", shot, kGames + "/gl-node"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"pixel 255 0 0 255", "3", "kt.GLNode", "hi"})
        EXPECT_TRUE(run.said(std::string("[LUA-print] ") + line)) << line << "\n" << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    const int bytesPerPixel = image->getBitPerPixel() / 8;
    const unsigned char* centre =
        image->getData()
        + ((image->getHeight() / 2) * image->getWidth() + image->getWidth() / 2) * bytesPerPixel;
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}), (std::vector<int>{255, 0, 0}));
    image->release();
}

TEST_F(PlayerTest, ATiledMapLoadsAndTakesANewTile)
{
    const std::string shot = tmp.path() + "tile-map.png";
    const PlayerRun run =
        play({"--headless", "--frames", "3", "--screenshot", shot, kGames + "/tile-map"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"layer ground", "gid at 1,1: 2", "spawn at 16,16"})
        EXPECT_TRUE(run.said(std::string("[LUA-print] ") + line)) << line << "\n" << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    // Tile (1, 1) stands at (16, 16) of the map, 15 times larger: its centre is (360, 300) from
    // the window's bottom left. The new tile is the blue diamond.
    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    const int bytes = image->getBitPerPixel() / 8;
    const unsigned char* pixel =
        image->getData() + ((image->getHeight() - 1 - 300) * image->getWidth() + 360) * bytes;
    EXPECT_EQ(std::vector<int>(pixel, pixel + 3), (std::vector<int>{50, 80, 230}));
    image->release();
}

TEST_F(PlayerTest, AnEffectFromAPlistWithItsPictureEmbeddedShows)
{
    const std::string shot = tmp.path() + "particles.png";
    const PlayerRun run =
        play({"--headless", "--frames", "30", "--screenshot", shot, kGames + "/particles"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] kt.ParticleSystemQuad")) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] kt.ParticleSun")) << run.output;
    const size_t count = run.output.find("[LUA-print] particles ");
    ASSERT_NE(count, std::string::npos) << run.output;
    EXPECT_GT(std::atoi(run.output.c_str() + count + 22), 0) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image image;
    ASSERT_TRUE(image.initWithImageFile(shot)) << shot;
    const int channels = image.getBitPerPixel() / 8;
    const unsigned char* centre =
        image.getData()
        + (size_t(image.getHeight() / 2) * image.getWidth() + image.getWidth() / 2) * channels;
    EXPECT_LT(centre[0], 20);
    EXPECT_GT(centre[1], 235) << "the effect's green";
    EXPECT_LT(centre[2], 20);
}

// A 3D effect a game makes from its particle script: the count the game reads is that of the
// particles its technique holds, and the additive cyan billboards cover the centre.
TEST_F(PlayerTest, AnEffectFromAParticleScriptShowsAndCountsItsParticles)
{
    const std::string shot = tmp.path() + "particles-3d.png";
    const PlayerRun run =
        play({"--headless", "--frames", "30", "--screenshot", shot, kGames + "/particles-3d"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] kt.PUParticleSystem3D")) << run.output;
    const size_t count = run.output.find("[LUA-print] alive ");
    ASSERT_NE(count, std::string::npos) << run.output;
    EXPECT_GT(std::atoi(run.output.c_str() + count + 18), 0) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image image;
    ASSERT_TRUE(image.initWithImageFile(shot)) << shot;
    EXPECT_EQ(rgbAt(image, image.getWidth() / 2, image.getHeight() / 2), 0x00FFFFu)
        << "the effect's cyan";
    EXPECT_EQ(rgbAt(image, 2, 2), 0u) << "the corner keeps the clear colour";
}

TEST_F(PlayerTest, AnArmatureFromAFileShowsItsSkins)
{
    const std::string shot = tmp.path() + "armature.png";
    const PlayerRun run =
        play({"--headless", "--frames", "30", "--screenshot", shot, kGames + "/armature"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] kts.Armature")) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] bones 2")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image image;
    ASSERT_TRUE(image.initWithImageFile(shot)) << shot;
    EXPECT_EQ(rgbAt(image, image.getWidth() / 2, image.getHeight() / 2), 0xFF0000u)
        << "the body's red skin";
}

TEST_F(PlayerTest, AnAnimatedSkeletonLoopsAndShowsItsColours)
{
    const std::string shot = tmp.path() + "spine.png";
    const PlayerRun run =
        play({"--headless", "--frames", "90", "--screenshot", shot, kGames + "/spine"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] 1")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image image;
    ASSERT_TRUE(image.initWithImageFile(shot)) << shot;
    EXPECT_EQ(rgbAt(image, image.getWidth() / 2, image.getHeight() / 2), 0xFF0000u)
        << "the body's red region";
}

TEST_F(PlayerTest, ALitSkinnedModelPlaysAndASecondLoadsInTheBackground)
{
    const std::string shot = tmp.path() + "model.png";
    const PlayerRun run =
        play({"--headless", "--frames", "30", "--screenshot", shot, kGames + "/model"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.count("[LUA-print] kt.Sprite3D"), 2) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] 1")) << "the bar's one mesh\n" << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image image;
    ASSERT_TRUE(image.initWithImageFile(shot)) << shot;
    EXPECT_EQ(rgbAt(image, image.getWidth() / 2, image.getHeight() / 2), 0xFF0000u)
        << "the bar, red in full light";
}

TEST_F(PlayerTest, LayersMenusAndDrawNodesShowAndAreListedUnderTheirOwnClasses)
{
    const std::string shot = tmp.path() + "layers-menus.png";
    const PlayerRun run =
        play({"--headless", "--frames", "3", "--screenshot", shot, kGames + "/layers-menus"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"child kt.LayerGradient", "child kt.DrawNode", "child kt.Menu"})
        EXPECT_TRUE(run.said(std::string("[LUA-print] ") + line)) << line << "\n" << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    const int width = image->getWidth();
    const int height = image->getHeight();
    const int bytesPerPixel = image->getBitPerPixel() / 8;
    // Rows top first. The gradient's ends sit half a row inside the corner pixels.
    const auto near = [&](int x, int y, int red, int green, int blue) {
        const unsigned char* rgb = image->getData() + (y * width + x) * bytesPerPixel;
        return std::abs(rgb[0] - red) <= 8 && std::abs(rgb[1] - green) <= 8
               && std::abs(rgb[2] - blue) <= 8;
    };
    EXPECT_TRUE(near(width - 1, 0, 255, 0, 0)) << "top right";
    EXPECT_TRUE(near(width - 1, height - 1, 0, 0, 255)) << "bottom right";
    EXPECT_TRUE(near(width / 4, height / 2, 0, 255, 0)) << "the dot";
    image->release();
}

TEST_F(PlayerTest, AScriptLaysOutUiWidgetsAndTheyDraw)
{
    const std::string shot = tmp.path() + "ui-panel.png";
    const PlayerRun run =
        play({"--headless", "--frames", "3", "--screenshot", shot, kGames + "/ui-panel"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] ktui.Button")) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] button at (40, 65)")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    ASSERT_EQ(image->getWidth(), 960);
    ASSERT_EQ(image->getHeight(), 640);
    const int bytes = image->getBitPerPixel() / 8;
    // (x, y) counted from the bottom left, as the scene places things.
    auto rgbAt = [&](int x, int y) {
        const unsigned char* pixel =
            image->getData() + ((image->getHeight() - 1 - y) * image->getWidth() + x) * bytes;
        return std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[2];
    };
    EXPECT_EQ(rgbAt(220, 50), 0x0000FFu) << "the panel's background";
    EXPECT_EQ(rgbAt(70, 130), 0xFF0000u) << "the red layout at the top of the column";
    image->release();
}

TEST_F(PlayerTest, AFlipThroughANodeGridShowsThePictureMirrored)
{
    const std::string shot = tmp.path() + "flip-grid.png";
    const PlayerRun run =
        play({"--headless", "--frames", "60", "--screenshot", shot, kGames + "/flip-grid"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] the page has turned")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    const int middle = image->getHeight() / 2;
    EXPECT_EQ(rgbAt(*image, image->getWidth() / 8, middle), 0x0000FFu) << "blue on the left";
    EXPECT_EQ(rgbAt(*image, image->getWidth() * 7 / 8, middle), 0xFF0000u) << "red on the right";
    image->release();
}

// A game's requests reach the local server, and their answers reach its handlers.
TEST_F(PlayerTest, AScriptSendsAGetAndAPostThroughXmlHttpRequest)
{
    kite::test::LocalServer server;
    server.start();
    std::ofstream(kGames + "/http/server-url.txt") << server.url("");
    const PlayerRun run = playUntilItEnds({"--headless", kGames + "/http"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] GET 200 [200 OK] hello")) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] POST 201 [201 Created] made")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;
}

// A game's WebSocket opens to the local server, sends when open and prints the echo.
TEST_F(PlayerTest, AScriptSendsAndHearsBackThroughAWebSocket)
{
    kite::test::LocalServer server;
    server.start();
    std::ofstream(kGames + "/websocket/server-url.txt") << server.webSocketUrl("/ws");
    const PlayerRun run = playUntilItEnds({"--headless", kGames + "/websocket"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] hello")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;
}

// A game whose ten sockets' servers flood pings and never read ends at once: its end waits for no
// socket's close frame longer than a moment, and for all of them together. Asserted with a
// generous bound, which the library's own waits (20 s and more) pass.
TEST_F(PlayerTest, AGameEndsAtOnceWhenItsSocketsServersFloodPingsAndNeverRead)
{
    std::vector<std::unique_ptr<kite::test::RawWebSocketServer>> servers;
    {
        std::ofstream urls(kGames + "/websocket-flood/server-urls.txt");
        kite::test::RawWebSocketServer::Script flood;
        flood.floodsPings = true;
        for (int i = 0; i < 10; ++i)
        {
            servers.push_back(std::make_unique<kite::test::RawWebSocketServer>(flood));
            urls << servers.back()->url() << "\n";
        }
    }
    const PlayerRun run = playUntilItEnds({"--headless", kGames + "/websocket-flood"});
    const double ended =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string said = "[LUA-print] open 10, ending at ";
    const size_t at = run.output.find(said);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_LT(ended - std::stod(run.output.substr(at + said.size())), 10.0) << run.output;
    EXPECT_FALSE(run.said("[LUA-print] error")) << run.output;
}

// A game downloads a file with kt.HTTPRequest, saves it and digests it with kt.Crypto.
TEST_F(PlayerTest, AScriptDownloadsSavesAndDigestsAFile)
{
    const std::string root = tmp.path() + "served";
    mkdir(root.c_str(), 0755);
    std::string payload(5000, '\0');
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(root + "/payload.bin", std::ios::binary) << payload;
    std::string digest;
    {
        std::unique_ptr<FILE, int (*)(FILE*)> md5(
            popen(("md5sum '" + root + "/payload.bin'").c_str(), "r"), pclose);
        char text[33] = {};
        ASSERT_TRUE(md5 && std::fread(text, 1, 32, md5.get()) == 32);
        digest = text;
    }
    kite::test::LocalServer server;
    server.start("", root);
    std::ofstream(kGames + "/download/server-url.txt") << server.url("");
    const PlayerRun run = playUntilItEnds({"--headless", kGames + "/download"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] completed 200 saved 5000")) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] digest " + digest)) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;
}

// A game updates itself from a package with kt.AssetsManager; the next run finds the package's file
// through the search path without fetching it again.
TEST_F(PlayerTest, AScriptInstallsAPackageAndTheNextRunFindsItsFile)
{
    const std::string root = tmp.path() + "served";
    mkdir(root.c_str(), 0755);
    std::ofstream(root + "/version.txt") << "2.0";
    const std::string made =
        "python3 -c \"import zipfile; z = zipfile.ZipFile('" + root
        + "/package.zip', 'w'); z.writestr('hello.txt', 'from the package'); z.close()\"";
    ASSERT_EQ(std::system(made.c_str()), 0);
    kite::test::LocalServer server;
    server.start("", root);
    std::ofstream(kGames + "/package-update/server-url.txt") << server.url("");
    const PlayerRun first = playUntilItEnds({"--headless", kGames + "/package-update"});
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(first.said("[LUA-print] progress 100")) << first.output;
    EXPECT_TRUE(first.said("[LUA-print] success 2.0")) << first.output;
    EXPECT_TRUE(first.said("[LUA-print] found from the package")) << first.output;
    const PlayerRun second = playUntilItEnds({"--headless", kGames + "/package-update"});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(second.said("[LUA-print] error 2")) << second.output;
    EXPECT_TRUE(second.said("[LUA-print] found from the package")) << second.output;
    EXPECT_FALSE(second.said("[LUA ERROR]")) << second.output;
}

// The manifests of the versions v1.0 and v1.1 served from `served`: v1.1's beside its files, v1.0's
// (naming v1.1's as its remote manifest) in the game folder as its built-in one.
void writeUpdateManifests(const std::string& served, const kite::test::LocalServer& server,
                          const std::string& game)
{
    const std::string tool =
        "python3 '" + std::string(KITE_SOURCE_DIR) + "/tools/make-manifest/make_manifest.py' ";
    const std::string remoteManifest = server.url("/files/v1.1/project.manifest");
    ASSERT_EQ(std::system((tool + "'" + served + "v1.1' --version 1.1 --package-url "
                           + server.url("/files/v1.1/") + " --manifest-url " + remoteManifest)
                              .c_str()),
              0);
    ASSERT_EQ(std::system((tool + "'" + served + "v1.0' --version 1.0 --package-url "
                           + server.url("/files/v1.0/") + " --manifest-url " + remoteManifest
                           + " --out '" + game + "'")
                              .c_str()),
              0);
}

// A game updating from v1.0 to v1.1 (100 files) with kt.AssetsManagerEx is killed once the server
// has served half of the files, the next ones cut half-way: its storage folder still holds v1.0.
// The next run fetches only what is missing, resuming each cut file from what it kept, and
// installs v1.1 exactly.
TEST_F(PlayerTest, AKilledHotUpdateLeavesTheInstalledVersionAndTheNextRunFinishesIt)
{
    namespace fs = std::filesystem;
    const std::string served = tmp.path() + "served/";
    const std::string game = kGames + "/hot-update/";
    const int fileCount = 100;
    for (const char* version : {"v1.0", "v1.1"})
    {
        for (int i = 0; i < fileCount; ++i)
        {
            // Larger than a file stream's buffer, so that half a file reaches the disk.
            std::string bytes(64 * 1024, '\0');
            for (size_t at = 0; at < bytes.size(); ++at)
                bytes[at] = static_cast<char>((at * (i + 3) + version[3] * 13) % 251);
            kite::test::putFile(served + version + "/data/file-" + std::to_string(i) + ".bin",
                                bytes);
        }
    }
    const std::string holdFile = tmp.path() + "hold";
    std::ofstream(holdFile) << "held";
    kite::test::LocalServer server;
    server.start("", served, {"--hold", "v1.1/data/", std::to_string(fileCount / 2), holdFile});
    writeUpdateManifests(served, server, game);

    // v1.0 installed by an earlier update.
    const std::string storage = tmp.path() + "data/kite/hot-update/hot-update/";
    const std::string staging = tmp.path() + "data/kite/hot-update/hot-update.staging/";
    fs::create_directories(storage);
    fs::copy(served + "v1.0/data", storage + "data", fs::copy_options::recursive);
    fs::copy_file(game + "project.manifest", storage + "project.manifest");
    const std::map<std::string, std::string> installed = kite::test::contentsOf(storage);

    const pid_t pid = start({"--headless", "--frames", "100000", game});
    ASSERT_GT(pid, 0);
    const auto heldRequests = [&] {
        int count = 0;
        for (const auto& request : server.requests())
            count += request.path.rfind("/files/v1.1/data/", 0) == 0;
        return count;
    };
    const auto partialFiles = [&] {
        std::map<std::string, std::uintmax_t> partial;
        for (const auto& [name, bytes] : kite::test::contentsOf(staging))
        {
            if (name.rfind("data/", 0) == 0 && name.size() > 5
                && name.compare(name.size() - 5, 5, ".temp") == 0 && !bytes.empty())
                partial[name.substr(0, name.size() - 5)] = bytes.size();
        }
        return partial;
    };
    // A file the server holds half-sent stays as it is; one it serves whole may be caught
    // mid-write and then finish. So the kill waits until the half files hold still over a few
    // looks.
    std::map<std::string, std::uintmax_t> seen;
    int stillLooks = 0;
    kite::test::waitUntil([&] {
        const std::map<std::string, std::uintmax_t> now = partialFiles();
        stillLooks =
            heldRequests() > fileCount / 2 && !now.empty() && now == seen ? stillLooks + 1 : 0;
        seen = now;
        return stillLooks >= 3;
    });
    kill(pid, SIGKILL);
    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    ASSERT_GT(heldRequests(), fileCount / 2) << output();
    const std::map<std::string, std::uintmax_t> partial = partialFiles();
    ASSERT_FALSE(partial.empty()) << output();
    EXPECT_EQ(kite::test::contentsOf(storage), installed);

    std::vector<std::string> verified;
    for (const auto& [name, bytes] : kite::test::contentsOf(staging))
    {
        if (name.rfind("data/", 0) == 0 && name.find(".temp") == std::string::npos)
            verified.push_back(name);
    }
    EXPECT_FALSE(verified.empty());
    const size_t firstRunRequests = server.requests().size();

    fs::remove(holdFile);
    // The game ends itself once the update has finished.
    const PlayerRun second = playUntilItEnds({"--headless", game});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(second.said("[LUA-print] storage " + storage)) << second.output;
    EXPECT_TRUE(second.said("[LUA-print] event 8 ")) << second.output;
    EXPECT_FALSE(second.said("[LUA ERROR]")) << second.output;

    std::map<std::string, std::string> ranges;
    const auto requests = server.requests();
    for (size_t i = firstRunRequests; i < requests.size(); ++i)
        ranges[requests[i].path] = requests[i].range;
    for (const std::string& name : verified)
        EXPECT_EQ(ranges.count("/files/v1.1/" + name), 0u) << name << " was fetched again";
    for (const auto& [name, size] : partial)
    {
        if (size < 64 * 1024)
            EXPECT_EQ(ranges["/files/v1.1/" + name], "bytes=" + std::to_string(size) + "-") << name;
    }

    std::map<std::string, std::string> expected = kite::test::contentsOf(served + "v1.1");
    expected.erase("version.manifest");
    EXPECT_EQ(kite::test::contentsOf(storage), expected);
    // The finished update leaves nothing to resume.
    EXPECT_FALSE(fs::exists(staging));
}

// A script's physics scene: the box falls onto the floor and rests on its border, and the debug
// draw shows it as a red outline around a dim red fill.
TEST_F(PlayerTest, AScriptPhysicsSceneDropsABoxOntoTheFloorAndDrawsItsShapes)
{
    const std::string shot = tmp.path() + "physics.png";
    const PlayerRun run =
        play({"--headless", "--frames", "300", "--screenshot", shot, kGames + "/physics"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] world kt.PhysicsWorld")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;
    const size_t at = run.output.find("[LUA-print] box at ");
    ASSERT_NE(at, std::string::npos) << run.output;
    float x = 0;
    float y = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "[LUA-print] box at %f %f", &x, &y), 2);
    EXPECT_NEAR(x, 480, 0.5f);
    // Half the box above the floor's line and its border of 1.
    EXPECT_GE(y, 120.5f);
    EXPECT_LE(y, 121.5f);

    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    ASSERT_EQ(image->getWidth(), 960);
    ASSERT_EQ(image->getHeight(), 640);
    const int row = image->getHeight() - 1 - static_cast<int>(std::lround(y));
    const auto redNear = [&](int edge) {
        for (int column = edge - 2; column <= edge + 2; ++column)
        {
            const std::uint32_t pixel = rgbAt(*image, column, row);
            if ((pixel >> 16) >= 200 && ((pixel >> 8) & 0xFF) <= 8 && (pixel & 0xFF) <= 8)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(redNear(460)) << "the box's left edge";
    EXPECT_TRUE(redNear(500)) << "the box's right edge";
    const std::uint32_t centre = rgbAt(*image, 480, row);
    EXPECT_NEAR(static_cast<int>(centre >> 16), 77, 8);
    EXPECT_EQ(centre & 0xFFFF, 0u);
    image->release();
}

TEST_F(PlayerTest, AFilteredSpriteAndAVectorDotDrawFromAScript)
{
    const std::string shot = tmp.path() + "filters.png";
    const PlayerRun run =
        play({"--headless", "--frames", "5", "--screenshot", shot, kGames + "/filters"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] filtered through kt.GrayFilter")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    ASSERT_EQ(image->getWidth(), 960);
    // Red through the gray filter is its luminance, 76 of 255.
    EXPECT_EQ(rgbAt(*image, 240, 320), 0x4C4C4Cu);
    EXPECT_EQ(rgbAt(*image, 720, 320), 0x0000FFu);
    image->release();
}

TEST_F(PlayerTest, AFadeHandsTheGameToItsNextSceneWithEachNodeEventOnce)
{
    const std::string shot = tmp.path() + "transition.png";
    const PlayerRun run =
        play({"--headless", "--frames", "90", "--screenshot", shot, kGames + "/transition"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;
    size_t previous = 0;
    for (const char* event :
         {"A exitTransitionStart", "B enter", "A exit", "B enterTransitionFinish", "A cleanup"})
    {
        const std::string line = std::string("[LUA-print] ") + event + "\n";
        const size_t at = run.output.find(line);
        ASSERT_NE(at, std::string::npos) << event << "\n" << run.output;
        EXPECT_GT(at, previous) << event << " comes after the one before";
        EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << event << " once";
        previous = at;
    }

    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    const int bytes = image->getBitPerPixel() / 8;
    const unsigned char* centre =
        image->getData()
        + (image->getHeight() / 2 * image->getWidth() + image->getWidth() / 2) * bytes;
    EXPECT_EQ((std::uint32_t(centre[0]) << 16 | std::uint32_t(centre[1]) << 8 | centre[2]),
              0xFF0000u)
        << "the screenshot is of the red scene";
    image->release();
}

TEST_F(PlayerTest, TheStatisticsDrawInTheBottomLeftCornerOnly)
{
    std::vector<std::vector<unsigned char>> shots;
    for (const char* show : {"KITE_TEST_SHOW_STATS=", "KITE_TEST_SHOW_STATS=1"})
    {
        const std::string shot = tmp.path() + "stats-" + std::to_string(shots.size()) + ".png";
        const PlayerRun run =
            play({"--headless", "--frames", "30", "--screenshot", shot, kGames + "/stats"}, {show});
        ASSERT_EQ(run.status, 0) << run.output;
        kite::Image* image = new kite::Image();
        ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
        ASSERT_EQ(image->getWidth(), 960);
        ASSERT_EQ(image->getHeight(), 640);
        ASSERT_EQ(image->getBitPerPixel(), 24);
        shots.emplace_back(image->getData(), image->getData() + image->getDataLen());
        image->release();
    }
    // The labels cover at most 15 cells of 12 pixels, three rows 22 apart of 32 high.
    int differentInCorner = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x)
        {
            const size_t at = (size_t(y) * 960 + x) * 3;
            const bool same = std::equal(&shots[0][at], &shots[0][at] + 3, &shots[1][at]);
            if (x < 180 && y >= 640 - 76)
                differentInCorner += !same;
            else
                ASSERT_TRUE(same) << "at " << x << ", " << y << " (top row first)";
        }
    EXPECT_GT(differentInCorner, 0);
}

// A player run without a frame count, driven over its console, stopped and started again, until
// "director end" ends it.
TEST_F(PlayerTest, TheConsoleDrivesARunningGameUntilItEnds)
{
    const pid_t pid = start({"--headless", kGames + "/console-drive"});
    ASSERT_GT(pid, 0);
    if (auto console = openConsole(); console && console->connected())
    {
        kite::test::ConsoleClient& client = *console;
        client.write("touch tap 480 320\n");
        client.readPrompts(1);
        EXPECT_TRUE(waitForOutput("touched 480 320")) << output();
        client.write("scenegraph\n");
        EXPECT_NE(client.readPrompts(2).find("Total Nodes: "), std::string::npos);

        // Stopped, the game draws nothing but still hears the console; started, it draws again.
        // Each answer comes from a run of the main loop after the question was asked, so two in a
        // row differ while the game draws.
        auto framesDrawn = [&client]() {
            client.write("frames\n");
            const std::string reply = client.readPrompts(2);
            const size_t at = reply.find("frames ");
            return at == std::string::npos ? -1L : std::atol(reply.c_str() + at + 7);
        };
        client.write("director stop\n");
        client.readPrompts(1);
        // The frame that runs the stop still finishes drawing: the second answer comes after it.
        framesDrawn();
        const long stopped = framesDrawn();
        EXPECT_GT(stopped, 0) << output();
        EXPECT_EQ(framesDrawn(), stopped);
        EXPECT_EQ(framesDrawn(), stopped);
        client.write("director start\n");
        client.readPrompts(1);
        // The run that takes the start draws nothing, the next one counts its frame once done:
        // the third answer comes after that.
        framesDrawn();
        framesDrawn();
        EXPECT_GT(framesDrawn(), stopped);

        client.write("director end\n");
    }
    EXPECT_EQ(waitForExit(pid), 0) << output();
}

// A tap sent over the console reaches a script's check box, whose listener prints the event.
TEST_F(PlayerTest, AConsoleTapTogglesAScriptsCheckBox)
{
    const pid_t pid = start({"--headless", kGames + "/value-widgets"});
    ASSERT_GT(pid, 0);
    if (auto console = openConsole(); console && console->connected())
    {
        kite::test::ConsoleClient& client = *console;
        client.write("touch tap 480 320\n");
        client.readPrompts(1);
        EXPECT_TRUE(waitForOutput("check box ktui.CheckBox event 0 selected true")) << output();
        client.write("director end\n");
    }
    EXPECT_EQ(waitForExit(pid), 0) << output();
    EXPECT_EQ(output().find("[LUA ERROR]"), std::string::npos) << output();
}

// A swipe sent over the console scrolls a script's list view: its content moves.
TEST_F(PlayerTest, AConsoleSwipeScrollsAListView)
{
    const pid_t pid = start({"--headless", kGames + "/list-view"});
    ASSERT_GT(pid, 0);
    if (auto console = openConsole(); console && console->connected())
    {
        kite::test::ConsoleClient& client = *console;
        client.write("touch swipe 480 500 480 200\n");
        client.readPrompts(1);
        EXPECT_TRUE(waitForOutput("list after")) << output();
        client.write("director end\n");
    }
    EXPECT_EQ(waitForExit(pid), 0) << output();
    const std::string said = output();
    const size_t before = said.find("list before ");
    const size_t after = said.rfind("list after ");
    ASSERT_NE(before, std::string::npos) << said;
    ASSERT_NE(after, std::string::npos) << said;
    const auto valueAt = [&said](size_t at, size_t skip) {
        return said.substr(at + skip, said.find('\n', at) - at - skip);
    };
    EXPECT_NE(valueAt(before, 12), valueAt(after, 11)) << said;
    EXPECT_EQ(said.find("[LUA ERROR]"), std::string::npos) << said;
}

// A tap sent over the console reaches a script's control button, whose handler hears the touch
// going down and coming up inside, each once.
TEST_F(PlayerTest, AConsoleTapReachesAControlButtonsLuaHandler)
{
    const pid_t pid = start({"--headless", kGames + "/controls"});
    ASSERT_GT(pid, 0);
    if (auto console = openConsole(); console && console->connected())
    {
        kite::test::ConsoleClient& client = *console;
        client.write("touch tap 480 320\n");
        client.readPrompts(1);
        EXPECT_TRUE(waitForOutput("control button kt.ControlButton event 32")) << output();
        client.write("director end\n");
    }
    EXPECT_EQ(waitForExit(pid), 0) << output();
    const std::string said = output();
    const std::string downLine = "control button kt.ControlButton event 1\n";
    const size_t down = said.find(downLine);
    const size_t up = said.find("control button kt.ControlButton event 32");
    ASSERT_NE(down, std::string::npos) << said;
    EXPECT_LT(down, up) << said;
    EXPECT_EQ(said.find(downLine, down + downLine.size()), std::string::npos) << said;
    EXPECT_NE(said.find("control slider value 0.25 event 256"), std::string::npos) << said;
    EXPECT_EQ(said.find("[LUA ERROR]"), std::string::npos) << said;
}

// A swipe sent over the console scrolls a table view served by Lua handlers: the lowest row in use
// changes and the cells are reused.
TEST_F(PlayerTest, AConsoleSwipeScrollsATableViewOfLuaRows)
{
    const pid_t pid = start({"--headless", kGames + "/table-view"});
    ASSERT_GT(pid, 0);
    if (auto console = openConsole(); console && console->connected())
    {
        kite::test::ConsoleClient& client = *console;
        EXPECT_TRUE(waitForOutput("table lowest index 990")) << output();
        client.write("touch swipe 480 500 480 200\n");
        client.readPrompts(1);
        // The lowest row printed again means it changed.
        const std::string line = "table lowest index ";
        EXPECT_TRUE(kite::test::waitUntil([&] {
            const std::string said = output();
            return said.find(line, said.find(line) + line.size()) != std::string::npos;
        })) << output();
        client.write("director end\n");
    }
    EXPECT_EQ(waitForExit(pid), 0) << output();
    EXPECT_EQ(output().find("[LUA ERROR]"), std::string::npos) << output();
}

TEST_F(PlayerTest, AFrameAnimationFromASheetFlipsTheSpritesColour)
{
    const struct
    {
        const char* frames;
        std::uint32_t colour;
    } cases[] = {{"5", 0xFF0000u}, {"25", 0x0000FFu}};
    for (const auto& c : cases)
    {
        const std::string shot = tmp.path() + "frames-" + c.frames + ".png";
        const PlayerRun run =
            play({"--headless", "--frames", c.frames, "--screenshot", shot, kGames + "/frames"});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;

        kite::Image* image = new kite::Image();
        ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
        const int bytes = image->getBitPerPixel() / 8;
        const unsigned char* pixel =
            image->getData()
            + ((image->getHeight() / 2) * image->getWidth() + image->getWidth() / 2) * bytes;
        EXPECT_EQ(std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[2], c.colour)
            << "after " << c.frames << " frames";
        image->release();
    }
}

TEST_F(PlayerTest, AGameFolderMayBringItsOwnScriptKey)
{
    const PlayerRun run = play({"--headless", "--frames", "1", kGames + "/own-key"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] kite-player-marker")) << run.output;
}

TEST_F(PlayerTest, AStartScriptThatCannotRunFailsTheLaunch)
{
    const struct
    {
        const char* game;
        const char* failure;
    } cases[] = {
        {"missing", "the start script out/main.luac was not found"},
        {"other-key", "the start script out/main.luac failed to load"},
        {"broken", "the start script out/main.luac failed to load"},
        {"failing", "the start script out/main.luac raised an error while running"},
    };
    for (const auto& c : cases)
    {
        const PlayerRun run = play({"--headless", "--frames", "1", kGames + "/" + c.game});
        EXPECT_EQ(run.status, 1) << c.game << "\n" << run.output;
        EXPECT_TRUE(run.said(c.failure)) << c.game << "\n" << run.output;
        EXPECT_TRUE(
            run.said("kite-player: the game at " + kGames + "/" + c.game + " failed to launch"))
            << c.game << "\n"
            << run.output;
        EXPECT_FALSE(run.said("[LUA-print] kite-player-marker")) << c.game;
    }
}

// Games that ask for more than the engine holds: the player says so, once or once per refusal,
// draws on and exits cleanly.
TEST_F(PlayerTest, GamesAskingForMoreThanTheEngineHoldsRunOn)
{
    const std::string start =
        "scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene) ";
    const struct
    {
        const char* game;
        std::string script;
        const char* said;
        long times;
    } cases[] = {
        {"truetype-label",
         "scene:addChild(kt.Label:createWithTTF(string.rep('A', 100000), "
         "'/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', 12))",
         "the rest are left out", 1},
        {"bitmap-label",
         std::string("scene:addChild(kt.Label:createWithBMFont('") + KITE_DEMO_GAME
             + "res/pixel.fnt', string.rep('A', 100000)))",
         "the rest are left out", 1},
        {"deep-tree",
         "local node = scene for i = 1, 20000 do local n = kt.Node:create() node:addChild(n) "
         "node = n end",
         "the tree would be more than 1024 levels deep", 19},
    };
    for (const auto& c : cases)
    {
        const std::string game = tmp.path() + c.game + "/";
        kite::test::writeFile(game + "out/main.luac", start + c.script);
        const PlayerRun run = play({"--headless", "--frames", "3", game});
        EXPECT_EQ(run.status, 0) << c.game << "\n" << run.output;
        size_t times = 0;
        for (size_t at = run.output.find(c.said); at != std::string::npos;
             at = run.output.find(c.said, at + 1))
            ++times;
        EXPECT_EQ(times, c.times) << c.game << "\n" << run.output;
    }
}

TEST_F(PlayerTest, WhatTheStartScriptReturnsDoesNotDecideTheLaunch)
{
    const PlayerRun run = play({"--headless", "--frames", "1", kGames + "/returns-true"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] returning true"));
}

TEST_F(PlayerTest, SecretsNeverReachTheLog)
{
    const PlayerRun run = play({"--headless", "--frames", "1", kGames + "/own-key"});
    for (const char* secret :
         {"quorbidel", "kite-fixture-key", "0123456789abcdef0123456789abcdef01234567", "0badf00d",
          "0123456789ABCDEF0123456789ABCDEF"})
        EXPECT_FALSE(run.said(secret)) << secret;
}

TEST_F(PlayerTest, ScreenshotHasTheShapeOfTheGamesOrientation)
{
    const struct
    {
        const char* game;
        int width;
        int height;
    } cases[] = {
        {"encrypted", 960, 640}, {"own-key", 640, 960}, // portrait: taller than wide
    };
    for (const auto& c : cases)
    {
        const std::string shot = tmp.path() + c.game + ".png";
        const PlayerRun run =
            play({"--headless", "--frames", "3", "--screenshot", shot, kGames + "/" + c.game});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.said("screenshot written to " + shot));
        kite::Image* image = new kite::Image();
        ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
        EXPECT_EQ(image->getWidth(), c.width);
        EXPECT_EQ(image->getHeight(), c.height);
        image->release();
    }
}

// A game that ends itself tears its view down at the next frame: the screenshot is still of the
// frame it drew last (green, where the frames before it were red), with frames to spare and in
// real time.
TEST_F(PlayerTest, AGameThatEndsItselfLeavesItsLastFrameAsTheScreenshot)
{
    const struct
    {
        const char* run;
        std::vector<std::string> frames;
    } cases[] = {{"frames to spare", {"--frames", "30"}}, {"real time", {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.run);
        const std::string shot = tmp.path() + "ends-itself.png";
        std::remove(shot.c_str());
        std::vector<std::string> arguments = {"--headless", "--screenshot", shot};
        arguments.insert(arguments.end(), c.frames.begin(), c.frames.end());
        arguments.push_back(kGames + "/ends-itself");
        const PlayerRun run = playUntilItEnds(arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.said("ending at frame 3")) << run.output;
        EXPECT_TRUE(run.said("screenshot written to " + shot)) << run.output;
        kite::Image* image = new kite::Image();
        ASSERT_TRUE(image->initWithImageFile(shot)) << run.output;
        EXPECT_EQ(image->getWidth(), 960);
        EXPECT_EQ(rgbAt(*image, 0, 0), 0x00ff00u);
        EXPECT_EQ(rgbAt(*image, 480, 320), 0x00ff00u);
        image->release();
    }
}

TEST_F(PlayerTest, AScreenshotThatCannotBeWrittenFailsTheRun)
{
    const PlayerRun run = play({"--headless", "--frames", "1", "--screenshot",
                                tmp.path() + "no/such/folder/shot.png", kGames + "/encrypted"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(run.said("cannot write the screenshot")) << run.output;
}

TEST_F(PlayerTest, HeadlessRunsCanGoToTheBackgroundAndBack)
{
    const PlayerRun run =
        play({"--headless", "--frames", "3", "--background-at-frame", "2", kGames + "/background"});
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t background = run.output.find("heard APP_ENTER_BACKGROUND_EVENT");
    const size_t foreground = run.output.find("heard APP_ENTER_FOREGROUND_EVENT");
    ASSERT_NE(background, std::string::npos) << run.output;
    ASSERT_NE(foreground, std::string::npos) << run.output;
    EXPECT_LT(background, foreground);
}

// Pixels of a screenshot whose red lies strictly between black and white: edges partly covered.
int partlyCoveredPixels(const std::string& shot)
{
    kite::Image* image = new kite::Image();
    if (!image->initWithImageFile(shot))
    {
        image->release();
        ADD_FAILURE() << "no screenshot at " << shot;
        return -1;
    }
    const int bytes = image->getBitPerPixel() / 8;
    const int pixels = image->getWidth() * image->getHeight();
    int partial = 0;
    for (int i = 0; i < pixels; ++i)
    {
        const unsigned char red = image->getData()[i * bytes];
        partial += red != 0 && red != 255;
    }
    image->release();
    return partial;
}

TEST_F(PlayerTest, SamplesAntialiasTheScreenshotsEdges)
{
    const std::string plain = tmp.path() + "plain.png";
    const std::string smooth = tmp.path() + "smooth.png";
    const PlayerRun plainRun =
        play({"--headless", "--frames", "2", "--screenshot", plain, kGames + "/tilted-square"});
    const PlayerRun smoothRun = play({"--headless", "--samples", "4", "--frames", "2",
                                      "--screenshot", smooth, kGames + "/tilted-square"});
    ASSERT_EQ(plainRun.status, 0) << plainRun.output;
    ASSERT_EQ(smoothRun.status, 0) << smoothRun.output;

    EXPECT_EQ(partlyCoveredPixels(plain), 0) << "without samples an edge pixel is in or out";
    // The square's four edges, each some hundred pixels long, cross a pixel column or row at each
    // step.
    EXPECT_GT(partlyCoveredPixels(smooth), 400);
}

// A window on a virtual display: a config with the samples asked for when the display has one,
// else a plain window, and the game runs either way.
TEST_F(PlayerTest, AWindowAsksForSamplesAndOpensWithoutWhenTheDisplayHasNone)
{
    const std::string xvfbRun = "/usr/bin/xvfb-run";
    if (access(xvfbRun.c_str(), X_OK) != 0)
        GTEST_SKIP() << "no virtual display (" << xvfbRun << ")";
    const struct
    {
        const char* samples;
        const char* message;
    } cases[] = {{"4", "a window drawn with 4 samples per pixel"},
                 {"64", "no multisampled config for 64 samples"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.samples);
        const std::string shot = tmp.path() + "window-" + c.samples + ".png";
        const PlayerRun run = play({"--window", "--samples", c.samples, "--frames", "2",
                                    "--screenshot", shot, kGames + "/tilted-square"},
                                   {}, {xvfbRun, "-a"});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.said(c.message)) << run.output;
        EXPECT_TRUE(run.said("screenshot written to " + shot)) << run.output;
    }
}

// Whether an X server listens on display :number, on either socket Xlib tries for it.
bool xServerListensOn(int number)
{
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const bool abstract : {true, false})
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // An abstract socket's name starts with a zero byte and has no end of its own.
        const size_t start = abstract ? 1 : 0;
        std::memcpy(address.sun_path + start, path.data(), path.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + start + path.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool listens =
            fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        if (fd >= 0)
            close(fd);
        if (listens)
            return true;
    }
    return false;
}

// A display name no X server answers on, from :99 up.
std::string silentDisplay()
{
    int number = 99;
    while (xServerListensOn(number))
        ++number;
    return ":" + std::to_string(number);
}

// Left to itself, SDL opens its off-screen stand-in where no display answers: no window may open
// there, whichever driver SDL would pick.
TEST_F(PlayerTest, AWindowWithoutADisplayFailsClearly)
{
    for (const char* driver : {"SDL_VIDEODRIVER=x11", "SDL_VIDEODRIVER="})
    {
        SCOPED_TRACE(driver);
        const PlayerRun run = play({"--window", "--frames", "1", kGames + "/encrypted"},
                                   {"DISPLAY=", "WAYLAND_DISPLAY=", driver});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(run.said("cannot open a window: no display")) << run.output;
        EXPECT_FALSE(run.said("window view")) << run.output;
        EXPECT_FALSE(run.said("kite-player-marker"));
    }
}

// A display named that does not answer: left to choose, the game runs headless and says why;
// asked for a window, the player refuses the run as it would a bad command line.
TEST_F(PlayerTest, ADisplayThatDoesNotAnswerRunsHeadlessOrRefusesAWindow)
{
    const std::string display = silentDisplay();
    const struct
    {
        std::vector<std::string> surface;
        int status;
        std::string said;
    } cases[] = {
        {{}, 0, "the display " + display + " does not answer; the game runs headless"},
        {{"--window"},
         2,
         "--window: the display " + display + " does not answer, so no window can open"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.said);
        std::vector<std::string> arguments = c.surface;
        arguments.insert(arguments.end(), {"--frames", "2", kGames + "/encrypted"});
        const PlayerRun run =
            play(arguments, {"DISPLAY=" + display,
                             "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "ALSOFT_DRIVERS=null"});
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_TRUE(run.said(c.said)) << run.output;
        EXPECT_FALSE(run.said("window view")) << run.output;
        EXPECT_EQ(run.said("AppController: headless view"), c.status == 0) << run.output;
    }
}

// Given neither --window nor --headless, the demo opens a window when a display is there, and runs
// headless when none is named or the one named does not answer.
TEST_F(PlayerTest, WithoutASurfaceOptionTheDisplayChoosesWindowOrHeadless)
{
    const kite::test::VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "no virtual display: Xvfb cannot start";
    const struct
    {
        std::string display;
        const char* view;
        bool fallsBack;
    } cases[] = {
        {display.name(), "AppController: window view", false},
        {"", "AppController: headless view", false},
        // No X server answers there.
        {":" + std::to_string(64999), "AppController: headless view", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.display);
        const PlayerRun run =
            play({"--frames", "2", KITE_DEMO_GAME}, {"DISPLAY=" + c.display, "WAYLAND_DISPLAY=",
                                                     "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null"});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.said(c.view)) << run.output;
        EXPECT_EQ(run.said("does not answer; the game runs headless"), c.fallsBack) << run.output;
    }
}

// Real keys and clicks, sent to the player's window on a display of the test's own, reach the
// game's keyboard and mouse listeners with the engine's key codes and button numbers, at positions
// in view coordinates: the game lays 480 x 320 points over the 960 x 640 window, so a point is half
// the window position. Escape is the back key, which a layer's keypad handler names.
TEST_F(PlayerTest, KeysAndMouseOfTheWindowReachTheGamesListeners)
{
    const kite::test::VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "no virtual display: Xvfb cannot start";
    const pid_t pid =
        start({"--window", kGames + "/window-input"},
              {"DISPLAY=" + display.name(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
    ASSERT_GT(pid, 0);
    if (waitForOutput("input ready"))
    {
        // Window positions; xdotool clicks where the pointer was last moved to. End ends the game.
        const int sent = display.run({"/usr/bin/xdotool",
                                      "search",
                                      "--sync",
                                      "--name",
                                      "^kite$",
                                      "windowfocus",
                                      "--sync",
                                      "%1",
                                      "key",
                                      "--delay",
                                      "20",
                                      "a",
                                      "Left",
                                      "Escape",
                                      "Shift_L",
                                      "mousemove",
                                      "--window",
                                      "%1",
                                      "200",
                                      "100",
                                      "click",
                                      "1",
                                      "mousemove",
                                      "--window",
                                      "%1",
                                      "400",
                                      "300",
                                      "click",
                                      "3",
                                      "mousemove",
                                      "--window",
                                      "%1",
                                      "300",
                                      "150",
                                      "click",
                                      "4",
                                      "mousedown",
                                      "1",
                                      "mousemove",
                                      "--window",
                                      "%1",
                                      "100",
                                      "60",
                                      "mouseup",
                                      "1",
                                      "key",
                                      "End"});
        EXPECT_EQ(sent, 0) << "xdotool (scripts/install-deps.sh installs it) failed";
        EXPECT_TRUE(waitForOutput("key released 24")) << output();
    }
    EXPECT_EQ(waitForExit(pid), 0) << output();
    const std::string log = output();
    for (const char* line : {
             "key pressed 65", "key released 65", // a
             "key pressed 26", "key released 26", // the left arrow
             "key pressed 7", "key released 7", "keypad backClicked", // Escape
             "key pressed 14", "key released 14", // the left shift
             "mouse down button 0 at 100 50 scroll 0 0", "mouse up button 0 at 100 50 scroll 0 0",
             "mouse down button 1 at 200 150 scroll 0 0", "mouse up button 1 at 200 150 scroll 0 0",
             "mouse move button -1 at 150 75 scroll 0 0", // no button held
             "mouse scroll button -1 at 150 75 scroll 0 -1", // the wheel turned away from the user
             "mouse move button 0 at 50 30 scroll 0 0", // dragged with the left button
         })
        EXPECT_NE(log.find(std::string("[LUA-print] ") + line + "\n"), std::string::npos) << line;
    EXPECT_FALSE(log.find("[LUA ERROR]") != std::string::npos) << log;
}

TEST_F(PlayerTest, BadCommandLinesAndFoldersAreRefused)
{
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{}, 2, "no game folder given"},
        {{"--frames", "many", kGames + "/encrypted"}, 2, "--frames needs a whole number"},
        {{"--frames", "-1", kGames + "/encrypted"}, 2, "--frames needs a whole number"},
        {{"--screenshot", "shot.jpg", kGames + "/encrypted"},
         2,
         "--screenshot needs a file name ending in .png"},
        {{"--samples", "four", kGames + "/encrypted"}, 2, "--samples needs a whole number"},
        {{"--fast", kGames + "/encrypted"}, 2, "unknown option --fast"},
        {{kGames + "/encrypted", kGames + "/missing"}, 2, "only one game folder may be given"},
        {{"--frames", "1", kGames + "/no-such-game"}, 1, "does not exist or is not a folder"},
        {{"--help"}, 0, "--strict                 end the run with exit status 1"},
        {{"--fast", "--help", kGames + "/encrypted"}, 0, "usage: kite-player"},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> arguments = c.arguments;
        const PlayerRun run = play(arguments);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.output;
        EXPECT_TRUE(run.said(c.message)) << run.output;
    }
}

} // namespace

namespace {

// A game that clips a full-view red sprite with a circular stencil and saves what it draws, from a
// render texture, as "clip.png" in the writable folder.
const char* const kClipGame = R"(
local director = kt.Director:getInstance()
local size = director:getWinSize()
director:setClearColor({r = 0, g = 0, b = 0, a = 1})
local scene = kt.Scene:create()
local stencil = kt.Sprite:create("circle.png")
stencil:setPosition(size.width / 2, size.height / 2)
stencil:setScale(size.height / 64)
local clip = kt.ClippingNode:create(stencil)
clip:setAlphaThreshold(0.5)
local red = kt.Sprite:create("red.png")
red:setAnchorPoint({x = 0, y = 0})
red:setScale(size.width / 4, size.height / 4)
clip:addChild(red)
scene:addChild(clip)
-- With a stencil buffer of its own, drawn after the scene's visit so that it renders in the frame.
local texture = kt.RenderTexture:create(size.width, size.height, 2, 0x88F0)
texture:retain()
local frames = 0
local afterVisit = kt.EventListenerCustom:create("director_after_visit", function()
    frames = frames + 1
    if frames == 3 then
        texture:beginWithClear(0, 0, 0, 1, 0, 0)
        clip:visit()
        texture:endToLua()
        release_print("saving: " .. tostring(texture:saveToFile("clip.png")))
        texture:release()
    end
end)
director:getEventDispatcher():addEventListenerWithFixedPriority(afterVisit, 1)
director:runWithScene(scene)
)";

} // namespace

TEST_F(PlayerTest, ClipsByACircleAndSavesTheRenderTextureOfIt)
{
    const std::string game = tmp.path() + "clip-game/";
    ASSERT_EQ(system(("mkdir -p " + game + "out " + tmp.path() + "data").c_str()), 0);
    std::ofstream(game + "out/main.lua") << kClipGame;
    kite::test::writePngFile(game + "circle.png", 64, 64, [](int x, int y) {
        const float dx = float(x) - 31.5f;
        const float dy = float(y) - 31.5f;
        return dx * dx + dy * dy < 30.0f * 30.0f ? 0xFFFFFFFFu : 0x00000000u;
    });
    kite::test::writePngFile(game + "red.png", 4, 4, [](int, int) { return 0xFF0000FFu; });

    const std::string shot = tmp.path() + "clip-shot.png";
    const PlayerRun run = play({"--headless", "--frames", "10", "--screenshot", shot, game});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("saving: true")) << run.output;

    kite::Image screen;
    kite::Image saved;
    ASSERT_TRUE(screen.initWithImageFile(shot));
    ASSERT_TRUE(saved.initWithImageFile(tmp.path() + "data/kite/clip-game/clip.png")) << run.output;
    ASSERT_EQ(saved.getWidth(), screen.getWidth());
    ASSERT_EQ(saved.getHeight(), screen.getHeight());
    auto red = [](const kite::Image& image, int x, int y) {
        const int channels = image.hasAlpha() ? 4 : 3;
        return image.getData()[(size_t(y) * image.getWidth() + x) * channels];
    };
    const int w = screen.getWidth();
    const int h = screen.getHeight();
    for (const kite::Image* image : {&screen, &saved})
    {
        EXPECT_GT(red(*image, w / 2, h / 2), 200) << "coloured inside the circle";
        EXPECT_LT(red(*image, 2, 2), 20) << "the clear colour in the corners";
        EXPECT_LT(red(*image, w - 3, h - 3), 20);
        EXPECT_LT(red(*image, w / 2 - h / 2 + 4, h / 2), 20) << "outside the circle's rim";
    }
}

namespace {

// A start script that reads the best score saved under "best", prints it with the folder it
// came from, and saves its own.
std::string bestScoreScript(int score)
{
    return "local defaults = kt.UserDefault:getInstance()\n"
           "release_print('best ' .. defaults:getIntegerForKey('best', -1) .. ' in ' ..\n"
           "    kt.FileUtils:getInstance():getWritablePath())\n"
           "defaults:setIntegerForKey('best', "
           + std::to_string(score) + ")\ndefaults:flush()\n";
}

} // namespace

// Two games save a best score under the same key, one after the other: each reads back its own.
// The values every game saved in the shared folder before go to the first game only.
TEST_F(PlayerTest, EachGameKeepsItsOwnSavesAndTheSharedOnesGoToTheFirstGame)
{
    const std::string shared = tmp.path() + "data/kite/";
    {
        kite::UserDefaultStore legacy(shared + "user-defaults.xml");
        kite::test::makeFoldersBefore(shared);
        legacy.set("best", 7);
        ASSERT_TRUE(legacy.flush());
    }
    kite::test::writeFile(tmp.path() + "alpha/out/main.lua", bestScoreScript(10));
    kite::test::writeFile(tmp.path() + "beta/out/main.lua", bestScoreScript(20));

    const struct
    {
        const char* game;
        const char* said;
    } runs[] = {
        {"alpha", "best 7 in "},
        {"beta", "best -1 in "},
        {"alpha", "best 10 in "},
        {"beta", "best 20 in "},
    };
    for (const auto& r : runs)
    {
        const PlayerRun run = play({"--headless", "--frames", "1", tmp.path() + r.game});
        ASSERT_EQ(run.status, 0) << r.game << "\n" << run.output;
        EXPECT_TRUE(run.said(std::string("[LUA-print] ") + r.said + shared + r.game + "/\n"))
            << r.game << "\n"
            << run.output;
    }
    struct stat status;
    EXPECT_NE(stat((shared + "user-defaults.xml").c_str(), &status), 0) << "moved, not copied";
}

// Whatever a game folder or config.json calls the game, its saves stay in one folder directly
// inside the shared one.
TEST_F(PlayerTest, AGameWithAnUnsafeNameSavesInASafeFolder)
{
    const std::string shared = tmp.path() + "data/kite/";
    const struct
    {
        std::string folder;
        const char* configName; // null: no config.json
        const char* savesIn;
    } cases[] = {
        {"...", nullptr, "%2E.%2E"},
        // U+2215 DIVISION SLASH, which looks like '/'.
        {"up\u2215..\u2215down", nullptr, "up%E2%88%95.%2E%E2%88%95down"},
        {"named", "../../escape", "%2E.%2F.%2E%2Fescape"},
    };
    for (const auto& c : cases)
    {
        const std::string game = tmp.path() + "games/" + c.folder + "/";
        kite::test::writeFile(game + "out/main.lua", bestScoreScript(1));
        if (c.configName != nullptr)
            kite::test::writeFile(game + "config.json", std::string(R"({"init_cfg": {"name": ")")
                                                            + c.configName + "\"}}");
        const PlayerRun run = play({"--headless", "--frames", "1", game});
        ASSERT_EQ(run.status, 0) << c.folder << "\n" << run.output;
        EXPECT_TRUE(run.said("[LUA-print] best -1 in " + shared + c.savesIn + "/\n"))
            << c.folder << "\n"
            << run.output;
        struct stat status;
        EXPECT_EQ(stat((shared + c.savesIn + "/user-defaults.xml").c_str(), &status), 0)
            << c.folder;
    }
    EXPECT_NE(access((tmp.path() + "escape").c_str(), F_OK), 0);
    EXPECT_NE(access((tmp.path() + "data/escape").c_str(), F_OK), 0);
}

namespace {

// Counts its frames from the scene's update and, on the fifth, hands a kt call a table where a
// number belongs (line 9).
const char* const kFailingOnFrameFive = R"(local scene = kt.Scene:create()
kt.Director:getInstance():runWithScene(scene)
local node = kt.Node:create()
scene:addChild(node)
local frame = 0
scene:scheduleUpdateWithPriorityLua(function()
    frame = frame + 1
    release_print('frame ' .. frame)
    if frame == 5 then node:setTag({}) end
end, 0)
)";

} // namespace

// The error is logged with a traceback whose first line is the script's file and line; --strict
// ends the run there with status 1, otherwise the game plays to its last frame.
TEST_F(PlayerTest, AScriptErrorNamesItsLineAndStrictRunsStopAtIt)
{
    const std::string game = tmp.path() + "fails-on-frame-five/";
    kite::test::writeFile(game + "out/main.lua", kFailingOnFrameFive);
    const std::string logged = "[LUA ERROR] invalid arguments in function 'lua_kite_Node_setTag'\n"
                               "stack traceback:\n\tout/main.lua:9: in function <out/main.lua:6>\n";

    const PlayerRun goesOn = play({"--headless", "--frames", "12", game});
    EXPECT_EQ(goesOn.status, 0) << goesOn.output;
    EXPECT_TRUE(goesOn.said(logged)) << goesOn.output;
    EXPECT_TRUE(goesOn.said("[LUA-print] frame 11\n")) << goesOn.output;

    const PlayerRun stops = play({"--headless", "--strict", "--frames", "12", game});
    EXPECT_EQ(stops.status, 1) << stops.output;
    EXPECT_TRUE(stops.said(logged)) << stops.output;
    EXPECT_TRUE(stops.said("[LUA-print] frame 5\n")) << stops.output;
    EXPECT_FALSE(stops.said("[LUA-print] frame 6\n")) << stops.output;
    EXPECT_TRUE(stops.said("the run ends at the first script error (--strict)")) << stops.output;
}

// What a game developer reads when something is missing or misused: one line each, naming what
// was asked for, and nothing from the stand-in services until a script calls one.
TEST_F(PlayerTest, MistakesAreReportedInOneLineEachAndStandInsStayQuietUntilCalled)
{
    const struct
    {
        const char* script;
        const char* line;
    } cases[] = {
        {"kt.TMXTiledMap:create('maps/missing.tmx')",
         "TMXMapInfo: cannot read \"maps/missing.tmx\": no such file"},
        {"kt.SimpleAudioEngine:getInstance():playEffect('sounds/missing.wav')",
         "SimpleAudioEngine::playEffect: no sound file \"sounds/missing.wav\""},
        {"kt.Director:getInstance():replaceScene(kt.Scene:create())",
         "Director::replaceScene: no scene is running yet, so this scene runs as the first "
         "(runWithScene starts a game)"},
        {"LuaObjcBridge.callStaticMethod('AppController', 'showAd', nil)",
         "RewardedVideoSDK: show rewarded video: no ad service on this machine"},
    };
    std::string script = "release_print('case 0')\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        script += std::string(cases[i].script) + "\nrelease_print('case " + std::to_string(i + 1)
                  + "')\n";
    const std::string game = tmp.path() + "mistakes/";
    kite::test::writeFile(game + "out/main.lua", script);

    const PlayerRun run = play({"--headless", "--frames", "2", game});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto linesBetween = [&](size_t begin) {
        const std::string from = "[LUA-print] case " + std::to_string(begin) + "\n";
        const std::string to = "[LUA-print] case " + std::to_string(begin + 1) + "\n";
        const size_t start = run.output.find(from);
        const size_t end = run.output.find(to);
        return start == std::string::npos || end == std::string::npos
                   ? std::string("(markers missing)")
                   : run.output.substr(start + from.size(), end - start - from.size());
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(linesBetween(i), std::string(cases[i].line) + "\n") << cases[i].script << "\n"
                                                                      << run.output;

    const std::string launch = run.output.substr(0, run.output.find("[LUA-print] case 0"));
    for (const char* standIn :
         {"CommunitySDK", "RewardedVideoSDK", "AnalyticsSDK", "GameKitHelper"})
        EXPECT_EQ(launch.find(standIn), std::string::npos) << standIn << "\n" << launch;
}

// A movie from the game's folder over the whole window: its listener hears it start, and 90
// frames in (1.5 s) its second, green, shows.
TEST_F(PlayerTest, AScriptMoviePlaysFromTheGameFolder)
{
    const std::string shot = tmp.path() + "video.png";
    const PlayerRun run =
        play({"--headless", "--frames", "90", "--screenshot", shot, kGames + "/video"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] video PLAYING")) << run.output;
    EXPECT_FALSE(run.said("[LUA ERROR]")) << run.output;
    kite::Image* image = new kite::Image();
    ASSERT_TRUE(image->initWithImageFile(shot)) << shot;
    const std::uint32_t centre = rgbAt(*image, image->getWidth() / 2, image->getHeight() / 2);
    EXPECT_GE((centre >> 8) & 0xFF, 180u) << std::hex << centre;
    EXPECT_LE(centre >> 16, 70u) << std::hex << centre;
    image->release();
}

// A game folder in the run's folder whose start script is the fixture script `script` of
// app/fixtures, with the server's URL in "server-url.txt" beside it.
std::string networkGame(const std::string& folder, const std::string& script,
                        const std::string& serverUrl)
{
    const std::string game = folder + "/";
    kite::test::putFile(
        game + "out/main.lua",
        kite::test::bytesOf(std::string(KITE_SOURCE_DIR) + "/tests/app/fixtures/" + script));
    kite::test::putFile(
        game + "config.json",
        kite::test::bytesOf(std::string(KITE_SOURCE_DIR) + "/tests/app/fixtures/landscape.json"));
    kite::test::putFile(game + "server-url.txt", serverUrl);
    return game;
}

// Sockets cost a game little address space: each one's thread has a small stack, and threads share
// a few heaps where each would have reserved one of its own. The first sockets' threads may still
// add heaps up to those few; the second round adds only what its sockets cost.
TEST_F(PlayerTest, EachOpenSocketCostsAGameLittleAddressSpace)
{
    if (kAddressSanitized || kThreadSanitized)
        GTEST_SKIP() << "a sanitizer's allocator and stacks are its own";
    kite::test::LocalServer server;
    server.start();
    const std::string game =
        networkGame(tmp.path() + "many-sockets", "many-sockets.lua", server.webSocketUrl("/ws"));
    const PlayerRun run = playUntilItEnds({"--headless", game});
    ASSERT_EQ(run.status, 0) << run.output;
    unsigned long before = 0, after = 0;
    const size_t line = run.output.find("[LUA-print] address space ");
    ASSERT_NE(line, std::string::npos) << run.output;
    std::istringstream(run.output.substr(line + 26)) >> before >> after;
    constexpr unsigned long kSecondRound = 64;
    EXPECT_LT((after - before) / kSecondRound, 2048u)
        << "kB per socket; " << before << " " << after;
}

// No thread outlives the game: a game that ends, after a number of frames, while an update of 30
// files from a server that holds every file half-way resumes, or while 200 requests wait for a
// server that never answers, exits cleanly, 50 times out of 50 each. The runs go in lanes side by
// side; in a lane each update run ends at another point and continues what the run before left.
TEST_F(PlayerTest, AGameEndingWhileTransfersRunExitsCleanlyEveryTime)
{
    const std::string served = tmp.path() + "served/";
    const std::string holdFile = tmp.path() + "hold";
    std::ofstream(holdFile) << "held";
    for (const char* version : {"v1.0", "v1.1"})
    {
        for (int i = 0; i < 30; ++i)
            kite::test::putFile(served + version + "/data/file-" + std::to_string(i) + ".bin",
                                std::string(64 * 1024, static_cast<char>('a' + i + version[3])));
    }
    kite::test::LocalServer server;
    server.start("", served, {"--hold", "v1.1/data/", "0", holdFile});
    const std::string update =
        networkGame(tmp.path() + "update-at-exit", "hot-update.lua", server.url(""));
    writeUpdateManifests(served, server, update);
    const std::string requests =
        networkGame(tmp.path() + "requests-at-exit", "requests-at-exit.lua", server.url(""));

    constexpr int kLanes = 5;
    constexpr int kRunsPerLane = 10;
    // Plays the game run after run in its own writable folder, checking every exit.
    const auto lane = [&](const std::string& game, const std::string& name, int index,
                          const char* expected) {
        const std::string data = tmp.path() + name + "-data-" + std::to_string(index);
        const std::string log = tmp.path() + name + "-" + std::to_string(index) + ".txt";
        for (int run = 0; run < kRunsPerLane; ++run)
        {
            const int frames = 20 + 50 * run + 10 * index;
            const pid_t pid = spawn({"--headless", "--frames", std::to_string(frames), game},
                                    {"XDG_DATA_HOME=" + data}, {}, log);
            int waitStatus = 0;
            const bool waited = pid > 0 && waitpid(pid, &waitStatus, 0) == pid;
            const std::string text = kite::test::bytesOf(log);
            EXPECT_TRUE(waited && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0)
                << name << " lane " << index << " run " << run << "\n"
                << text;
            EXPECT_EQ(text.find("[LUA ERROR]"), std::string::npos) << text;
            EXPECT_NE(text.find(expected), std::string::npos) << text;
            EXPECT_EQ(text.find("event 8 "), std::string::npos) << text;
        }
    };
    std::vector<std::thread> lanes;
    for (int index = 0; index < kLanes; ++index)
    {
        lanes.emplace_back(lane, update, "update", index, "storage ");
        lanes.emplace_back(lane, requests, "requests", index, "[LUA-print] started 200");
    }
    for (std::thread& running : lanes)
        running.join();
    // The updates had their files on the way when their games ended.
    int held = 0;
    for (const auto& request : server.requests())
        held += request.path.rfind("/files/v1.1/data/", 0) == 0;
    EXPECT_GE(held, 30);
    std::remove(holdFile.c_str());
}

// Bodies far past a request's limit fail without the game's memory growing past the limit: an
// endless body, 10 GiB announced and a gzip body that decodes into 2 GiB each end in a failure,
// and the player's peak resident size grows by less than the limit plus 100 MB over what it was
// when the game started them. The game reads its own peak: a spawned child's resource usage counts
// its parent's memory too.
TEST_F(PlayerTest, BodiesPastTheLimitFailWithinTheLimitsMemory)
{
    kite::test::LocalServer server;
    server.start();
    const std::string game =
        networkGame(tmp.path() + "large-bodies", "large-bodies.lua", server.url(""));
    // The address sanitizer keeps freed blocks from reuse in a quarantine of 256 MB, which the
    // peak would count as the player's own; a small one leaves the peak to what the game holds.
    const std::vector<std::string> environment =
        kAddressSanitized ? std::vector<std::string>{"ASAN_OPTIONS=quarantine_size_mb=1"}
                          : std::vector<std::string>{};
    const PlayerRun run = play({"--headless", "--frames", "100000", game}, environment);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.said("[LUA-print] all ended")) << run.output;
    for (const char* ended : {"/big?size=10737418240&pause=300 failed total 10737418240",
                              "/chunked?size=1000000000000000 failed total 0",
                              "/gzip-bomb?size=2147483648 failed total 0"})
        EXPECT_TRUE(run.said(std::string("[LUA-print] ") + ended)) << run.output;
    const auto peak = [&](const std::string& when) {
        const std::string line = "[LUA-print] peak " + when + " ";
        const size_t at = run.output.find(line);
        return at == std::string::npos ? -1L
                                       : std::atol(run.output.c_str() + at + line.size()) * 1024L;
    };
    ASSERT_GT(peak("before"), 0) << run.output;
    // The thread sanitizer's shadow of every byte touched is several times that byte: the bound
    // is the player's own, measured without it.
    if (kThreadSanitized)
        return;
    const long grown = peak("after") - peak("before");
    EXPECT_LT(grown, (32L << 20) + 100'000'000L) << "peak resident size grew by " << grown;
}
