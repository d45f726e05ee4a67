#include "kite/editor-support/studio/armature/ArmatureFileLoader.h"

#include "kite/editor-support/studio/armature/RecordingArmatureFileLoader.h"

namespace studio {

namespace {

std::unique_ptr<ArmatureFileLoader>& installedLoader()
{
    static std::unique_ptr<ArmatureFileLoader> loader;
    return loader;
}

} // namespace

ArmatureFileLoader* ArmatureFileLoader::getInstance()
{
    std::unique_ptr<ArmatureFileLoader>& loader = installedLoader();
    if (!loader)
        loader = std::make_unique<RecordingArmatureFileLoader>();
    return loader.get();
}

void ArmatureFileLoader::install(std::unique_ptr<ArmatureFileLoader> loader)
{
    installedLoader() = std::move(loader);
}

} // namespace studio
