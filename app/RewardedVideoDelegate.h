#pragma once

#include "app/RewardedVideoSDK.h"

// The game's listener to the rewarded-video service, installed at launch. It will hand the
// close and failure reports to the script's callback; until then it takes every report quietly.
class RewardedVideoDelegate : public RewardedVideoSDKDelegate
{};
