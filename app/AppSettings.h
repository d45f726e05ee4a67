#pragma once

// Settings supplied with the build (CMake cache variables of the same names). The script key and
// sign unlock the game's encrypted scripts; the others identify the game to the outside
// services. All are secrets: never logged.
class AppSettings
{
public:
    static const char* scriptKey();
    static const char* scriptSign();
    static const char* communityAppKey();
    static const char* communityAppSecret();
    static const char* rewardedVideoAppKey();
    static const char* analyticsAppId();
    // The analytics channel the game is distributed through.
    static const char* analyticsChannel() { return "App Store"; }
};
