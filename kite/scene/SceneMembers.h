#pragma once

#include <algorithm>
#include <vector>

namespace kite {

// The lists a scene keeps of members of its running tree (cameras, lights). Members join and leave
// them themselves as they enter and exit; a list holds its members without references, so each
// member is in it at most once.

// Appends the member unless it is listed already; true when it was appended.
template <class T>
bool addSceneMember(std::vector<T*>& members, T* member)
{
    if (std::find(members.begin(), members.end(), member) != members.end())
        return false;
    members.push_back(member);
    return true;
}

// Removes the member's entry, if it has one.
template <class T>
void removeSceneMember(std::vector<T*>& members, T* member)
{
    auto found = std::find(members.begin(), members.end(), member);
    if (found != members.end())
        members.erase(found);
}

} // namespace kite
