#pragma once

#include "app/RewardedVideoSDK.h"
#include "kite/runtime/Value.h"

// The game's listener to the rewarded-video service, installed at launch. It hands the close
// and failure reports of a video to the script's callback, once: the report consumes the
// callback. A close says whether the player earned the reward ("rewarded" "1" or "0"), so a
// player who closes the video early is not paid.
class RewardedVideoDelegate : public RewardedVideoSDKDelegate
{
public:
    // Script entry point (through LuaObjcBridge): stores the "callBack" id; an earlier id is
    // replaced, not released.
    static kite::Value showRewardedHandler(const kite::ValueMap& arguments);
    // Forgets the stored callback id (for a new launch in the same process).
    static void reset();

    void rewardedVideoDidOpen() override;
    void rewardedVideoDidReward() override;
    void rewardedVideoDidClose() override;
    void rewardedVideoDidFail(const std::string& error) override;

private:
    bool _rewarded = false;
};
