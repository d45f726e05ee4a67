#pragma once

#include <string>

// What the rewarded-video service reports to its delegate; every report does nothing unless
// the delegate says otherwise.
class RewardedVideoSDKDelegate
{
public:
    virtual ~RewardedVideoSDKDelegate() = default;

    virtual void rewardedVideoInitSucceeded() {}
    virtual void rewardedVideoInitFailed(const std::string& error) {}
    virtual void rewardedVideoAvailabilityChanged(bool available) {}
    virtual void rewardedVideoDidReward() {}
    virtual void rewardedVideoDidOpen() {}
    virtual void rewardedVideoDidStart() {}
    virtual void rewardedVideoDidEnd() {}
    virtual void rewardedVideoDidClose() {}
    virtual void rewardedVideoDidFail(const std::string& error) {}
};

// The rewarded-video ad service. This machine has none: the layer keeps the delegate and the
// user id it is given, quietly (the launch sets them up), and reports each video asked for. A video
// asked for plays as a test scripted it; unscripted, it cannot be shown, which the delegate hears
// as a failure. The delegate hears on the next frame, on the main thread, as from the service.
class RewardedVideoSDK
{
public:
    // How the next video asked for goes.
    enum class NextVideo
    {
        FAIL,
        CLOSE_WITHOUT_REWARD,
        REWARD_THEN_CLOSE,
    };

    static RewardedVideoSDK* sharedInstance();
    // Forgets the instance and its delegate.
    static void destroyInstance();

    // Not owned; null forgets the delegate.
    void setRewardedVideoDelegate(RewardedVideoSDKDelegate* delegate);
    RewardedVideoSDKDelegate* getRewardedVideoDelegate() const { return _delegate; }
    void initRewardedVideoWithAppKey(const std::string& appKey, const std::string& userId);
    const std::string& getUserId() const { return _userId; }
    bool isInitialized() const { return _initialized; }
    void showRewardedVideo();
    // Test hook: scripts the next video (then back to failing).
    void scriptNextVideo(NextVideo outcome) { _nextVideo = outcome; }

private:
    RewardedVideoSDK() = default;

    RewardedVideoSDKDelegate* _delegate = nullptr;
    std::string _userId;
    bool _initialized = false;
    NextVideo _nextVideo = NextVideo::FAIL;
};
