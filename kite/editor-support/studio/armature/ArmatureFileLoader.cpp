/*
 * Holds the one loader that armature file requests go through, and supplies a default that
 * forwards to the DataReaderHelper. Installing only swaps the holder's content; the default is
 * built when the loader is next asked for and the holder is empty.
 */
#include "kite/editor-support/studio/armature/ArmatureFileLoader.h"

#include "kite/editor-support/studio/armature/DataReaderHelper.h"

namespace studio {

namespace {

// The engine's own loader: the DataReaderHelper singleton, made on first use.
class DataReaderHelperFileLoader : public ArmatureFileLoader
{
public:
    void addDataFromFile(const std::string& filePath) override
    {
        DataReaderHelper::getInstance()->addDataFromFile(filePath);
    }
    void addDataFromFileAsync(const std::string& imagePath, const std::string& plistPath,
                              const std::string& filePath, kite::Ref* target,
                              kite::SchedulerSelector selector) override
    {
        DataReaderHelper::getInstance()->addDataFromFileAsync(imagePath, plistPath, filePath,
                                                              target, selector);
    }
    void removeConfigFile(const std::string& configFilePath) override
    {
        DataReaderHelper::getInstance()->removeConfigFile(configFilePath);
    }
    // Goes to the class, not through getInstance as the other calls do.
    void purge() override { DataReaderHelper::purge(); }
};

std::unique_ptr<ArmatureFileLoader>& installedLoader()
{
    static std::unique_ptr<ArmatureFileLoader> loader;
    return loader;
}

} // namespace

ArmatureFileLoader* ArmatureFileLoader::getInstance()
{
    std::unique_ptr<ArmatureFileLoader>& loader = installedLoader();
    // Empty before any install and again after install(nullptr), so this one test covers both
    // cases.
    if (!loader)
        loader = std::make_unique<DataReaderHelperFileLoader>();
    // The holder keeps ownership: a later install deletes this object, so don't store the pointer.
    return loader.get();
}

void ArmatureFileLoader::install(std::unique_ptr<ArmatureFileLoader> loader)
{
    installedLoader() = std::move(loader);
}

} // namespace studio
