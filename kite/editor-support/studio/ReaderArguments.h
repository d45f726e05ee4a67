#pragma once

#include <initializer_list>
#include <utility>

namespace studio {

// The null check every studio reader entry makes before it reads: callers (the GUI reader,
// scripts) may hand in nothing, and that is refused with a log line naming what was missing.
class ReaderArguments
{
public:
    using Named = std::pair<const char*, const void*>;

    // True, after logging "<where>: no <name>" for the first null argument, when any is null.
    static bool anyMissing(const char* where, std::initializer_list<Named> arguments);
};

} // namespace studio
