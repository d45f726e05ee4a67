#pragma once

class CommunityUser;

// The player's community account, for scripts (class "CommunityAccounts").
class CommunityAccounts
{
public:
    static bool isLoggedIn();
    // The logged-in player, or null.
    static CommunityUser* currentAccount();
    static void logout();
};
