#include "app/AppSettings.h"

// The build passes every setting as a compile definition of this library.
const char* AppSettings::scriptKey()
{
    return KITE_SCRIPT_KEY;
}

const char* AppSettings::scriptSign()
{
    return KITE_SCRIPT_SIGN;
}

const char* AppSettings::communityAppKey()
{
    return KITE_COMMUNITY_APP_KEY;
}

const char* AppSettings::communityAppSecret()
{
    return KITE_COMMUNITY_APP_SECRET;
}

const char* AppSettings::rewardedVideoAppKey()
{
    return KITE_REWARDED_VIDEO_APP_KEY;
}

const char* AppSettings::analyticsAppId()
{
    return KITE_ANALYTICS_APP_ID;
}
