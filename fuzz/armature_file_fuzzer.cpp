// Armature files from outside: the first byte picks the form (XML, JSON or binary JSON), the rest
// is the file. What decodes is handed to a scratch manager, and every registered object is
// checked to be whole.
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/DataReaderHelper.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ZipUtils.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

void require(bool whole)
{
    if (!whole)
        __builtin_trap();
}

void checkFrames(studio::MovementBoneData* movementBone)
{
    require(movementBone != nullptr);
    for (studio::FrameData* frame : movementBone->frameList)
    {
        require(frame != nullptr);
        require(frame->easingParamCount >= 0);
        require(frame->easingParamCount == 0 || frame->easingParams != nullptr);
        require(frame->keyFrameIndex >= 0 || movementBone->duration == 0);
    }
}

void checkRegistered(studio::ArmatureDataManager* manager, bool xml)
{
    for (const auto& entry : manager->getArmatureDatas())
        for (const auto& bone : entry.second->boneDataByName)
        {
            require(bone.second != nullptr);
            for (studio::DisplayData* display : bone.second->displayDataList)
                require(display != nullptr);
        }
    for (const auto& entry : manager->getAnimationDatas())
        for (const auto& movement : entry.second->movementDataByName)
            for (const auto& movementBone : movement.second->movementBoneDataByName)
                checkFrames(movementBone.second);
    for (const auto& entry : manager->getTextureDatas())
    {
        // The XML form computes pivots; a zero size must not make them non-finite.
        if (xml)
            require(std::isfinite(entry.second->pivotX) && std::isfinite(entry.second->pivotY));
        for (studio::ContourData* contour : entry.second->contourDataList)
            require(contour != nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // A small ceiling keeps each run short; the engine's own ceiling is only larger.
    kite::ZipUtils::setInflateLimit(4 << 20);
    const int form = data[0] % 3;
    // A copy in a block of exactly its size, so that a read past the end is caught.
    const size_t length = size - 1;
    std::unique_ptr<char[]> file(new char[length]);
    if (length)
        std::memcpy(file.get(), data + 1, length);

    studio::DataReaderHelper::DecodeContext context;
    context.filename = "fuzz/armature";
    context.baseFilePath = "fuzz/";
    switch (form)
    {
    case 0:
        studio::DataReaderHelper::addDataFromXml(std::string(file.get(), length), &context);
        break;
    case 1:
        studio::DataReaderHelper::addDataFromJson(std::string(file.get(), length), &context);
        break;
    default:
        studio::DataReaderHelper::addDataFromBinary(file.get(), length, &context);
        break;
    }
    if (context.refused())
        require(context.armatures.empty() && context.animations.empty()
                && context.textures.empty());
    else
        studio::DataReaderHelper::handOn(&context);
    checkRegistered(studio::ArmatureDataManager::getInstance(), form == 0);
    studio::ArmatureDataManager::destroyInstance();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
