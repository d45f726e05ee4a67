#pragma once

#include <string>

// The community service the game signs players into. This machine has no such service: the
// layer records that it was started and reports the call, its credentials shown as ***.
class CommunitySDK
{
public:
    static void startWithAppKey(const std::string& appKey, const std::string& appSecret);
    static bool isStarted();
    // Back to not started (for a new launch in the same process).
    static void reset();
};
