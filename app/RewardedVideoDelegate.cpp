/*
 * Joins two pieces of state when a video ends: the script's callback id, shared by the process,
 * and the reward flag of this listener. The id must be stored before the close or failure arrives,
 * as the report goes to whichever id is held then.
 */
#include "app/RewardedVideoDelegate.h"

#include "kite/scripting/lua-bindings/manual/LuaBridge.h"
#include "kite/scripting/lua-bindings/manual/LuaObjcBridge.h"

namespace {

int s_callbackId = 0;

// Calls the stored callback with the report, then releases it: a video reports once.
void report(const kite::LuaValueDict& result)
{
    kite::LuaBridge::callLuaFunctionById(s_callbackId, result);
    kite::LuaBridge::releaseLuaFunctionById(s_callbackId);
}

} // namespace

kite::Value RewardedVideoDelegate::showRewardedHandler(const kite::ValueMap& arguments)
{
    s_callbackId = kite::LuaObjcBridge::argument(arguments, "callBack").asInt();
    return kite::Value();
}

void RewardedVideoDelegate::reset()
{
    s_callbackId = 0;
}

void RewardedVideoDelegate::rewardedVideoDidOpen()
{
    _rewarded = false;
}

void RewardedVideoDelegate::rewardedVideoDidReward()
{
    _rewarded = true;
}

void RewardedVideoDelegate::rewardedVideoDidClose()
{
    // Read before it is cleared: open, reward, close reports "1", while open, close reports "0".
    const bool rewarded = _rewarded;
    _rewarded = false;
    report({{"code", kite::LuaValue::stringValue("0")},
            {"rewarded", kite::LuaValue::stringValue(rewarded ? "1" : "0")}});
}

void RewardedVideoDelegate::rewardedVideoDidFail(const std::string& error)
{
    _rewarded = false;
    // A failure carries no "rewarded" entry, only the code.
    report({{"code", kite::LuaValue::stringValue("1")}});
}
