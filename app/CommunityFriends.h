#pragma once

// Friend requests, for scripts (class "CommunityFriends").
class CommunityFriends
{
public:
    static void showFriendRequestsView();
};
