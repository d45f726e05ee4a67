#include "app/AnalyticsSDK.h"

#include "kite/runtime/Log.h"

namespace {
bool s_started = false;
std::string s_channel;
} // namespace

void AnalyticsSDK::startWithAppId(const std::string& appId, const std::string& channel)
{
    s_started = !appId.empty();
    s_channel = channel;
    kite::log("AnalyticsSDK: start with app id *** on channel \"%s\"%s", channel.c_str(),
              s_started ? "" : " (missing: not started)");
}

bool AnalyticsSDK::isStarted()
{
    return s_started;
}

const std::string& AnalyticsSDK::getChannel()
{
    return s_channel;
}

void AnalyticsSDK::reset()
{
    s_started = false;
    s_channel.clear();
}
