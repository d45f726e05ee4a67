#pragma once

#include "kite/events/EventCustom.h"

#include <string>

namespace kite::extension {

class AssetsManagerEx;

// One step of a hot update, dispatched synchronously under its manager's event name. It lives only
// during that dispatch: a callback that needs its values later copies them.
class EventAssetsManagerEx : public EventCustom
{
public:
    // Scripts compare against these numbers.
    enum class EventCode
    {
        NO_LOCAL_MANIFEST = 0,
        MANIFEST_DOWNLOAD_FAILED = 1,
        MANIFEST_PARSE_FAILED = 2,
        NEW_VERSION_AVAILABLE = 3,
        ALREADY_CURRENT = 4,
        PROGRESS = 5,
        ASSET_DONE = 6,
        ASSET_FAILED = 7,
        UPDATE_DONE = 8,
        UPDATE_INCOMPLETE = 9,
        DECOMPRESS_FAILED = 10,
    };

    EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager, EventCode code,
                         float percent = 0, float percentByFile = 0,
                         const std::string& assetId = "", const std::string& message = "",
                         int curleCode = 0, int curlmCode = 0);

    AssetsManagerEx* getAssetsManagerEx() const { return _manager; }
    EventCode getEventCode() const { return _code; }
    const std::string& getAssetId() const { return _assetId; }
    const std::string& getMessage() const { return _message; }
    int getCURLECode() const { return _curleCode; }
    int getCURLMCode() const { return _curlmCode; }
    float getPercent() const { return _percent; }
    float getPercentByFile() const { return _percentByFile; }

private:
    EventCode _code;
    // Not retained: the event never outlives the dispatch its manager runs.
    AssetsManagerEx* _manager;
    std::string _message;
    std::string _assetId;
    int _curleCode;
    int _curlmCode;
    float _percent;
    float _percentByFile;
};

} // namespace kite::extension
