#pragma once

#include "kite/platform/GLView.h"

#include <cstdint>
#include <vector>

namespace kite::test {

// A touch phase as the GL view receives it from the platform.
enum class Phase
{
    Began,
    Moved,
    Ended,
    Cancelled,
};

// Several fingers in one event, all at (x, y) in view pixels, handed to the view as the platform
// hands them.
inline void injectTouches(GLView* view, Phase phase, const std::vector<intptr_t>& ids, float x,
                          float y)
{
    const int count = static_cast<int>(ids.size());
    const std::vector<float> xs(ids.size(), x);
    const std::vector<float> ys(ids.size(), y);
    // A switch, not a table of member pointers: gcc's UBSan build calls the table's first entry
    // for every phase.
    switch (phase)
    {
    case Phase::Began:
        view->handleTouchesBegin(count, ids.data(), xs.data(), ys.data());
        break;
    case Phase::Moved:
        view->handleTouchesMove(count, ids.data(), xs.data(), ys.data());
        break;
    case Phase::Ended:
        view->handleTouchesEnd(count, ids.data(), xs.data(), ys.data());
        break;
    case Phase::Cancelled:
        view->handleTouchesCancel(count, ids.data(), xs.data(), ys.data());
        break;
    }
}

} // namespace kite::test
