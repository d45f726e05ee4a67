#pragma once

struct lua_State;

// The script classes of the community service: CommunityHub, CommunityAccounts,
// CommunityFriends and CommunityTagging.
int register_all_community(lua_State* L);
