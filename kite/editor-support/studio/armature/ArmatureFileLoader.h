#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/TimerTargetSelector.h"

#include <memory>
#include <string>

namespace studio {

// What the armature data manager hands armature files to: the loader reads and decodes a file,
// on the calling thread or on its loading thread, and adds what it finds back to the manager.
// Until a real loader is installed, a RecordingArmatureFileLoader takes the requests.
class ArmatureFileLoader
{
public:
    virtual ~ArmatureFileLoader() = default;

    // The installed loader; a RecordingArmatureFileLoader until another is installed.
    static ArmatureFileLoader* getInstance();
    // Takes the loader over, replacing (deleting) the one installed; null puts a fresh recording
    // loader back.
    static void install(std::unique_ptr<ArmatureFileLoader> loader);

    // Reads the file now, once per path until removeConfigFile of it or purge.
    virtual void addDataFromFile(const std::string& filePath) = 0;
    // Reads the file on the loading thread, reporting progress to the target's selector.
    virtual void addDataFromFileAsync(const std::string& imagePath, const std::string& plistPath,
                                      const std::string& filePath, kite::Ref* target,
                                      kite::SchedulerSelector selector) = 0;
    // Lets the next addDataFromFile of the path read it again.
    virtual void removeConfigFile(const std::string& configFilePath) = 0;
    // Forgets every file read and drops what the loader holds.
    virtual void purge() = 0;
};

} // namespace studio
