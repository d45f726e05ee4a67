/*
 * Computes a bone's pose and hands it to its display and child bones. Each update folds the dirty
 * flags of the parent bone and of the bone holding the armature into its own, rebuilds the world
 * transform if needed, refreshes the display, then recurses into the child bones, so parents are
 * finished before children read them. The parts made in init are owned and released here, while
 * the armature and parent bones are plain pointers. Display calls go on to the display manager and
 * are dropped while there is none.
 */
#include "kite/editor-support/studio/armature/Bone.h"

#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureAnimation.h"
#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/editor-support/studio/armature/ArmatureTransformHelper.h"
#include "kite/editor-support/studio/armature/BoneDisplayFactory.h"
#include "kite/editor-support/studio/armature/DecorativeDisplay.h"
#include "kite/editor-support/studio/armature/DisplayManager.h"
#include "kite/editor-support/studio/armature/Tween.h"
#include "kite/runtime/AffineTransform.h"

namespace studio {

namespace {

constexpr float RADIANS_PER_DEGREE = 0.017453292f;

// Takes the pointer by reference so that the member itself ends up null, which lets init run again
// and later null checks hold.
template <class T>
void releaseAndClear(T*& object)
{
    if (object)
        object->release();
    object = nullptr;
}

// Multiplies two channels where 255 stands for full: 200 and 128 give 25600 / 255 = 100, rounded
// down. Both inputs must lie in 0 to 255 for the result to fit a byte.
uint8_t scaledByte(int value, int factor)
{
    return static_cast<uint8_t>(value * factor / 255);
}

} // namespace

Bone* Bone::create()
{
    return create("");
}

Bone* Bone::create(const std::string& name)
{
    Bone* bone = new Bone();
    if (!bone->init(name))
    {
        bone->release();
        return nullptr;
    }
    bone->autorelease();
    return bone;
}

Bone::~Bone()
{
    releaseAndClear(_displayManager);
    releaseAndClear(_tween);
    releaseAndClear(_tweenData);
    releaseAndClear(_worldInfo);
    releaseAndClear(_boneData);
    releaseAndClear(_childArmature);
}

bool Bone::init()
{
    return init("");
}

// Can run again on a live bone: each old part is released before its replacement is made. The bone
// data and tween data exist before the tween is given this bone. Displays added earlier go with
// the old display manager.
bool Bone::init(const std::string& name)
{
    setName(name);
    if (_tween)
    {
        // The animation may still list the old tween; it must not write into data freed here.
        if (_armature && _armature->getAnimation())
            _armature->getAnimation()->removeTween(_tween);
        releaseAndClear(_tween);
    }
    releaseAndClear(_displayManager);
    setChildArmature(nullptr);
    releaseAndClear(_boneData);
    _boneData = new BoneData();
    releaseAndClear(_tweenData);
    _tweenData = new FrameData();
    _tween = new Tween();
    _tween->init(this);
    _displayManager = new DisplayManager();
    _displayManager->init(this);
    releaseAndClear(_worldInfo);
    _worldInfo = new BaseData();
    return true;
}

// A null leaves the current description in place. Otherwise the name, z order and display list are
// all taken over from the new data.
void Bone::setBoneData(BoneData* boneData)
{
    if (!boneData)
        return;
    replaceRetained(_boneData, boneData);
    setName(_boneData->name);
    storeLocalZOrder(_boneData->zOrder);
    if (_displayManager)
        _displayManager->initDisplayList(_boneData);
}

// Keeps the armature without retaining it. The data version and the armature's parent bone are
// read once here, so a later change to either needs another call. An armature without data counts
// as version 0, whose key frames are full poses.
void Bone::setArmature(Armature* armature)
{
    _armature = armature;
    if (armature)
    {
        if (_tween)
            _tween->setAnimation(armature->getAnimation());
        _dataVersion =
            armature->getArmatureData() ? armature->getArmatureData()->dataVersion : 0.0f;
        _armatureParentBone = armature->getParentBone();
    }
    else
    {
        _armatureParentBone = nullptr;
    }
}

void Bone::setChildArmature(Armature* childArmature)
{
    if (childArmature == _childArmature)
        return;
    // Comes before the reference is given up, since that may destroy the old child armature.
    if (!childArmature && _childArmature)
        _childArmature->setParentBone(nullptr);
    replaceRetained(_childArmature, childArmature);
}

void Bone::update(float dt)
{
    if (!_armature || !isInitialised())
        return;
    if (_parentBone)
        _boneTransformDirty = _boneTransformDirty || _parentBone->isTransformDirty();
    // A top bone of a nested armature has no parent bone, so movement of the bone that shows the
    // armature reaches it only through this flag.
    if (_armatureParentBone && !_boneTransformDirty)
        _boneTransformDirty = _armatureParentBone->isTransformDirty();
    if (_boneTransformDirty)
        rebuildWorldTransform();

    // The armature's own movement counts as well, because the collider is placed with the
    // armature's transform even when the bone stands still.
    BoneDisplayFactory::updateDisplay(
        this, dt, _boneTransformDirty || _armature->getArmatureTransformDirty());
    // Read again each time: a nested armature's listener may change the list.
    for (ssize_t i = 0; i < _childBones.size(); ++i)
        _childBones.at(i)->update(dt);
    // Cleared last: child bones, and bones of an armature shown by this one, read the flag during
    // the calls above. Clearing it earlier would leave them at their old place.
    _boneTransformDirty = false;
}

// Works in a fixed order: animated pose, setup pose, the node's own position, scale and skew, then
// the parent. The matrix is made from the result, so _worldInfo and _worldTransform describe the
// same pose until the armature's transform is added.
void Bone::rebuildWorldTransform()
{
    _worldInfo->copy(_tweenData);
    if (_dataVersion >= RELATIVE_POSE_VERSION)
    {
        // Key frames of such data are offsets from the setup pose.
        ArmatureTransformHelper::nodeConcat(*_worldInfo, *_boneData);
        // Summed scales count the neutral 1 twice: a setup scale of 1.2 and a key scale of 1.0
        // make 2.2, and taking off 1 leaves 1.2.
        _worldInfo->scaleX -= 1.0f;
        _worldInfo->scaleY -= 1.0f;
    }
    _worldInfo->x += _position.x;
    _worldInfo->y += _position.y;
    _worldInfo->scaleX *= _scaleX;
    _worldInfo->scaleY *= _scaleY;
    // Node rotation is in degrees and pose skew in radians. It enters the two skews with opposite
    // signs: 90 on both axes adds about 1.5708 to skewX and takes as much from skewY.
    _worldInfo->skewX += _skewX + _rotationSkewX * RADIANS_PER_DEGREE;
    _worldInfo->skewY += _skewY - _rotationSkewY * RADIANS_PER_DEGREE;

    if (const Bone* parent = _parentBone ? _parentBone : _armatureParentBone)
        concatParentWorldInfo(parent);
    ArmatureTransformHelper::nodeToMatrix(*_worldInfo, _worldTransform);
    if (_armatureParentBone)
        _worldTransform =
            kite::TransformConcat(_worldTransform, _armature->getNodeToParentTransform());
}

// Turns and scales the offset by the parent's matrix, then adds the parent's position. With a
// parent at (100, 50) of scale 2 and no rotation, an offset of (10, 0) becomes (120, 50). Scales
// multiply and skews add.
void Bone::concatParentWorldInfo(const Bone* parent)
{
    const float* m = parent->_worldTransform.m;
    const BaseData* parentInfo = parent->_worldInfo;
    // Both are saved first because the new y still needs the old x.
    const float x = _worldInfo->x;
    const float y = _worldInfo->y;
    _worldInfo->x = x * m[0] + y * m[4] + parentInfo->x;
    _worldInfo->y = x * m[1] + y * m[5] + parentInfo->y;
    _worldInfo->scaleX *= parentInfo->scaleX;
    _worldInfo->scaleY *= parentInfo->scaleY;
    _worldInfo->skewX += parentInfo->skewX;
    _worldInfo->skewY += parentInfo->skewY;
}

// With a setup z order of 3 and an animated one of 2, relative data gives 5 and older data gives
// 2.
void Bone::updateZOrder()
{
    if (!isInitialised())
        return;
    const int zOrder = _dataVersion >= RELATIVE_POSE_VERSION
                           ? _tweenData->zOrder + _boneData->zOrder
                           : _tweenData->zOrder;
    setLocalZOrder(zOrder);
}

void Bone::setLocalZOrder(int localZOrder)
{
    if (localZOrder != _localZOrder)
        Node::setLocalZOrder(localZOrder);
}

kite::Mat4 Bone::getNodeToWorldTransform() const
{
    if (!_armature)
        return _worldTransform;
    return kite::TransformConcat(_worldTransform, _armature->getNodeToWorldTransform());
}

// The bone's own opacity is put back to full before the parent's is applied, so a value set on the
// bone does not last; fading comes from the tween data in updateColor.
void Bone::updateDisplayedOpacity(uint8_t parentOpacity)
{
    _realOpacity = 255;
    Node::updateDisplayedOpacity(parentOpacity);
}

void Bone::updateDisplayedColor(const kite::Color3B& parentColor)
{
    _realColor = kite::Color3B::WHITE;
    Node::updateDisplayedColor(parentColor);
}

// Needs no check of the tween data: a display implies a display manager, which init makes after
// the tween data.
void Bone::updateColor()
{
    kite::Node* display = getDisplayRenderNode();
    if (!display)
        return;
    display->setColor(kite::Color3B(scaledByte(_displayedColor.r, _tweenData->r),
                                    scaledByte(_displayedColor.g, _tweenData->g),
                                    scaledByte(_displayedColor.b, _tweenData->b)));
    display->setOpacity(scaledByte(_displayedOpacity, _tweenData->a));
}

// Does not take the child out of another bone's list, so it has to be detached there first.
void Bone::addChildBone(Bone* child)
{
    if (!child || _childBones.contains(child))
        return;
    if (_childBones.empty())
        _childBones.reserve(4);
    _childBones.pushBack(child);
    child->setParentBone(this);
}

void Bone::removeChildBone(Bone* child, bool recursion)
{
    if (!child || !_childBones.contains(child))
        return;
    if (recursion)
    {
        // A copy, because each nested call erases from the child's own list during the loop.
        const kite::Vector<Bone*> grandchildren = child->_childBones;
        for (Bone* grandchild : grandchildren)
            child->removeChildBone(grandchild, recursion);
    }
    child->setParentBone(nullptr);
    if (child->_displayManager)
        child->_displayManager->setCurrentDecorativeDisplay(nullptr);
    // Comes last, since the list may hold the final reference to the child.
    _childBones.eraseObject(child);
}

void Bone::detachChildBone(Bone* child)
{
    if (!_childBones.contains(child))
        return;
    child->setParentBone(nullptr);
    _childBones.eraseObject(child);
}

void Bone::detachChildBones()
{
    for (Bone* child : _childBones)
        child->setParentBone(nullptr);
    _childBones.clear();
}

void Bone::removeFromParent(bool recursion)
{
    // Nothing may follow this call that uses the bone, as it can drop the last reference to it.
    if (_parentBone)
        _parentBone->removeChildBone(this, recursion);
}

void Bone::setBlendFunc(const kite::BlendFunc& blendFunc)
{
    if (blendFunc != _blendFunc)
    {
        _blendFunc = blendFunc;
        _blendDirty = true;
    }
}

ColliderDetector* Bone::getColliderDetector() const
{
    DecorativeDisplay* current =
        _displayManager ? _displayManager->getCurrentDecorativeDisplay() : nullptr;
    return current ? current->getColliderDetector() : nullptr;
}

kite::Node* Bone::getDisplayRenderNode() const
{
    return _displayManager ? _displayManager->getDisplayRenderNode() : nullptr;
}

int Bone::getDisplayRenderNodeType() const
{
    return _displayManager ? _displayManager->getDisplayRenderNodeType()
                           : DisplayManager::NO_DISPLAY_TYPE;
}

void Bone::addDisplay(DisplayData* displayData, int index)
{
    if (_displayManager)
        _displayManager->addDisplay(displayData, index);
}

void Bone::addDisplay(kite::Node* display, int index)
{
    if (_displayManager)
        _displayManager->addDisplay(display, index);
}

void Bone::removeDisplay(int index)
{
    if (_displayManager)
        _displayManager->removeDisplay(index);
}

void Bone::changeDisplayWithIndex(int index, bool force)
{
    if (_displayManager)
        _displayManager->changeDisplayWithIndex(index, force);
}

void Bone::changeDisplayWithName(const std::string& name, bool force)
{
    if (_displayManager)
        _displayManager->changeDisplayWithName(name, force);
}

} // namespace studio
