/*
 * Answers from CommunitySDK's current user, so no login state is kept here.
 */
#include "app/CommunityAccounts.h"

#include "app/CommunitySDK.h"

bool CommunityAccounts::isLoggedIn()
{
    return CommunitySDK::currentUser() != nullptr;
}

CommunityUser* CommunityAccounts::currentAccount()
{
    return CommunitySDK::currentUser();
}

void CommunityAccounts::logout()
{
    CommunitySDK::logOut();
}
