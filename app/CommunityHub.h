#pragma once

#include <string>

// The community window and sharing, for scripts (class "CommunityHub").
class CommunityHub
{
public:
    static void show();
    static void dismiss();
    static bool isShowing();
    // Whether the community service was started.
    static bool isEnabled();
    static void update();
    static void requestInterstitialNotification(const std::string& identifier);
    // Never ready here: the service has no notifications to show.
    static bool hasInterstitialNotification(const std::string& identifier);
    static void setScreenshotRotation(float degrees);
    static void setNotificationEnabled(bool enabled);
    static void shareImageToCommunity(const std::string& first, const std::string& second,
                                      const std::string& third);
    static void shareVideoToCommunity(const std::string& first, const std::string& second,
                                      const std::string& third);
    static void shareScreenshotToCommunity(const std::string& first, const std::string& second);
};
