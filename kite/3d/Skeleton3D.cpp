/*
 * Builds bone trees from node descriptions and keeps every bone in one flat list beside the list
 * of roots. The recursive createBone3D links parents with children and fills the flat list, which
 * the lookups search; updateBoneMatrix starts from the roots instead.
 */
#include "kite/3d/Skeleton3D.h"

#include "kite/3d/NodeData.h"

namespace kite {

Skeleton3D* Skeleton3D::create(const std::vector<std::unique_ptr<NodeData>>& skeletonRoots)
{
    auto* skeleton = new Skeleton3D();
    for (const auto& root : skeletonRoots)
    {
        // Null entries take no place: from A, null, B, the root B gets index 1.
        if (root == nullptr)
            continue;
        Bone3D* bone = skeleton->createBone3D(*root);
        bone->resetPose();
        skeleton->_rootBones.pushBack(bone);
    }
    skeleton->autorelease();
    return skeleton;
}

Bone3D* Skeleton3D::createBone3D(const NodeData& node)
{
    Bone3D* bone = Bone3D::create(node.id);
    for (const auto& child : node.children)
    {
        if (child == nullptr)
            continue;
        Bone3D* childBone = createBone3D(*child);
        bone->addChildBone(childBone);
        childBone->setParentBone(bone);
    }
    // Added after the recursion, so two leaf children get 0 and 1 and their parent 2.
    _bones.pushBack(bone);
    bone->setInitialPose(node.transform);
    return bone;
}

Bone3D* Skeleton3D::getBoneByIndex(unsigned int index) const
{
    return index < static_cast<size_t>(_bones.size()) ? _bones.at(index) : nullptr;
}

Bone3D* Skeleton3D::getBoneByName(const std::string& name) const
{
    for (Bone3D* bone : _bones)
        if (bone->getName() == name)
            return bone;
    return nullptr;
}

int Skeleton3D::getBoneIndex(Bone3D* bone) const
{
    return static_cast<int>(_bones.getIndex(bone));
}

void Skeleton3D::updateBoneMatrix()
{
    for (Bone3D* root : _rootBones)
    {
        root->setWorldMatDirty(true);
        root->updateWorldMat();
    }
}

} // namespace kite
