#pragma once

#include <string>

namespace kite {
namespace experimental {

// Limits shared by every sound played under one name: how many may play at once and how soon
// the next may start. The engine keeps its own copy per name; a caller's object stays the
// caller's.
struct AudioProfile
{
    std::string name;
    // 0: no limit.
    unsigned int maxInstances = 0;
    // Seconds; values up to 0.0001 mean none.
    double minDelay = 0.0;
};

} // namespace experimental
} // namespace kite
