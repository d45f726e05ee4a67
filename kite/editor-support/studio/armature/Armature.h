#pragma once

#include "kite/editor-support/studio/armature/ArmatureAnimation.h"
#include "kite/editor-support/studio/armature/ArmatureData.h"
#include "kite/editor-support/studio/armature/Bone.h"
#include "kite/render/BlendProtocol.h"
#include "kite/runtime/Map.h"
#include "kite/runtime/Vector.h"
#include "kite/editor-support/studio/armature/ChildDrawingNode.h"

#include <string>
#include <vector>

namespace studio {

class BatchNode;
class Skin;

// A skeletal figure: one bone per bone description of the named armature data, posed each frame by
// the animation that plays the named animation data, drawn by drawing each bone's current display
// at the bone's pose. As a bone's display it follows that bone (a nested armature).
class Armature : public ChildDrawingNode, public kite::BlendProtocol
{
public:
    // Bare, for scripts' `new`: nothing works until an init.
    Armature() = default;
    // The name given to an armature created without one.
    static constexpr const char* DEFAULT_NAME = "new_armature";

    static Armature* create();
    // Null when the manager lacks the armature or the animation data of the name, or when the
    // bone descriptions name each other as parents in a cycle.
    static Armature* create(const std::string& name);
    static Armature* create(const std::string& name, Bone* parentBone);

    ~Armature() override;

    bool init() override;
    virtual bool init(const std::string& name);
    virtual bool init(const std::string& name, Bone* parentBone);

    // Under the parent bone of that name, or as a top bone when there is none.
    virtual void addBone(Bone* bone, const std::string& parentName);
    virtual Bone* getBone(const std::string& name) const;
    // An empty parent name leaves the bone attached to nothing, so it is no longer updated.
    virtual void changeBoneParent(Bone* bone, const std::string& parentName);
    // Only the bone leaves; its child bones stay in the armature, unattached.
    virtual void removeBone(Bone* bone, bool recursion);
    const kite::Map<std::string, Bone*>& getBoneDic() const { return _boneDic; }
    const kite::Vector<Bone*>& getTopBoneList() const { return _topBoneList; }
    // The topmost bone whose current display contains the point.
    Bone* getBoneAtPoint(float x, float y) const;

    void update(float dt) override;
    void draw(kite::Renderer* renderer, const kite::Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;
    kite::Rect getBoundingBox() const override;
    const kite::Mat4& getNodeToParentTransform() const override;
    void setAnchorPoint(const kite::Vec2& point) override;
    const kite::Vec2& getAnchorPointInPoints() const override { return _realAnchorPointInPoints; }

    // Content size and offset from the bones' bounding box.
    virtual void updateOffsetPoint();
    virtual const kite::Vec2& getOffsetPoints() const { return _offsetPoint; }

    void setBlendFunc(const kite::BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const kite::BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // Takes a reference on the animation and lets the previous one go.
    virtual void setAnimation(ArmatureAnimation* animation);
    virtual ArmatureAnimation* getAnimation() const { return _animation; }
    virtual bool getArmatureTransformDirty() const { return _armatureTransformDirty; }
    // The collision contours of the current displays, drawn at once.
    virtual void drawColliderOutlines();
    virtual void setArmatureData(ArmatureData* armatureData) { _armatureData = armatureData; }
    virtual ArmatureData* getArmatureData() const { return _armatureData; }
    // Every bone learns the new enclosing bone.
    virtual void setParentBone(Bone* parentBone);
    virtual Bone* getParentBone() const { return _parentBone; }
    virtual void setVersion(float version) { _version = version; }
    virtual float getVersion() const { return _version; }
    virtual void setBatchNode(BatchNode* batchNode) { _batchNode = batchNode; }
    virtual BatchNode* getBatchNode() const { return _batchNode; }

private:
    // The bone of that name, its ancestors first; null when the descriptions form a cycle.
    Bone* buildBone(const std::string& name, std::vector<std::string>& building);
    void seedPoseFromFirstMovement(Bone* bone, AnimationData* animationData);
    void initEmpty();
    // The bone's own blend, else the armature's (straight alpha for a texture that needs it).
    void drawSkin(Bone* bone, Skin* skin, kite::Renderer* renderer, const kite::Mat4& transform,
                  uint32_t flags);
    void releaseAnimation();

    ArmatureData* _armatureData = nullptr;
    BatchNode* _batchNode = nullptr;
    Bone* _parentBone = nullptr;
    float _version = 0.0f;
    mutable bool _armatureTransformDirty = true;
    kite::Map<std::string, Bone*> _boneDic;
    kite::Vector<Bone*> _topBoneList;
    kite::BlendFunc _blendFunc = kite::BlendFunc::ALPHA_PREMULTIPLIED;
    kite::Vec2 _offsetPoint;
    kite::Vec2 _realAnchorPointInPoints;
    ArmatureAnimation* _animation = nullptr;
};

} // namespace studio
