/*
 * Plays the part of the game service for sign-in and leaderboard scores. A script first registers
 * its callback with loginHandler, then showGameCenter starts the sign-in; the outcome is settled
 * at once but reaches the callback on the next frame, through authenticationChanged and
 * authenticateLocalPlayer. Scores take a separate path: they are read from and written to a plist
 * on each use, whether or not the player is signed in.
 */
#include "app/GameKitHelper.h"

#include "app/NextFrame.h"
#include "app/PlistRecord.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/scripting/lua-bindings/manual/LuaBridge.h"
#include "kite/scripting/lua-bindings/manual/LuaObjcBridge.h"

#include <pwd.h>
#include <unistd.h>

namespace {

GameKitHelper* s_shared = nullptr;

// The two login types that lead to a sign-in. With any other value the request stops after its log
// lines: the state stays as it was and the callback hears nothing.
constexpr int kLoginWithHandler = 0;
constexpr int kLoginOpeningApp = 1;

const char* const kScoresReader = "GameKitHelper";

std::string loginName()
{
    // getpwuid gives null when the user id has no entry in the password database, as can happen in
    // a container; the fixed name then stands in. The entry is the C library's own storage, so the
    // name is copied out.
    if (const passwd* entry = getpwuid(getuid()))
        return entry->pw_name;
    return "player";
}

int intOf(const kite::ValueMap& arguments, const char* key)
{
    return kite::LuaObjcBridge::argument(arguments, key).asInt();
}

} // namespace

GameKitHelper* GameKitHelper::sharedGameKitHelper()
{
    if (s_shared == nullptr)
        s_shared = new GameKitHelper();
    return s_shared;
}

void GameKitHelper::destroyInstance()
{
    delete s_shared;
    s_shared = nullptr;
}

GameKitHelper::GameKitHelper()
    : _playerId("local:" + loginName())
    , _alias(loginName())
{
}

kite::Value GameKitHelper::loginHandler(const kite::ValueMap& arguments)
{
    sharedGameKitHelper()->_callbackId = intOf(arguments, "callBack");
    return kite::Value();
}

kite::Value GameKitHelper::showGameCenter(const kite::ValueMap& arguments)
{
    GameKitHelper* helper = sharedGameKitHelper();
    helper->_loginType = intOf(arguments, "loginType");
    helper->authenticateLocalUser();
    // Cleared after the request, not before: the completion runs inside authenticateLocalUser, so
    // the flag covers the runs of one request and the next request can open again.
    helper->_openedGameCenter = false;
    return kite::Value();
}

void GameKitHelper::setLocalPlayer(const std::string& playerId, const std::string& alias)
{
    _playerId = playerId;
    _alias = alias;
}

void GameKitHelper::authenticateLocalUser()
{
    if (!_available)
        return;
    kite::log("Authenticating local user...");
    if (_authenticated)
    {
        // Nothing is scheduled on this path, so a request made after a successful sign-in brings
        // no new callback.
        kite::log("Already authenticated!");
        return;
    }
    kite::log("setAuthenticateHandler!");
    if (_loginType == kLoginOpeningApp)
    {
        // With three runs, "Error(null)" is logged three times but the opening line once, because
        // runCompletion sets _openedGameCenter on the first run.
        for (int run = 0; run < _completionRuns; ++run)
            runCompletion();
    }
    else if (_loginType == kLoginWithHandler)
        kite::log("Error(null)");
    else
        return;

    // The service answers on a later frame, through its notification.
    _authenticated = !_signInFails;
    // The lambda looks the instance up when it runs instead of capturing this, so a report still
    // waiting when the instance is destroyed has no dangling pointer to follow. By then
    // _authenticated is already set: isAuthenticated answers true one frame before the script
    // hears of it.
    runOnNextFrame([] {
        if (s_shared != nullptr)
            s_shared->authenticationChanged();
    });
}

void GameKitHelper::runCompletion()
{
    kite::log("Error(null)");
    if (_openedGameCenter)
        return;
    _openedGameCenter = true;
    kite::log("GameKitHelper (local): would open gamecenter: (not opened on this machine)");
}

void GameKitHelper::authenticationChanged()
{
    // Reads the flag as it stands on this frame, not as it was when the report was scheduled.
    if (_authenticated)
    {
        kite::log("Authentication changed: player authenticated.");
        authenticateLocalPlayer(false);
    }
    else
    {
        kite::log("Authentication changed: player not authenticated");
        authenticateLocalPlayer(true);
    }
    kite::log("authenticationChanged");
}

void GameKitHelper::authenticateLocalPlayer(bool failed)
{
    if (failed)
    {
        kite::log("失败");
        // The callback stays registered: a later success still reports.
        kite::LuaBridge::callLuaFunctionById(_callbackId,
                                             {{"code", kite::LuaValue::stringValue("1")}});
        return;
    }
    kite::log("成功");
    _userLoginSuccess = true;
    kite::LuaBridge::callLuaFunctionById(_callbackId,
                                         {{"code", kite::LuaValue::stringValue("0")},
                                          {"playerId", kite::LuaValue::stringValue(_playerId)},
                                          {"displayName", kite::LuaValue::stringValue(_alias)}});
    // Released only after the call that uses it, and only on success: a successful sign-in is the
    // last thing this registration reports.
    kite::LuaBridge::releaseLuaFunctionById(_callbackId);
}

std::string GameKitHelper::scoresPath()
{
    return kite::FileUtils::getInstance()->getWritablePath() + "gamecenter-local.plist";
}

void GameKitHelper::reportScore(int64_t score, const std::string& category)
{
    const std::string path = scoresPath();
    kite::ValueMap scores = PlistRecord::read(path, kScoresReader);
    // The subscript adds a null value for a category not seen before, which the isNull test below
    // accepts as beaten by any score, even a negative one. With 1200 stored, 900 changes nothing
    // and 1500 replaces it.
    kite::Value& best = scores[category];
    // Plist numbers are doubles here: exact for every score below 2^53.
    if (best.isNull() || best.asDouble() < static_cast<double>(score))
        best = kite::Value(static_cast<double>(score));
    // Held for the run in place of a refused file, the score still shows on the leaderboard, but
    // it is not kept: the report fails.
    if (PlistRecord::write(path, kScoresReader, scores) == PlistRecord::Stored::Written)
        kite::log("上传分数成功");
    else
        kite::log("上传分数出错.");
}

void GameKitHelper::showLeaderboard()
{
    if (!_available)
        return;
    _leaderboardShowing = true;
    kite::log("GameKitHelper (local): leaderboard of %s:", _alias.c_str());
    // Read anew each time, so a score reported a moment ago is listed. "%.0f" prints the stored
    // double as a whole number.
    for (const auto& [category, best] : PlistRecord::read(scoresPath(), kScoresReader))
        kite::log("GameKitHelper (local):   %s: %.0f", category.c_str(), best.asDouble());
}

void GameKitHelper::leaderboardViewControllerDidFinish()
{
    if (!_leaderboardShowing)
        return;
    _leaderboardShowing = false;
    kite::log("GameKitHelper (local): leaderboard closed");
}
