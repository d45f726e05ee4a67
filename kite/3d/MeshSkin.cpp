/*
 * Resolves bone names against a skeleton once, at creation, and from then on turns the bones'
 * current world matrices into a palette for skinning. Bones and inverse bind poses sit in two
 * parallel arrays, so position i in one belongs to position i in the other, and both follow the
 * order of the names passed in.
 */
#include "kite/3d/MeshSkin.h"

#include "kite/runtime/Log.h"

namespace kite {

MeshSkin* MeshSkin::create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                           const std::vector<Mat4>& invBindPose)
{
    if (skeleton == nullptr)
    {
        log("MeshSkin: a skin needs a skeleton");
        return nullptr;
    }
    if (boneNames.size() > static_cast<size_t>(kMaxBones))
    {
        log("MeshSkin: %zu bones are more than the %d the skinning programs hold", boneNames.size(),
            kMaxBones);
        return nullptr;
    }
    if (invBindPose.size() < boneNames.size())
    {
        log("MeshSkin: %zu inverse bind poses for %zu bones", invBindPose.size(), boneNames.size());
        return nullptr;
    }
    // Bones are gathered in a local list, so an unknown name can return early with no half-built
    // skin to undo.
    Vector<Bone3D*> bones;
    bones.reserve(static_cast<ssize_t>(boneNames.size()));
    for (const std::string& name : boneNames)
    {
        Bone3D* bone = skeleton->getBoneByName(name);
        if (bone == nullptr)
        {
            log("MeshSkin: the skeleton has no bone named \"%s\"", name.c_str());
            return nullptr;
        }
        bones.pushBack(bone);
    }
    auto* skin = new MeshSkin();
    skin->_skeleton = skeleton;
    skeleton->retain();
    skin->_skinBones = std::move(bones);
    // Surplus poses are cut off, which leaves exactly one per bone.
    skin->_invBindPoses.assign(invBindPose.begin(), invBindPose.begin() + boneNames.size());
    skin->autorelease();
    return skin;
}

MeshSkin::~MeshSkin()
{
    _skinBones.clear();
    if (_skeleton != nullptr)
        _skeleton->release();
}

const Mat4& MeshSkin::getInvBindPose(const Bone3D* bone) const
{
    // Static, so that the reference returned for a bone outside the skin stays valid after the
    // call.
    static const Mat4 identity;
    for (ssize_t i = 0; i < _skinBones.size(); ++i)
        if (_skinBones.at(i) == bone)
            return _invBindPoses[static_cast<size_t>(i)];
    return identity;
}

const Vec4* MeshSkin::getMatrixPalette()
{
    _matrixPalette.resize(static_cast<size_t>(getMatrixPaletteSize()));
    for (ssize_t i = 0; i < _skinBones.size(); ++i)
    {
        Mat4 skinning;
        Mat4::multiply(_skinBones.at(i)->getWorldMat(), _invBindPoses[static_cast<size_t>(i)],
                       &skinning);
        const float* m = skinning.m;
        Vec4* rows = &_matrixPalette[static_cast<size_t>(i) * 3];
        // Mat4 is stored by columns, so a row takes every fourth float and the translation in
        // m[12], m[13], m[14] lands in the w components. The fourth row is left out: for an affine
        // matrix it is 0, 0, 0, 1.
        rows[0].set(m[0], m[4], m[8], m[12]);
        rows[1].set(m[1], m[5], m[9], m[13]);
        rows[2].set(m[2], m[6], m[10], m[14]);
    }
    // Points into the skin's own array, which the next call overwrites.
    return _matrixPalette.data();
}

} // namespace kite
