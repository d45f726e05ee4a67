#include "kite/editor-support/studio/armature/BoneDisplayFactory.h"

#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/ArmatureDisplayData.h"
#include "kite/editor-support/studio/armature/Bone.h"
#include "kite/editor-support/studio/armature/DecorativeDisplay.h"
#include "kite/editor-support/studio/armature/DisplayManager.h"
#include "kite/editor-support/studio/armature/ParticleDisplayData.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Log.h"

namespace studio {

namespace {

template <class T>
void attachCopy(DecorativeDisplay* decoDisplay, DisplayData* displayData)
{
    T* copy = T::create();
    copy->copy(displayData);
    decoDisplay->setDisplayData(copy);
}

// Whether an armature of this data encloses the bone: building it there would never end.
bool enclosesBone(const ArmatureData* armatureData, const Bone* bone)
{
    for (const Armature* armature = bone ? bone->getArmature() : nullptr; armature;)
    {
        if (armature->getArmatureData() == armatureData)
            return true;
        const Bone* parentBone = armature->getParentBone();
        armature = parentBone ? parentBone->getArmature() : nullptr;
    }
    return false;
}

} // namespace

void BoneDisplayFactory::addDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                    DisplayData* displayData)
{
    switch (static_cast<DisplayType>(displayData->displayType))
    {
    case DisplayType::SPRITE:
        attachCopy<SpriteDisplayData>(decoDisplay, displayData);
        break;
    case DisplayType::ARMATURE:
        addArmatureDisplay(bone, decoDisplay, displayData);
        break;
    case DisplayType::PARTICLE:
        attachCopy<ParticleDisplayData>(decoDisplay, displayData);
        break;
    default:
        break;
    }
}

void BoneDisplayFactory::addArmatureDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                            DisplayData* displayData)
{
    attachCopy<ArmatureDisplayData>(decoDisplay, displayData);
    createArmatureDisplay(bone, decoDisplay);
}

void BoneDisplayFactory::createDisplay(Bone* bone, DecorativeDisplay* decoDisplay)
{
    DisplayData* displayData = decoDisplay->getDisplayData();
    if (displayData && displayData->displayType == static_cast<int>(DisplayType::ARMATURE))
        createArmatureDisplay(bone, decoDisplay);
}

void BoneDisplayFactory::createArmatureDisplay(Bone* bone, DecorativeDisplay* decoDisplay)
{
    const std::string& name = decoDisplay->getDisplayData()->displayName;
    const ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (data && enclosesBone(data, bone))
    {
        kite::log("Armature display \"%s\" would contain itself; it is not shown", name.c_str());
        decoDisplay->setDisplay(nullptr);
        return;
    }
    decoDisplay->setDisplay(Armature::create(name, bone));
}

void BoneDisplayFactory::updateDisplay(Bone* bone, float dt, bool dirty)
{
    kite::Node* display = bone->getDisplayRenderNode();
    if (!display)
        return;
    switch (static_cast<DisplayType>(bone->getDisplayRenderNodeType()))
    {
    case DisplayType::SPRITE:
        // Sprite skins place themselves; nothing here shows them yet.
        break;
    case DisplayType::ARMATURE:
        display->sortAllChildren();
        display->update(dt);
        break;
    default:
    {
        const kite::Mat4 transform = bone->getNodeToArmatureTransform();
        display->setAdditionalTransform(&transform);
        break;
    }
    }

    DecorativeDisplay* current = bone->getDisplayManager()->getCurrentDecorativeDisplay();
    ColliderDetector* detector = current ? current->getColliderDetector() : nullptr;
    if (!dirty || !detector || !bone->getArmature())
        return;
    kite::Mat4 transform = display->getNodeToParentTransform();
    const kite::Vec2 anchor =
        kite::PointApplyTransform(display->getAnchorPointInPoints(), transform);
    transform.m[12] = anchor.x;
    transform.m[13] = anchor.y;
    kite::Mat4 armatureTransform =
        kite::TransformConcat(bone->getArmature()->getNodeToParentTransform(), transform);
    detector->updateTransform(armatureTransform);
}

} // namespace studio
