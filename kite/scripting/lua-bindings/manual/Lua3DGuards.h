#pragma once

#include "kite/3d/Mesh.h"
#include "kite/3d/MeshVertexAttrib.h"
#include "kite/3d/Skeleton3D.h"
#include "kite/3d/Sprite3D.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions3D.h"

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

// A model without bones has no skeleton for scripts, though the node keeps an empty one.
inline Skeleton3D* skeletonOf(const Sprite3D& sprite)
{
    Skeleton3D* skeleton = sprite.getSkeleton();
    return skeleton != nullptr && skeleton->getBoneCount() > 0 ? skeleton : nullptr;
}

inline Bone3D* rootBoneAt(const Skeleton3D& skeleton, int index)
{
    return index >= 0 && index < skeleton.getRootCount() ? skeleton.getRootBone(index) : nullptr;
}

// A mesh's vertex attribute as a binding result: the bindings' push finds its overload below by
// the argument's type.
struct VertexAttribResult
{
    MeshVertexAttrib attrib;
};

inline void push(lua_State* L, const VertexAttribResult& value)
{
    mesh_vertex_attrib_to_luaval(L, value.attrib);
}

inline std::optional<VertexAttribResult> vertexAttribAt(const Mesh& mesh, int index)
{
    if (index < 0 || index >= mesh.getMeshVertexAttribCount())
        return std::nullopt;
    return VertexAttribResult{mesh.getMeshVertexAttribute(index)};
}

} // namespace kite::luabinding
