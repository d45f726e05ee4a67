#pragma once

#include "kite/platform/linux/KTDirectorCaller.h"

#include <chrono>
#include <functional>
#include <thread>

namespace kite::test {

// Steps frames until `done` holds or `seconds` of wall time have passed; whether it held.
inline bool stepFramesUntil(const std::function<bool()>& done, double seconds = 5.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        KTDirectorCaller::sharedDirectorCaller()->stepFrames(1, 1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace kite::test
