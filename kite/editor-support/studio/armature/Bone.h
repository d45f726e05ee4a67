#pragma once

#include "kite/editor-support/studio/armature/BaseData.h"
#include "kite/editor-support/studio/armature/BoneData.h"
#include "kite/editor-support/studio/armature/FrameData.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vector.h"
#include "kite/scene/Node.h"

#include <string>

namespace studio {

class Armature;
class ColliderDetector;
class DisplayData;
class DisplayManager;
class Tween;

// One bone of an armature: its description, the pose the animation writes each frame (the tween
// data), that pose combined with its parents (the world transform, in armature space), its child
// bones and its displays. Its node parent is always the armature; the bone tree is kept apart, in
// the child-bone list.
class Bone : public kite::Node
{
public:
    // Bare, for scripts' `new`: nothing works until an init.
    Bone() = default;
    // Armature data of this version and later keys bones relative to their setup pose.
    static constexpr float RELATIVE_POSE_VERSION = 0.3f;

    static Bone* create();
    static Bone* create(const std::string& name);

    ~Bone() override;

    bool init() override;
    virtual bool init(const std::string& name);

    // An unchanged z order leaves the armature's children unsorted.
    void setLocalZOrder(int localZOrder) override;
    // Does nothing for a bone outside any armature.
    void update(float dt) override;
    kite::Mat4 getNodeToWorldTransform() const override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const kite::Color3B& parentColor) override;
    // The display's colour: the bone's displayed colour times the animated colour.
    void updateColor() override;

    // Appends (retained) and becomes its parent bone; a bone already listed stays once.
    void addChildBone(Bone* child);
    // With recursion the child's own child bones leave it first.
    void removeChildBone(Bone* child, bool recursion);
    // Out of the list (released) and without parent, display left as it is.
    void detachChildBone(Bone* child);
    // Every child bone, the same way.
    void detachChildBones();
    using kite::Node::removeFromParent;
    // Leaves the parent bone, if any.
    void removeFromParent(bool recursion);
    const kite::Vector<Bone*>& getChildBones() const { return _childBones; }
    void setParentBone(Bone* parent) { _parentBone = parent; }
    Bone* getParentBone() const { return _parentBone; }

    // The world-transform and z order of the tween data, applied.
    void updateZOrder();

    virtual void setTransformDirty(bool dirty) { _boneTransformDirty = dirty; }
    virtual bool isTransformDirty() const { return _boneTransformDirty; }
    virtual kite::Mat4 getNodeToArmatureTransform() const { return _worldTransform; }
    // The collider detector of the current display, if any.
    virtual ColliderDetector* getColliderDetector() const;

    virtual void setBoneData(BoneData* boneData);
    virtual BoneData* getBoneData() const { return _boneData; }
    virtual void setArmature(Armature* armature);
    virtual Armature* getArmature() const { return _armature; }
    virtual void setChildArmature(Armature* childArmature);
    virtual Armature* getChildArmature() const { return _childArmature; }
    virtual DisplayManager* getDisplayManager() const { return _displayManager; }
    virtual void setIgnoreMovementBoneData(bool ignore) { _ignoreMovementBoneData = ignore; }
    virtual bool isIgnoreMovementBoneData() const { return _ignoreMovementBoneData; }
    virtual bool getIgnoreMovementBoneData() const { return _ignoreMovementBoneData; }
    virtual void setBlendFunc(const kite::BlendFunc& blendFunc);
    virtual kite::BlendFunc getBlendFunc() const { return _blendFunc; }
    virtual void setBlendDirty(bool dirty) { _blendDirty = dirty; }
    virtual bool isBlendDirty() const { return _blendDirty; }
    virtual FrameData* getTweenData() const { return _tweenData; }
    virtual BaseData* getWorldInfo() const { return _worldInfo; }
    Tween* getTween() const { return _tween; }

    // Forwarded to the display manager.
    kite::Node* getDisplayRenderNode() const;
    int getDisplayRenderNodeType() const;
    void addDisplay(DisplayData* displayData, int index);
    void addDisplay(kite::Node* display, int index);
    void removeDisplay(int index);
    void changeDisplayWithIndex(int index, bool force);
    void changeDisplayWithName(const std::string& name, bool force);

    // Whether init made the parts the bone works with: a bone made by `new` has none of them, and
    // its operations then do nothing.
    bool isInitialised() const
    {
        return _tween && _tweenData && _worldInfo && _boneData && _displayManager;
    }

private:
    void rebuildWorldTransform();
    void concatParentWorldInfo(const Bone* parent);

    BoneData* _boneData = nullptr;
    Armature* _armature = nullptr;
    Armature* _childArmature = nullptr;
    DisplayManager* _displayManager = nullptr;
    bool _ignoreMovementBoneData = false;
    kite::BlendFunc _blendFunc = kite::BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendDirty = false;
    Tween* _tween = nullptr;
    FrameData* _tweenData = nullptr;
    Bone* _parentBone = nullptr;
    bool _boneTransformDirty = true;
    kite::Mat4 _worldTransform;
    BaseData* _worldInfo = nullptr;
    Bone* _armatureParentBone = nullptr;
    float _dataVersion = 0.0f;
    kite::Vector<Bone*> _childBones;
};

} // namespace studio
