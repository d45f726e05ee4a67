/*
 * Builds the render node for a display entry and moves it with its bone. The add functions first
 * attach a copy of the data to the entry, and the create functions then read that data back to
 * make a skin, a nested armature or a particle system. Once per frame updateDisplay brings the
 * current node in step with the bone and afterwards places the collider from the node's new
 * transform. Particle systems point to the armature as their parent without being in its child
 * list, so that pointer is set and cleared here by hand.
 */
#include "kite/editor-support/studio/armature/BoneDisplayFactory.h"

#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/ArmatureDisplayData.h"
#include "kite/editor-support/studio/armature/Bone.h"
#include "kite/editor-support/studio/armature/DecorativeDisplay.h"
#include "kite/editor-support/studio/armature/DisplayManager.h"
#include "kite/editor-support/studio/armature/ParticleDisplayData.h"
#include "kite/editor-support/studio/armature/ArmatureTransformHelper.h"
#include "kite/editor-support/studio/armature/Skin.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/editor-support/studio/armature/TextureData.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Log.h"

namespace studio {

namespace {

// T has to match the kind of displayData, since its copy function reads the source as that kind.
// The entry then no longer depends on the description it was made from.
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
    // Walks outwards from the bone's armature to the armature holding it, and so on. If "body"
    // shows "arm" and a bone of "arm" is to show "body", the walk passes "arm", reaches "body" and
    // reports true. A null bone is enclosed by nothing.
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

// displayData must not be null. For a type outside the three cases the entry gets neither data nor
// a node.
void BoneDisplayFactory::addDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                    DisplayData* displayData)
{
    switch (static_cast<DisplayType>(displayData->displayType))
    {
    case DisplayType::SPRITE:
        addSpriteDisplay(bone, decoDisplay, displayData);
        break;
    case DisplayType::ARMATURE:
        addArmatureDisplay(bone, decoDisplay, displayData);
        break;
    case DisplayType::PARTICLE:
        addParticleDisplay(bone, decoDisplay, displayData);
        break;
    default:
        break;
    }
}

void BoneDisplayFactory::addSpriteDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                          DisplayData* displayData)
{
    attachCopy<SpriteDisplayData>(decoDisplay, displayData);
    createSpriteDisplay(bone, decoDisplay);
}

void BoneDisplayFactory::addParticleDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                            DisplayData* displayData)
{
    attachCopy<ParticleDisplayData>(decoDisplay, displayData);
    createParticleDisplay(bone, decoDisplay);
}

void BoneDisplayFactory::addArmatureDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                            DisplayData* displayData)
{
    attachCopy<ArmatureDisplayData>(decoDisplay, displayData);
    createArmatureDisplay(bone, decoDisplay);
}

// Works from the data the entry already has, without a new copy; an entry without data is left as
// it is.
void BoneDisplayFactory::createDisplay(Bone* bone, DecorativeDisplay* decoDisplay)
{
    DisplayData* displayData = decoDisplay->getDisplayData();
    if (!displayData)
        return;
    switch (static_cast<DisplayType>(displayData->displayType))
    {
    case DisplayType::SPRITE:
        createSpriteDisplay(bone, decoDisplay);
        break;
    case DisplayType::ARMATURE:
        createArmatureDisplay(bone, decoDisplay);
        break;
    case DisplayType::PARTICLE:
        createParticleDisplay(bone, decoDisplay);
        break;
    default:
        break;
    }
}

void BoneDisplayFactory::createSpriteDisplay(Bone* bone, DecorativeDisplay* decoDisplay)
{
    DisplayData* displayData = decoDisplay->getDisplayData();
    // A display named "head.psd" gives the texture name "head" and so the frame "head.png".
    const std::string textureName = DisplayData::changeDisplayToTexture(displayData->displayName);
    // Every sprite display is a frame of the sheet under its ".png" name, whatever the data says.
    Skin* skin = textureName.empty() ? Skin::create()
                                     : Skin::createWithSpriteFrameName(textureName + ".png");
    // Also stored when null, so that a missing frame does not leave the entry with its former
    // node.
    decoDisplay->setDisplay(skin);
    if (!skin)
        return;
    skin->setBone(bone);
    initSpriteDisplay(bone, decoDisplay, displayData->displayName.c_str(), skin);

    const Armature* armature = bone ? bone->getArmature() : nullptr;
    const ArmatureData* armatureData = armature ? armature->getArmatureData() : nullptr;
    // A null bone has no armature data and leaves here, which is why the lines below use bone
    // unchecked.
    if (!armatureData)
        return;
    // Older files pose the display with the bone's own values; later ones carry its own offset.
    auto* spriteData = dynamic_cast<SpriteDisplayData*>(displayData);
    // Relative data whose entry is not a SpriteDisplayData also falls back to the bone's values.
    if (armatureData->dataVersion >= Bone::RELATIVE_POSE_VERSION && spriteData)
        skin->setSkinData(spriteData->skinData);
    else if (bone->getBoneData())
        skin->setSkinData(*bone->getBoneData());
}

// Without texture data the skin keeps its anchor point and the entry its detector. A detector is
// made only if the texture has contours.
void BoneDisplayFactory::initSpriteDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                           const char* displayName, Skin* skin)
{
    const std::string textureName = DisplayData::changeDisplayToTexture(displayName);
    TextureData* textureData = ArmatureDataManager::getInstance()->getTextureData(textureName);
    if (!textureData)
        return;
    skin->setAnchorPoint(kite::Vec2(textureData->pivotX, textureData->pivotY));
    if (textureData->contourDataList.empty())
        return;
    ColliderDetector* detector = ColliderDetector::create(bone);
    detector->addContourDataList(textureData->contourDataList);
    decoDisplay->setColliderDetector(detector);
}

void BoneDisplayFactory::createParticleDisplay(Bone* bone, DecorativeDisplay* decoDisplay)
{
    kite::ParticleSystemQuad* system =
        kite::ParticleSystemQuad::create(decoDisplay->getDisplayData()->displayName);
    if (system)
        followArmature(bone, system);
    // A failed load stores null, so the entry then shows nothing.
    decoDisplay->setDisplay(system);
}

void BoneDisplayFactory::followArmature(Bone* bone, kite::Node* particleSystem)
{
    // Leaves a real parent first; otherwise that parent would still list the node while the node
    // points to the armature.
    particleSystem->removeFromParentAndCleanup(true);
    particleSystem->cleanup();
    // Drawn by the armature, which is not its parent: the pointer only gives it a world space.
    if (bone && bone->getArmature())
        particleSystem->setParent(bone->getArmature());
}

// Undoes followArmature. A null display fails the cast and is ignored.
void BoneDisplayFactory::forgetArmatureParent(kite::Node* display, const Armature* armature)
{
    if (!dynamic_cast<kite::ParticleSystemQuad*>(display))
        return;
    auto* parent = dynamic_cast<Armature*>(display->getParent());
    // A system that really is in the armature's child list keeps its parent, as there the pointer
    // matches the list.
    if (!parent || (armature && parent != armature) || parent->getChildren().contains(display))
        return;
    display->setParent(nullptr);
}

// A name without loaded data cannot be tested for nesting and goes on to Armature::create.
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

// The node is updated before the collider, which reads the node's transform.
void BoneDisplayFactory::updateDisplay(Bone* bone, float dt, bool dirty)
{
    kite::Node* display = bone->getDisplayRenderNode();
    if (!display)
        return;
    switch (static_cast<DisplayType>(bone->getDisplayRenderNodeType()))
    {
    case DisplayType::SPRITE:
        // A still bone costs no matrix work.
        if (dirty)
            if (auto* skin = dynamic_cast<Skin*>(display))
                skin->updateArmatureTransform();
        break;
    case DisplayType::PARTICLE:
        updateParticleDisplay(bone, display, dt);
        break;
    // Not tied to dirty: a nested armature has its own animation to advance even while the bone is
    // still.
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
    // Moves the matrix origin to where the anchor point lands, so contours are laid out around the
    // anchor. An unrotated, unscaled transform with translation (20, 30) and an anchor at (10, 10)
    // gets the translation (30, 40).
    kite::Mat4 transform = display->getNodeToParentTransform();
    const kite::Vec2 anchor =
        kite::PointApplyTransform(display->getAnchorPointInPoints(), transform);
    transform.m[12] = anchor.x;
    transform.m[13] = anchor.y;
    kite::Mat4 armatureTransform =
        kite::TransformConcat(bone->getArmature()->getNodeToParentTransform(), transform);
    detector->updateTransform(armatureTransform);
}

// Runs for a still bone too, because the particles need their time step. The bone's matrix is
// split into a pose, from which position and scale are taken.
void BoneDisplayFactory::updateParticleDisplay(Bone* bone, kite::Node* particleSystem, float dt)
{
    BaseData pose;
    ArmatureTransformHelper::matrixToNode(bone->getNodeToArmatureTransform(), pose);
    particleSystem->setPosition(pose.x, pose.y);
    particleSystem->setScaleX(pose.scaleX);
    particleSystem->setScaleY(pose.scaleY);
    particleSystem->update(dt);
}

} // namespace studio
