#include "app/Player.h"

#include "app/AppConfig.h"
#include "app/Keychain.h"
#include "app/MessageBoxAlertPresenter.h"
#include "kite/audio/AudioEngine.h"

#include "kite/platform/FramebufferImage.h"
#include "kite/platform/GL.h"
#include "kite/platform/GLView.h"
#include "kite/platform/Image.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/platform/linux/DisplayConnection.h"
#include "kite/platform/linux/FileUtilsLinux.h"
#include "kite/platform/linux/GLViewImpl.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "kite/platform/linux/KTEAGLView.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/network/HttpClient.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr double kFrameStep = 1.0 / 60;
constexpr int kWarmUpFrames = 20;

// The name of config.json, else the folder's own (the root folder has none: its path, then).
std::string gameName(const std::string& folder)
{
    const std::string& configured = AppConfig::getInstance()->getName();
    if (!configured.empty())
        return configured;
    const std::string last = std::filesystem::path(folder).filename().string();
    return last.empty() ? folder : last;
}

kite::GLView* currentView()
{
    return kite::Director::exists() ? kite::Director::getInstance()->getOpenGLView() : nullptr;
}

} // namespace

int Player::main(int argc, const char* const* argv)
{
    PlayerOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error))
    {
        std::fprintf(stderr, "kite-player: %s\n%s\n", error.c_str(), PlayerOptions::kUsage);
        return USAGE;
    }
    if (options.help)
    {
        std::printf("%s\n\n%s\n", PlayerOptions::kUsage, PlayerOptions::kHelp);
        return SUCCESS;
    }
    return Player(options).run();
}

Player::Player(const PlayerOptions& options)
    : _options(options)
{
}

int Player::run()
{
    if (!useGameFolder())
        return FAILURE;

    bool windowed = false;
    if (!chooseSurface(&windowed))
        return USAGE;
    kite::GLViewImpl::_multisamplingCount = static_cast<unsigned>(_options.samples);
    if (_options.strict)
        stopAtTheFirstScriptError();
    switch (launch(windowed))
    {
    case AppController::LaunchResult::NO_VIEW:
        kite::log("kite-player: no view to run the game in");
        return FAILURE;
    case AppController::LaunchResult::LAUNCH_FAILED:
        kite::log("kite-player: the game at %s failed to launch", _options.gameDir.c_str());
        shutDown();
        return FAILURE;
    case AppController::LaunchResult::RUNNING:
        break;
    }

    if (_options.frames >= 0)
        runFrames(_options.frames);
    else
        runUntilEnded();

    int status = SUCCESS;
    if (_scriptFailed)
    {
        kite::log("kite-player: the run ends at the first script error (--strict)");
        status = FAILURE;
    }
    else if (!_options.screenshot.empty())
    {
        if (_screenshot == Screenshot::NOT_TAKEN)
            takeScreenshot();
        if (_screenshot == Screenshot::WRITTEN)
        {
            kite::log("kite-player: screenshot written to %s", _options.screenshot.c_str());
        }
        else
        {
            kite::log("kite-player: cannot write the screenshot %s", _options.screenshot.c_str());
            status = FAILURE;
        }
    }
    shutDown();
    return status;
}

bool Player::chooseSurface(bool* windowed)
{
    const std::string display = kite::DisplayConnection::namedDisplay();
    *windowed = _options.opensWindow(!display.empty());
    if (!*windowed || display.empty())
        return true;
    _display = std::make_unique<kite::DisplayConnection>();
    if (_display->answers())
        return true;
    _display.reset();
    if (_options.surface == PlayerOptions::Surface::WINDOW)
    {
        kite::log("kite-player: --window: the display %s does not answer, so no window can open",
                  display.c_str());
        return false;
    }
    kite::log("kite-player: the display %s does not answer; the game runs headless",
              display.c_str());
    *windowed = false;
    return true;
}

AppController::LaunchResult Player::launch(bool windowed)
{
    // Headless, alerts are only logged (and stay open until the game cancels them).
    static MessageBoxAlertPresenter messageBoxes;
    if (windowed)
        kite::AlertPresenter::install(&messageBoxes);
    AppController::LaunchResult result = _controller.didFinishLaunching(windowed);
    // An open window holds the display itself now.
    _display.reset();
    // A display that answers may still refuse us a window (no GLES context for it): unless a
    // window was asked for, the game still runs, off screen.
    if (result == AppController::LaunchResult::NO_VIEW && windowed
        && _options.surface == PlayerOptions::Surface::CHOSEN_BY_DISPLAY)
    {
        kite::log("kite-player: no window opens on the display; the game runs headless");
        kite::AlertPresenter::install(nullptr);
        result = _controller.didFinishLaunching(false);
    }
    return result;
}

bool Player::useGameFolder()
{
    char resolved[PATH_MAX];
    struct stat info;
    if (realpath(_options.gameDir.c_str(), resolved) == nullptr || stat(resolved, &info) != 0
        || !S_ISDIR(info.st_mode))
    {
        kite::log("kite-player: the game folder %s does not exist or is not a folder",
                  _options.gameDir.c_str());
        return false;
    }
    // Before anything reads a file (config.json first): the game's files are found first.
    kite::FileUtilsLinux::setGameResourceRootPath(resolved);
    kite::FileUtils::getInstance()->addSearchPath(resolved, true);
    // Before anything saves: the game's saves go to a folder of its own.
    kite::FileUtilsLinux::setGameName(gameName(resolved));
    return true;
}

void Player::stopAtTheFirstScriptError()
{
    // The error has been logged with its traceback; the frame loops stop after this frame.
    kite::LuaEngine::getInstance()->getLuaStack()->setErrorObserver(
        [this] { _scriptFailed = true; });
}

void Player::pollWhileInBackground()
{
    // The Director draws nothing in the background, and with it polls nothing: the player keeps
    // listening to the window, or it could never come back.
    if (!_controller.isInBackground())
        return;
    if (kite::GLView* view = currentView())
        view->pollEvents();
}

void Player::runFrames(int frames)
{
    kite::KTDirectorCaller* caller = kite::KTDirectorCaller::sharedDirectorCaller();
    // The first frames load and warm caches; the mean wall time per frame is taken after them.
    const int warmUpFrames = std::min(kWarmUpFrames, frames / 2);
    auto measureStart = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= frames && kite::Director::exists() && !_scriptFailed; ++frame)
    {
        pollWhileInBackground();
        takeScreenshotIfEnding();
        caller->stepFrames(1, kFrameStep);
        if (frame == _options.backgroundAtFrame)
        {
            _controller.applicationDidEnterBackground();
            _controller.applicationWillEnterForeground();
        }
        if (frame == warmUpFrames)
            measureStart = std::chrono::steady_clock::now();
    }
    if (frames > warmUpFrames && kite::Director::exists() && !_scriptFailed)
    {
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - measureStart;
        kite::log("kite-player: %.2f ms per frame over %d frames after %d warm-up frames, %zd draw "
                  "calls in the last frame",
                  elapsed.count() / (frames - warmUpFrames), frames - warmUpFrames, warmUpFrames,
                  kite::Director::getInstance()->getRenderer()->getDrawnBatches());
    }
}

void Player::runUntilEnded()
{
    int frame = 0;
    while (kite::Director::exists() && !_scriptFailed)
    {
        pollWhileInBackground();
        takeScreenshotIfEnding();
        kite::KTDirectorCaller* caller = kite::KTDirectorCaller::sharedDirectorCaller();
        caller->doCaller();
        if (++frame == _options.backgroundAtFrame)
        {
            _controller.applicationDidEnterBackground();
            _controller.applicationWillEnterForeground();
        }
        // The frame's own work counts against its interval: sleep only until the next deadline.
        if (kite::Director::exists())
            kite::KTDirectorCaller::sharedDirectorCaller()->waitForNextFrame();
    }
}

void Player::takeScreenshotIfEnding()
{
    if (!_options.screenshot.empty() && _screenshot == Screenshot::NOT_TAKEN
        && kite::Director::exists() && kite::Director::getInstance()->isEnding())
        takeScreenshot();
}

void Player::takeScreenshot()
{
    _screenshot = saveScreenshot(_options.screenshot) ? Screenshot::WRITTEN : Screenshot::FAILED;
}

bool Player::saveScreenshot(const std::string& path) const
{
    kite::GLView* view = currentView();
    kite::KTEAGLView* surface = view != nullptr ? view->getEAGLView() : nullptr;
    if (surface == nullptr || !surface->makeCurrent())
    {
        kite::log("kite-player: no frame to take a screenshot of: the view is gone");
        return false;
    }
    if (kite::Director::getInstance()->getTotalFrames() == 0)
    {
        kite::log("kite-player: no frame to take a screenshot of: none was drawn");
        return false;
    }
    kite::Image* image =
        kite::newImageOfViewFrame(*view, surface->getWidth(), surface->getHeight());
    const bool saved = image != nullptr && image->saveToFile(path, true);
    if (image != nullptr)
        image->release();
    return saved;
}

void Player::shutDown()
{
    kite::AlertPresenter::install(nullptr);
    // Sounds played by id stop with the game, and their device closes while the engine's own
    // state still exists (the application object outlives it, so it cannot do this at exit).
    kite::experimental::AudioEngine::end();
    // No thread outlives the game: the network and update threads are stopped and waited for,
    // and what they handed back reaches its owners, which let go of what they held.
    kite::WorkerThreads::closeForExit();
    // Cookies the game keeps are written, and the keychain's items a busy lock held back (the
    // Director's end writes the settings and the store's receipts).
    kite::network::HttpClient::destroyInstance();
    Keychain::writeHeldItems();
    if (kite::Director::exists())
    {
        kite::Director::getInstance()->end();
        kite::Director::getInstance()->mainLoop();
    }
    kite::KTDirectorCaller::destroy();
    kite::ScriptEngineManager::destroyInstance();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
}
