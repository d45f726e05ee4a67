#pragma once

#include "kite/3d/Bone3D.h"
#include "kite/3d/Skeleton3D.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec4.h"
#include "kite/runtime/Vector.h"

#include <string>
#include <vector>

namespace kite {

// The bones that deform one mesh, with their inverse bind poses. A bone's place in the skin is the
// index the mesh's blend-index attribute names; the palette gives the skinning programs three rows
// of each bone's skinning matrix.
class MeshSkin : public Ref
{
public:
    // The skinning programs hold this many bones.
    static constexpr int kMaxBones = 60;

    // Null, with a log line, for a null skeleton, a name the skeleton lacks, fewer poses than names
    // or more than kMaxBones bones.
    static MeshSkin* create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                            const std::vector<Mat4>& invBindPose);
    ~MeshSkin() override;

    ssize_t getBoneCount() const { return _skinBones.size(); }
    Bone3D* getBoneByIndex(ssize_t index) const { return _skinBones.at(index); }
    Skeleton3D* getSkeleton() const { return _skeleton; }
    // The identity for a bone outside the skin.
    const Mat4& getInvBindPose(const Bone3D* bone) const;
    // A count of Vec4 entries: three per bone.
    ssize_t getMatrixPaletteSize() const { return _skinBones.size() * 3; }
    // Recomputed on every call from the bones' world matrices.
    const Vec4* getMatrixPalette();

private:
    MeshSkin() = default;

    Vector<Bone3D*> _skinBones;
    std::vector<Mat4> _invBindPoses;
    Skeleton3D* _skeleton = nullptr;
    std::vector<Vec4> _matrixPalette;
};

} // namespace kite
