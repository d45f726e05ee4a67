/*
 * Keeps armature, animation and texture data by name, beside one record per armature file of what
 * that file brought in. A load request first makes the record and sets the sprite-sheet flag, then
 * hands the path to the loader, whose results return through the add methods. Each add writes both
 * the file's record and the registry, and unloading uses the record to find what to take out
 * again. The registries and records are shared with the loading thread, so they are changed under
 * one recursive lock.
 */
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"

#include "kite/editor-support/studio/armature/ArmatureFileLoader.h"
#include "kite/editor-support/studio/armature/ArmatureSpriteFrameCache.h"
#include "kite/editor-support/studio/armature/DataReaderHelper.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefuseNull.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace studio {

namespace {

ArmatureDataManager* sharedManager = nullptr;

// The loading thread reads the registries while it decodes; every change here holds its lock.
std::unique_lock<std::recursive_mutex> lockRegistries()
{
    // The mutex has to be recursive: the add methods hold it while calling getRelativeData, which
    // locks it again on the same thread.
    return std::unique_lock<std::recursive_mutex>(DataReaderHelper::addDataMutex());
}

} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (sharedManager == nullptr)
    {
        sharedManager = new ArmatureDataManager();
        // After a failed init the pointer is null again, so this call returns null and the next
        // one makes a new attempt.
        if (!sharedManager->init())
        {
            sharedManager->release();
            sharedManager = nullptr;
        }
    }
    return sharedManager;
}

void ArmatureDataManager::destroyInstance()
{
    ArmatureSpriteFrameCache::purge();
    ArmatureFileLoader::getInstance()->purge();
    if (sharedManager)
    {
        ArmatureDataManager* manager = sharedManager;
        // Cleared before the release, so that code running during the destruction cannot be handed
        // the dying manager by getInstance.
        sharedManager = nullptr;
        manager->release();
    }
}

ArmatureDataManager::~ArmatureDataManager()
{
    const auto registryLock = lockRegistries();
    _animationDatas.clear();
    _armatureDatas.clear();
    _textureDatas.clear();
    _relativeDatas.clear();
}

bool ArmatureDataManager::init()
{
    const auto registryLock = lockRegistries();
    _armatureDatas.clear();
    _animationDatas.clear();
    _textureDatas.clear();
    return true;
}

void ArmatureDataManager::addArmatureData(const std::string& id, ArmatureData* armatureData,
                                          const std::string& configFilePath)
{
    const auto registryLock = lockRegistries();
    if (kite::refuseNull(armatureData, "ArmatureDataManager::addArmatureData", "armature data"))
        return;
    // Record and registry change under one lock, so an unload cannot fall between them. If files A
    // and B both add "hero", both records list it but the registry holds B's: unloading A leaves
    // it in place, unloading B removes it.
    getRelativeData(configFilePath)->armatures.push_back(id);
    _armatureDatas.add(id, armatureData, configFilePath);
}

ArmatureData* ArmatureDataManager::getArmatureData(const std::string& id) const
{
    const auto registryLock = lockRegistries();
    // The lock ends with the lookup and does not cover what the caller then does with the object.
    return _armatureDatas.get(id);
}

void ArmatureDataManager::removeArmatureData(const std::string& id)
{
    const auto registryLock = lockRegistries();
    // The name stays in the file's record, so a later unload asks for it again and removeOwnedBy
    // must cope with a name that has gone.
    _armatureDatas.remove(id);
}

void ArmatureDataManager::addAnimationData(const std::string& id, AnimationData* animationData,
                                           const std::string& configFilePath)
{
    const auto registryLock = lockRegistries();
    if (kite::refuseNull(animationData, "ArmatureDataManager::addAnimationData", "animation data"))
        return;
    // Listed on each add, so a name can appear more than once in a file's record.
    getRelativeData(configFilePath)->animations.push_back(id);
    _animationDatas.add(id, animationData, configFilePath);
}

AnimationData* ArmatureDataManager::getAnimationData(const std::string& id) const
{
    const auto registryLock = lockRegistries();
    return _animationDatas.get(id);
}

void ArmatureDataManager::removeAnimationData(const std::string& id)
{
    const auto registryLock = lockRegistries();
    _animationDatas.remove(id);
}

void ArmatureDataManager::addTextureData(const std::string& id, TextureData* textureData,
                                         const std::string& configFilePath)
{
    const auto registryLock = lockRegistries();
    if (kite::refuseNull(textureData, "ArmatureDataManager::addTextureData", "texture data"))
        return;
    // The null check comes first, so refused data leaves no name behind in the record.
    getRelativeData(configFilePath)->textures.push_back(id);
    _textureDatas.add(id, textureData, configFilePath);
}

TextureData* ArmatureDataManager::getTextureData(const std::string& id) const
{
    const auto registryLock = lockRegistries();
    return _textureDatas.get(id);
}

void ArmatureDataManager::removeTextureData(const std::string& id)
{
    const auto registryLock = lockRegistries();
    _textureDatas.remove(id);
}

void ArmatureDataManager::prepareLoad(const std::string& configFilePath, bool autoLoadSpriteFile)
{
    // Both steps must come before the loader gets the path: the record is there for what it adds,
    // and the flag tells it whether to load the sheets the file names.
    addRelativeData(configFilePath);
    _autoLoadSpriteFile = autoLoadSpriteFile;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath)
{
    prepareLoad(configFilePath, true);
    ArmatureFileLoader::getInstance()->addDataFromFile(configFilePath);
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath,
                                              const std::string& plistPath,
                                              const std::string& configFilePath)
{
    // The sheet belongs to the file: one without the other is a mistake, refused whole.
    if (imagePath.empty() || plistPath.empty() || configFilePath.empty())
    {
        kite::log("ArmatureDataManager::addArmatureFileInfo: an image, a plist and an armature "
                  "file are needed; nothing is loaded");
        return;
    }
    prepareLoad(configFilePath, false);
    ArmatureFileLoader::getInstance()->addDataFromFile(configFilePath);
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath,
                                                   kite::Ref* target,
                                                   kite::SchedulerSelector selector)
{
    prepareLoad(configFilePath, true);
    ArmatureFileLoader::getInstance()->addDataFromFileAsync("", "", configFilePath, target,
                                                            selector);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath,
                                                   const std::string& plistPath,
                                                   const std::string& configFilePath,
                                                   kite::Ref* target,
                                                   kite::SchedulerSelector selector)
{
    prepareLoad(configFilePath, false);
    // The file is decoded on the loader's thread while the sheet below is loaded here, so neither
    // may count on the other being ready first.
    ArmatureFileLoader::getInstance()->addDataFromFileAsync(imagePath, plistPath, configFilePath,
                                                            target, selector);
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
}

void ArmatureDataManager::addSpriteFrameFromFile(const std::string& plistPath,
                                                 const std::string& imagePath,
                                                 const std::string& configFilePath)
{
    const auto registryLock = lockRegistries();
    // A sheet added twice for a file is listed twice; unloading reduces the list to distinct
    // names.
    getRelativeData(configFilePath)->plistFiles.push_back(plistPath);
    ArmatureSpriteFrameCache::getInstance()->addSpriteFrameFromFile(plistPath, imagePath);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath)
{
    // Declared as a plain unique_lock, not const as elsewhere, because it is released by hand
    // before the loader is called.
    std::unique_lock<std::recursive_mutex> registryLock = lockRegistries();
    // Out of the records first, so that the sheets still named are those of the other files.
    const RelativeData removed = std::move(*getRelativeData(configFilePath));
    _relativeDatas.erase(configFilePath);

    // Only names still owned by this file go; one that another file has since added again stays.
    for (const std::string& name : removed.armatures)
        _armatureDatas.removeOwnedBy(name, configFilePath);
    for (const std::string& name : removed.animations)
        _animationDatas.removeOwnedBy(name, configFilePath);
    for (const std::string& name : removed.textures)
        _textureDatas.removeOwnedBy(name, configFilePath);

    const std::set<std::string> plists(removed.plistFiles.begin(), removed.plistFiles.end());
    // If files A and B both name one sheet, unloading A finds it in B's record and keeps it, and
    // unloading B then removes it. With A's own record still in the map, the search would find A
    // itself and the sheet would never go.
    for (const std::string& plist : plists)
        if (!isPlistNamedByAnyFile(plist))
            ArmatureSpriteFrameCache::getInstance()->removeSpriteFrameFromFile(plist);
    // The loader is called without the registry lock, as in the load methods, so the loading
    // thread need not wait for this call to finish.
    registryLock.unlock();

    ArmatureFileLoader::getInstance()->removeConfigFile(configFilePath);
}

bool ArmatureDataManager::isPlistNamedByAnyFile(const std::string& plistPath) const
{
    // Takes no lock itself, so the caller must hold it; the search runs through the records of all
    // files.
    return std::any_of(_relativeDatas.begin(), _relativeDatas.end(), [&](const auto& entry) {
        const std::vector<std::string>& plists = entry.second.plistFiles;
        return std::find(plists.begin(), plists.end(), plistPath) != plists.end();
    });
}

void ArmatureDataManager::addRelativeData(const std::string& configFilePath)
{
    const auto registryLock = lockRegistries();
    // emplace leaves an existing record alone, so asking for a file again does not lose the names
    // already listed, which a later unload needs.
    _relativeDatas.emplace(configFilePath, RelativeData());
}

RelativeData* ArmatureDataManager::getRelativeData(const std::string& configFilePath)
{
    const auto registryLock = lockRegistries();
    // The pointer survives the adding of other records, since unordered_map does not move its
    // elements, but not the erasing of this one. The lock ends on return, so a caller using the
    // record must hold it too, as the add methods do.
    return &_relativeDatas[configFilePath];
}

} // namespace studio
