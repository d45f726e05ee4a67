/*
 * Stores one event's values for its getters; the base class gets the event name, under which
 * listeners are registered.
 */
#include "kite/network/EventAssetsManagerEx.h"

namespace kite::extension {

// The percentages come before the strings in the parameters, but the initialisers follow the
// header's field order, in which they run.
EventAssetsManagerEx::EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager,
                                           EventCode code, float percent, float percentByFile,
                                           const std::string& assetId, const std::string& message,
                                           int curleCode, int curlmCode)
    : EventCustom(eventName)
    , _code(code)
    , _manager(manager)
    , _message(message)
    , _assetId(assetId)
    , _curleCode(curleCode)
    , _curlmCode(curlmCode)
    , _percent(percent)
    , _percentByFile(percentByFile)
{
}

} // namespace kite::extension
