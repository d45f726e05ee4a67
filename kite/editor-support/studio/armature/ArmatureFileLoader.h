#pragma once

#include "kite/runtime/Ref.h"
#include "kite/events/TimerTargetSelector.h"

#include <memory>
#include <string>

namespace studio {

// What the armature data manager hands armature files to: the loader reads and decodes a file,
// on the calling thread or on its loading thread, and adds what it finds back to the manager.
// The DataReaderHelper serves unless another loader is installed (tests install a
// RecordingArmatureFileLoader).
class ArmatureFileLoader
{
public:
    virtual ~ArmatureFileLoader() = default;

    // The installed loader; the DataReaderHelper until another is installed.
    static ArmatureFileLoader* getInstance();
    // Takes the loader over, replacing (deleting) the one installed; null puts the
    // DataReaderHelper back.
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
