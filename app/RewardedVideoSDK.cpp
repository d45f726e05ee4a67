/*
 * Answers video requests from a scripted outcome, through one instance made on first use. Init
 * reports to the delegate before it returns, while a shown video reports from a callback queued
 * for the next frame. That callback looks up the instance and delegate afresh, so both may change
 * in between.
 */
#include "app/RewardedVideoSDK.h"

#include "app/NextFrame.h"
#include "kite/runtime/Log.h"

namespace {
RewardedVideoSDK* s_sharedInstance = nullptr;
}

RewardedVideoSDK* RewardedVideoSDK::sharedInstance()
{
    if (s_sharedInstance == nullptr)
        s_sharedInstance = new RewardedVideoSDK();
    return s_sharedInstance;
}

void RewardedVideoSDK::destroyInstance()
{
    delete s_sharedInstance;
    // Without the reset, sharedInstance() would hand out the deleted object instead of making a
    // new one.
    s_sharedInstance = nullptr;
}

void RewardedVideoSDK::setRewardedVideoDelegate(RewardedVideoSDKDelegate* delegate)
{
    _delegate = delegate;
}

void RewardedVideoSDK::initRewardedVideoWithAppKey(const std::string& appKey,
                                                   const std::string& userId)
{
    _userId = userId;
    // The user id above is kept even when an empty app key makes init fail.
    _initialized = !appKey.empty() && !userId.empty();
    if (_delegate == nullptr)
        return;
    if (_initialized)
        _delegate->rewardedVideoInitSucceeded();
    else
        _delegate->rewardedVideoInitFailed("missing app key or user id");
}

void RewardedVideoSDK::showRewardedVideo()
{
    const NextVideo outcome = _nextVideo;
    // One script serves one request: after REWARD_THEN_CLOSE, a second call in the same frame
    // already gets FAIL.
    _nextVideo = NextVideo::FAIL;
    kite::log("RewardedVideoSDK: show rewarded video%s",
              outcome == NextVideo::FAIL ? ": no ad service on this machine" : " (scripted)");
    // Captures the outcome but not this, which may be deleted before the callback runs.
    runOnNextFrame([outcome] {
        // The delegate of that frame: the game may have gone meanwhile.
        RewardedVideoSDKDelegate* delegate =
            s_sharedInstance != nullptr ? s_sharedInstance->_delegate : nullptr;
        if (delegate == nullptr)
            return;
        if (outcome == NextVideo::FAIL)
        {
            delegate->rewardedVideoDidFail("no ad service");
            return;
        }
        delegate->rewardedVideoDidOpen();
        delegate->rewardedVideoDidStart();
        delegate->rewardedVideoDidEnd();
        if (outcome == NextVideo::REWARD_THEN_CLOSE)
            delegate->rewardedVideoDidReward();
        delegate->rewardedVideoDidClose();
    });
}
