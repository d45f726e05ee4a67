#pragma once

#include <string>

// The analytics service the game reports to. This machine has none: the layer records that it
// was started and reports the call, the app id shown as ***.
class AnalyticsSDK
{
public:
    static void startWithAppId(const std::string& appId, const std::string& channel);
    static bool isStarted();
    static const std::string& getChannel();
    // Back to not started (for a new launch in the same process).
    static void reset();
};
