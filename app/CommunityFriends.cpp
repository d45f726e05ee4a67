/*
 * Passes a line of text to CommunitySDK and opens nothing itself.
 */
#include "app/CommunityFriends.h"

#include "app/CommunitySDK.h"

void CommunityFriends::showFriendRequestsView()
{
    CommunitySDK::report("friend requests view");
}
