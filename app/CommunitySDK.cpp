/*
 * Holds one community session for the whole process in file-scope variables, which the static
 * functions read and change. Started, showing and logged-in are independent states: a player can
 * log in, or a call be tagged, before the start.
 */
#include "app/CommunitySDK.h"

#include "app/CommunityUser.h"
#include "kite/runtime/Log.h"

namespace {

bool s_started = false;
bool s_showing = false;
CommunityUser* s_user = nullptr;
std::vector<std::string> s_tagged;

} // namespace

void CommunitySDK::startWithAppKey(const std::string& appKey, const std::string& appSecret)
{
    // Overwrites the earlier state: a later call with either string empty turns a started service
    // back to not started.
    s_started = !appKey.empty() && !appSecret.empty();
}

bool CommunitySDK::isStarted()
{
    return s_started;
}

void CommunitySDK::reset()
{
    s_started = false;
    s_showing = false;
    logOut();
    s_tagged.clear();
}

void CommunitySDK::setShowing(bool showing)
{
    s_showing = showing;
    kite::log("CommunitySDK: community window %s", showing ? "shown" : "dismissed");
}

bool CommunitySDK::isShowing()
{
    return s_showing;
}

void CommunitySDK::logInPlayer(const std::string& playerName)
{
    // Runs before the name is checked, so an empty name still ends the previous player's session.
    logOut();
    if (playerName.empty())
        return;
    s_user = new CommunityUser(playerName);
    kite::log("CommunitySDK: player %s logged in", playerName.c_str());
}

void CommunitySDK::logOut()
{
    if (s_user == nullptr)
        return;
    s_user->release();
    s_user = nullptr;
    kite::log("CommunitySDK: player logged out");
}

CommunityUser* CommunitySDK::currentUser()
{
    return s_user;
}

void CommunitySDK::report(const std::string& call)
{
    kite::log("CommunitySDK: %s: no community service on this machine", call.c_str());
}

bool CommunitySDK::tag(const std::string& call)
{
    // Recorded even when the service is not started; only the returned value tells the difference.
    s_tagged.push_back(call);
    kite::log("CommunitySDK: tagged %s", call.c_str());
    return s_started;
}

const std::vector<std::string>& CommunitySDK::taggedCalls()
{
    return s_tagged;
}
