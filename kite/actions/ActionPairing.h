#pragma once

#include "kite/actions/ExtraAction.h"
#include "kite/actions/FiniteTimeAction.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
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

// A list of up to this many actions folds from the left. Every walk through a timeline (start,
// update, stop, clone, reverse, release) recurses as deep as its tree of pairs, so a longer list
// folds runs of this many and joins the runs pairwise, level by level: 300,000 actions nest
// about 1,050 deep instead of 300,000.
constexpr size_t kLeftFoldedRun = 1024;

// The actions from first to last (at least one) paired from the left; null when a pair is refused.
template <class Pair, class Iterator>
FiniteTimeAction* foldFromLeft(Iterator first, Iterator last)
{
    FiniteTimeAction* paired = *first++;
    for (; paired && first != last; ++first)
        paired = Pair::createWithTwoActions(paired, *first);
    return paired;
}

// Builds a timeline of pairs from the left: (a, b, c) is pair(pair(a, b), c), so each pair only ever
// has two children; past kLeftFoldedRun actions, runs folded so are joined as a balanced tree. The
// order of the actions, and so each one's time in a sequence, stays as listed. A single action is
// paired with the empty filler; an empty list gives null.
template <class Pair, class Actions>
Pair* pairFromLeft(const Actions& actions)
{
    const auto count = static_cast<size_t>(std::distance(actions.begin(), actions.end()));
    if (count == 0)
        return nullptr;
    if (count == 1)
        return Pair::createWithTwoActions(*actions.begin(), ExtraAction::create());
    std::vector<FiniteTimeAction*> level;
    for (auto next = actions.begin(); next != actions.end();)
    {
        const auto run = static_cast<std::ptrdiff_t>(std::min<size_t>(
            kLeftFoldedRun, static_cast<size_t>(std::distance(next, actions.end()))));
        FiniteTimeAction* folded = foldFromLeft<Pair>(next, next + run);
        if (!folded)
            return nullptr;
        level.push_back(folded);
        next += run;
    }
    while (level.size() > 1)
    {
        std::vector<FiniteTimeAction*> joined;
        for (size_t i = 0; i < level.size(); i += 2)
        {
            FiniteTimeAction* pair = i + 1 < level.size()
                                         ? Pair::createWithTwoActions(level[i], level[i + 1])
                                         : level[i];
            if (!pair)
                return nullptr;
            joined.push_back(pair);
        }
        level.swap(joined);
    }
    // Two actions or more always end in a pair.
    return static_cast<Pair*>(level.front());
}

} // namespace kite::detail
