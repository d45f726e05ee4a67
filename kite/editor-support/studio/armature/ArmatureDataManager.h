#pragma once

#include "kite/editor-support/studio/armature/AnimationData.h"
#include "kite/editor-support/studio/armature/ArmatureData.h"
#include "kite/editor-support/studio/armature/ArmatureDataRegistry.h"
#include "kite/editor-support/studio/armature/RelativeData.h"
#include "kite/editor-support/studio/armature/TextureData.h"
#include "kite/runtime/Map.h"
#include "kite/runtime/Ref.h"
#include "kite/events/TimerTargetSelector.h"

#include <string>
#include <unordered_map>

namespace studio {

// The registry of loaded armature files: armature, animation and texture data by name, and for
// each armature file the names and sprite sheets it brought in, so the file can be unloaded by its
// path. It parses nothing: the file operations hand the path to the armature file loader, which
// adds what it decodes back here with the path.
//
// A name belongs to the file that added it last, and a sprite sheet stays loaded while any file
// still names it: unloading one file never takes data another file brought.
class ArmatureDataManager : public kite::Ref
{
public:
    static ArmatureDataManager* getInstance();
    // Purges the sprite-frame companion and the loader, then releases the manager: another owner
    // keeps it alive, and the next getInstance makes a fresh one.
    static void destroyInstance();

    ~ArmatureDataManager() override;

    // Empties the three data maps; the files' records and the sprite-file flag stay.
    virtual bool init();

    // The last add of a name wins; the name is listed for the file each time.
    void addArmatureData(const std::string& id, ArmatureData* armatureData,
                         const std::string& configFilePath = "");
    ArmatureData* getArmatureData(const std::string& id) const;
    // The files' lists are left alone.
    void removeArmatureData(const std::string& id);

    void addAnimationData(const std::string& id, AnimationData* animationData,
                          const std::string& configFilePath = "");
    AnimationData* getAnimationData(const std::string& id) const;
    void removeAnimationData(const std::string& id);

    void addTextureData(const std::string& id, TextureData* textureData,
                        const std::string& configFilePath = "");
    TextureData* getTextureData(const std::string& id) const;
    void removeTextureData(const std::string& id);

    // Loads the file now, with the sprite sheets it names.
    void addArmatureFileInfo(const std::string& configFilePath);
    // Loads the file now, with the given sheet instead of the ones it names.
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Loads the file on the loader's thread, reporting progress to the target's selector.
    void addArmatureFileInfoAsync(const std::string& configFilePath, kite::Ref* target,
                                  kite::SchedulerSelector selector);
    // The given sheet is loaded at once, on the calling thread.
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath, kite::Ref* target,
                                  kite::SchedulerSelector selector);
    // Loads a sprite sheet and records it for the file.
    void addSpriteFrameFromFile(const std::string& plistPath, const std::string& imagePath,
                                const std::string& configFilePath = "");
    // Unloads the names the file still owns and the sheets no other file names, and lets the
    // loader read the file again.
    virtual void removeArmatureFileInfo(const std::string& configFilePath);

    // Whether the loader loads the sprite sheets a file names: set by the latest file operation.
    bool isAutoLoadSpriteFile() const { return _autoLoadSpriteFile; }

    const kite::Map<std::string, ArmatureData*>& getArmatureDatas() const
    {
        return _armatureDatas.objects();
    }
    const kite::Map<std::string, AnimationData*>& getAnimationDatas() const
    {
        return _animationDatas.objects();
    }
    const kite::Map<std::string, TextureData*>& getTextureDatas() const
    {
        return _textureDatas.objects();
    }

    void addRelativeData(const std::string& configFilePath);
    // The file's record, made empty when absent; never null.
    RelativeData* getRelativeData(const std::string& configFilePath);
    const std::unordered_map<std::string, RelativeData>& getRelativeDatas() const
    {
        return _relativeDatas;
    }

protected:
    ArmatureDataManager() = default;

private:
    // A load request: the record exists and the flag says whether the file's own sheets load.
    void prepareLoad(const std::string& configFilePath, bool autoLoadSpriteFile);
    bool isPlistNamedByAnyFile(const std::string& plistPath) const;

    ArmatureDataRegistry<ArmatureData> _armatureDatas;
    ArmatureDataRegistry<AnimationData> _animationDatas;
    ArmatureDataRegistry<TextureData> _textureDatas;
    bool _autoLoadSpriteFile = false;
    // By the file path as the caller spelled it.
    std::unordered_map<std::string, RelativeData> _relativeDatas;
};

} // namespace studio
