/*
 * Stands in for a real loader by turning each call into a Request appended to one list. The two
 * calls that add data also log the file, and the asynchronous one fills in its extra fields after
 * the request has been stored.
 */
#include "kite/editor-support/studio/armature/RecordingArmatureFileLoader.h"

#include "kite/runtime/Log.h"

namespace studio {

namespace {

void logNotRead(const std::string& filePath)
{
    kite::log("ArmatureDataManager: armature file %s is not read: no armature file loader",
              filePath.c_str());
}

} // namespace

// The reference points into the vector, so it holds only until the next request is added or the
// list is cleared; callers fill it in at once.
RecordingArmatureFileLoader::Request&
RecordingArmatureFileLoader::record(Request::Kind kind, const std::string& filePath)
{
    Request request;
    request.kind = kind;
    request.filePath = filePath;
    _requests.push_back(std::move(request));
    return _requests.back();
}

void RecordingArmatureFileLoader::addDataFromFile(const std::string& filePath)
{
    logNotRead(filePath);
    record(Request::Kind::ADD_DATA_FROM_FILE, filePath);
}

void RecordingArmatureFileLoader::addDataFromFileAsync(const std::string& imagePath,
                                                       const std::string& plistPath,
                                                       const std::string& filePath,
                                                       kite::Ref* target,
                                                       kite::SchedulerSelector selector)
{
    logNotRead(filePath);
    Request& request = record(Request::Kind::ADD_DATA_FROM_FILE_ASYNC, filePath);
    request.imagePath = imagePath;
    request.plistPath = plistPath;
    // Target and selector are only stored: nothing here calls back, so whoever waits for the
    // asynchronous load hears nothing from this loader.
    request.target = target;
    request.selector = selector;
}

void RecordingArmatureFileLoader::removeConfigFile(const std::string& configFilePath)
{
    record(Request::Kind::REMOVE_CONFIG_FILE, configFilePath);
}

void RecordingArmatureFileLoader::purge()
{
    record(Request::Kind::PURGE, "");
}

} // namespace studio
