/*
 * Forwards the scripts' window and sharing calls to CommunitySDK, which holds the showing and
 * started flags, so this class has no state of its own. Sharing, rotation and notification
 * requests become a line of text handed to report().
 */
#include "app/CommunityHub.h"

#include "app/CommunitySDK.h"

void CommunityHub::show()
{
    CommunitySDK::setShowing(true);
}

void CommunityHub::dismiss()
{
    CommunitySDK::setShowing(false);
}

bool CommunityHub::isShowing()
{
    return CommunitySDK::isShowing();
}

bool CommunityHub::isEnabled()
{
    // Depends on the service being started, not on whether the window is showing.
    return CommunitySDK::isStarted();
}

void CommunityHub::update()
{
}

void CommunityHub::requestInterstitialNotification(const std::string& identifier)
{
    CommunitySDK::report("interstitial notification \"" + identifier + "\" requested");
}

bool CommunityHub::hasInterstitialNotification(const std::string& identifier)
{
    return false;
}

void CommunityHub::setScreenshotRotation(float degrees)
{
    // to_string writes six decimals, so 90 is reported as 90.000000.
    CommunitySDK::report("screenshot rotation " + std::to_string(degrees));
}

void CommunityHub::setNotificationEnabled(bool enabled)
{
    CommunitySDK::report(enabled ? "notifications on" : "notifications off");
}

void CommunityHub::shareImageToCommunity(const std::string& first, const std::string& second,
                                         const std::string& third)
{
    // The strings are quoted in the order given and not escaped; an empty one shows as a bare pair
    // of quotes.
    CommunitySDK::report("share image \"" + first + "\" \"" + second + "\" \"" + third + "\"");
}

void CommunityHub::shareVideoToCommunity(const std::string& first, const std::string& second,
                                         const std::string& third)
{
    CommunitySDK::report("share video \"" + first + "\" \"" + second + "\" \"" + third + "\"");
}

void CommunityHub::shareScreenshotToCommunity(const std::string& first, const std::string& second)
{
    CommunitySDK::report("share screenshot \"" + first + "\" \"" + second + "\"");
}
