#include "app/CommunitySDK.h"

#include "kite/runtime/Log.h"

namespace {
bool s_started = false;
}

void CommunitySDK::startWithAppKey(const std::string& appKey, const std::string& appSecret)
{
    s_started = !appKey.empty() && !appSecret.empty();
    kite::log("CommunitySDK: start with app key *** and app secret ***%s",
              s_started ? "" : " (missing: not started)");
}

bool CommunitySDK::isStarted()
{
    return s_started;
}

void CommunitySDK::reset()
{
    s_started = false;
}
