#pragma once

#include "kite/3d/Bone3D.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace kite {

class NodeData;

// The bones of a model in trees. Bones are listed root by root, each tree children first, so a bone
// index is stable for the skeleton's life.
class Skeleton3D : public Ref
{
public:
    static Skeleton3D* create(const std::vector<std::unique_ptr<NodeData>>& skeletonRoots);

    ssize_t getBoneCount() const { return _bones.size(); }
    // Null at or past the bone count.
    Bone3D* getBoneByIndex(unsigned int index) const;
    ssize_t getRootCount() const { return _rootBones.size(); }
    Bone3D* getRootBone(ssize_t index) const { return _rootBones.at(index); }
    // The first bone with the name, or null.
    Bone3D* getBoneByName(const std::string& name) const;
    // -1 for a bone of another skeleton.
    int getBoneIndex(Bone3D* bone) const;
    // Rebuilds every world matrix from the pending animation values, roots first.
    void updateBoneMatrix();

private:
    Skeleton3D() = default;
    Bone3D* createBone3D(const NodeData& node);

    Vector<Bone3D*> _bones;
    Vector<Bone3D*> _rootBones;
};

} // namespace kite
