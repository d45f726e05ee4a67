#pragma once

struct lua_State;

namespace kite {
// The script classes of the community service: CommunityTagging, CommunityHub,
// CommunityAccounts and CommunityFriends (and the empty CommunityUser). Generated from
// app/lua-bindings/descriptions/community.py.
int register_all_community(lua_State* L);
} // namespace kite

using kite::register_all_community;
