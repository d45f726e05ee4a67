#pragma once

#include "kite/actions/ExtraAction.h"
#include "kite/actions/FiniteTimeAction.h"
#include "kite/runtime/Log.h"

#include <initializer_list>
#include <vector>

namespace kite::detail {

// Composite actions refuse a missing child (a reverse of an action that has none lands here) with a
// log line naming the composite, instead of failing later on the first frame.
inline bool childrenPresent(const char* owner, std::initializer_list<const Action*> children)
{
    for (const Action* child : children)
    {
        if (!child)
        {
            log("%s: missing action", owner);
            return false;
        }
    }
    return true;
}

// The actions of a list written out by hand, up to its null terminator.
inline std::vector<FiniteTimeAction*> untilNull(std::initializer_list<FiniteTimeAction*> actions)
{
    std::vector<FiniteTimeAction*> listed;
    for (FiniteTimeAction* action : actions)
    {
        if (!action)
            break;
        listed.push_back(action);
    }
    return listed;
}

// Builds a timeline of pairs from the left: (a, b, c) is pair(pair(a, b), c), so each pair only ever
// has two children. A single action is paired with the empty filler; an empty list gives null.
template <class Pair, class Actions>
Pair* pairFromLeft(const Actions& actions)
{
    auto next = actions.begin();
    if (next == actions.end())
        return nullptr;
    FiniteTimeAction* first = *next++;
    if (next == actions.end())
        return Pair::createWithTwoActions(first, ExtraAction::create());
    Pair* paired = Pair::createWithTwoActions(first, *next++);
    for (; paired && next != actions.end(); ++next)
        paired = Pair::createWithTwoActions(paired, *next);
    return paired;
}

} // namespace kite::detail
