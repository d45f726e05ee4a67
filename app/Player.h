#pragma once

#include "app/AppController.h"
#include "app/PlayerOptions.h"
#include "kite/platform/linux/DisplayConnection.h"

#include <memory>

// Runs a game folder: makes it the place every file is found first and names the game's own save
// folder after it (or after config.json's name), launches the game through
// the application delegate, drives its frames (a fixed number with a fixed step, or in real time
// until the window closes or the Director ends) and optionally saves the last frame as a PNG.
// Unless told, it opens a window when a display is named and answers, and draws off screen
// otherwise.
// While the game is in the background no frame is drawn, yet window events are still handled.
class Player
{
public:
    enum ExitStatus
    {
        SUCCESS = 0,
        // The game folder, the view, the launch or the screenshot failed, or a script failed under
        // --strict (logged).
        FAILURE = 1,
        USAGE = 2,
    };

    // Parses the command line and runs; returns the process's exit status.
    static int main(int argc, const char* const* argv);

    explicit Player(const PlayerOptions& options);
    int run();

private:
    // What became of the screenshot asked for.
    enum class Screenshot
    {
        NOT_TAKEN,
        WRITTEN,
        FAILED,
    };

    bool useGameFolder();
    // Whether the game opens a window: as the options say, or, left to choose, when a display is
    // named and answers (headless, with a line saying so, when it does not). False, logged, when
    // --window meets a display that does not answer.
    bool chooseSurface(bool* windowed);
    // Opens the view (a window, or off screen) and launches the game in it.
    AppController::LaunchResult launch(bool windowed);
    // --strict: a script error ends the run after its frame.
    void stopAtTheFirstScriptError();
    // One frame: window events are handled even while the game is in the background.
    void pollWhileInBackground();
    void runFrames(int frames);
    void runUntilEnded();
    // Before a frame: once the game has asked to end, the next frame tears the view down, so the
    // frame drawn last is saved now, whatever ended the game (a script, the window's close).
    void takeScreenshotIfEnding();
    // Saves the screenshot asked for, once, and notes how it went.
    void takeScreenshot();
    // Reads the default framebuffer back and writes it, top row first.
    bool saveScreenshot(const std::string& path) const;
    void shutDown();

    PlayerOptions _options;
    AppController _controller;
    bool _scriptFailed = false;
    Screenshot _screenshot = Screenshot::NOT_TAKEN;
    // The display checked for the window, held until the window opens on it.
    std::unique_ptr<kite::DisplayConnection> _display;
};
