#pragma once

#include <string>
#include <vector>

class CommunityUser;

// The community service the game signs players into. This machine has no such service: the
// layer keeps plain local state for the facade classes (CommunityHub, CommunityAccounts,
// CommunityFriends, CommunityTagging) and reports each call a script makes; starting it, on every
// launch, is quiet.
// Tests log a player in and read what was tagged.
class CommunitySDK
{
public:
    static void startWithAppKey(const std::string& appKey, const std::string& appSecret);
    static bool isStarted();
    // Back to not started, with nothing showing, nobody logged in and nothing tagged.
    static void reset();

    static void setShowing(bool showing);
    static bool isShowing();

    // Test hook: the player the service would have signed in (empty: nobody).
    static void logInPlayer(const std::string& playerName);
    static void logOut();
    // The logged-in player, or null.
    static CommunityUser* currentUser();

    // Logs a facade call that has no local effect.
    static void report(const std::string& call);
    // Records a tagging call; true while the service is started.
    static bool tag(const std::string& call);
    static const std::vector<std::string>& taggedCalls();
};
