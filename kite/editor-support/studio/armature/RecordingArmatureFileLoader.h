#pragma once

#include "kite/editor-support/studio/armature/ArmatureFileLoader.h"

#include <string>
#include <vector>

namespace studio {

// The loader in place while armature files cannot be decoded yet: it reads nothing, logs each file
// it is asked to read and keeps every request in order.
class RecordingArmatureFileLoader : public ArmatureFileLoader
{
public:
    struct Request
    {
        enum class Kind
        {
            ADD_DATA_FROM_FILE,
            ADD_DATA_FROM_FILE_ASYNC,
            REMOVE_CONFIG_FILE,
            PURGE,
        };

        Kind kind = Kind::PURGE;
        // The config file, for every kind but PURGE.
        std::string filePath;
        // The rest only for ADD_DATA_FROM_FILE_ASYNC; the target is not retained.
        std::string imagePath;
        std::string plistPath;
        kite::Ref* target = nullptr;
        kite::SchedulerSelector selector = nullptr;
    };

    void addDataFromFile(const std::string& filePath) override;
    void addDataFromFileAsync(const std::string& imagePath, const std::string& plistPath,
                              const std::string& filePath, kite::Ref* target,
                              kite::SchedulerSelector selector) override;
    void removeConfigFile(const std::string& configFilePath) override;
    // Recorded like the others; the record itself stays.
    void purge() override;

    const std::vector<Request>& getRequests() const { return _requests; }
    void clearRequests() { _requests.clear(); }

private:
    Request& record(Request::Kind kind, const std::string& filePath);

    std::vector<Request> _requests;
};

} // namespace studio
