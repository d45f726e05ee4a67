#pragma once

#include "kite/runtime/Value.h"

#include <cstdint>
#include <string>

// Signs the local player in to the game service when a script asks, and reports the outcome to
// the script's callback. This machine has no game service: the local player is always there and
// signs in (unless a test says it fails) with the id and alias of the settings below; every line
// of the stand-in's own starts with "GameKitHelper (local):". The authentication-changed report
// arrives on the frame after the sign-in request, as it would from the service. Scores are kept
// in "gamecenter-local.plist" in the writable folder. Main thread only.
class GameKitHelper
{
public:
    static GameKitHelper* sharedGameKitHelper();
    // Forgets the instance, its callback and every test setting.
    static void destroyInstance();

    // Script entry points (through LuaObjcBridge).
    // Stores the "callBack" id; an earlier id is replaced, not released.
    static kite::Value loginHandler(const kite::ValueMap& arguments);
    // Stores the "loginType" and starts the sign-in.
    static kite::Value showGameCenter(const kite::ValueMap& arguments);

    bool isGameCenterAvailable() const { return _available; }
    bool gameCenterAvailable() const { return _available; }
    bool isAuthenticated() const { return _authenticated; }
    void authenticateLocalUser();
    void authenticationChanged();
    void authenticateLocalPlayer(bool failed);
    void showLeaderboard();
    void leaderboardViewControllerDidFinish();
    // Keeps the best (largest) score of the category. Something in the scores file's place is
    // refused (one line) and left standing: the scores are then held until the game ends.
    void reportScore(int64_t score, const std::string& category);

    static std::string scoresPath();
    // The local player's id ("local:" and the login name by default) and alias (the login name).
    void setLocalPlayer(const std::string& playerId, const std::string& alias);
    const std::string& getPlayerId() const { return _playerId; }
    const std::string& getAlias() const { return _alias; }

    // Test switches: no game service at all; sign-in refused; how often the type-1 completion
    // runs per request.
    void setAvailable(bool available) { _available = available; }
    void setSignInFails(bool fails) { _signInFails = fails; }
    void setCompletionRuns(int runs) { _completionRuns = runs; }

private:
    GameKitHelper();

    void runCompletion();

    bool _available = true;
    bool _signInFails = false;
    int _completionRuns = 1;
    bool _authenticated = false;
    bool _userLoginSuccess = false;
    bool _leaderboardShowing = false;
    int _callbackId = 0;
    int _loginType = 0;
    bool _openedGameCenter = false;
    std::string _playerId;
    std::string _alias;
};
