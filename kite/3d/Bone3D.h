#pragma once

#include "kite/3d/BoneBlendState.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"

#include <string>
#include <vector>

namespace kite {

// One bone of a skeleton: its pose relative to its parent, the animation values pending for it and
// the world matrix rebuilt from them once per drawn frame.
class Bone3D : public Ref
{
public:
    static Bone3D* create(const std::string& name);
    // Child bones that outlive this one (an attach node holds them) keep the world matrix they
    // have now and no longer read this bone.
    ~Bone3D() override;

    const std::string& getName() const { return _name; }
    Bone3D* getParentBone() const { return _parent; }
    void setParentBone(Bone3D* parent) { _parent = parent; }
    ssize_t getChildBoneCount() const { return _children.size(); }
    Bone3D* getChildBoneByIndex(ssize_t index) const { return _children.at(index); }
    // Retains the bone unless it is already a child.
    void addChildBone(Bone3D* bone);

    const Mat4& getInitialPose() const { return _initialPose; }
    void setInitialPose(const Mat4& pose) { _initialPose = pose; }
    const Mat4& getLocalMat() const { return _localMat; }

    // Queues the values of one writer; a second call with the same tag before the next rebuild
    // replaces the values it gives (a null pointer keeps the earlier value) and the weight.
    void setAnimationValue(const float* translation, const float* rotation, const float* scale,
                           const void* tag = nullptr, float weight = 1.0f);
    // Every local matrix of the subtree back to its initial pose.
    void resetPose();
    void setWorldMatDirty(bool dirty = true);
    // Rebuilt from the parent's world matrix and the pending values when dirty.
    const Mat4& getWorldMat();
    // Rebuilds the subtree, parents before children.
    void updateWorldMat();

private:
    explicit Bone3D(const std::string& name)
        : _name(name)
    {
    }
    void updateLocalMat();

    std::string _name;
    Mat4 _initialPose;
    // Not counted: the parent holds its children.
    Bone3D* _parent = nullptr;
    Vector<Bone3D*> _children;
    bool _worldDirty = true;
    Mat4 _worldMat;
    Mat4 _localMat;
    std::vector<BoneBlendState> _blendStates;
};

} // namespace kite
