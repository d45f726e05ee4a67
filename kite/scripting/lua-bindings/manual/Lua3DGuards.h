#pragma once

#include "kite/3d/Mesh.h"
#include "kite/3d/MeshVertexAttrib.h"
#include "kite/3d/Skeleton3D.h"
#include "kite/3d/Sprite3D.h"

#include <optional>

// Indexed look-ups of the 3D classes for the script bindings: the engine's own accessors index
// their arrays unchecked, so a script's index is checked here and one outside gives nothing
// instead of reaching them.
namespace kite::luabinding {

inline Mesh* meshAt(const Sprite3D& sprite, int index)
{
    return index >= 0 && index < sprite.getMeshCount() ? sprite.getMeshByIndex(index) : nullptr;
}

inline Mesh* firstMesh(const Sprite3D& sprite)
{
    return meshAt(sprite, 0);
}

inline Bone3D* rootBoneAt(const Skeleton3D& skeleton, int index)
{
    return index >= 0 && index < skeleton.getRootCount() ? skeleton.getRootBone(index) : nullptr;
}

inline std::optional<MeshVertexAttrib> vertexAttribAt(const Mesh& mesh, int index)
{
    if (index < 0 || index >= mesh.getMeshVertexAttribCount())
        return std::nullopt;
    return mesh.getMeshVertexAttribute(index);
}

} // namespace kite::luabinding
