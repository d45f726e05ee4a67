#pragma once

#include "kite/3d/Bundle3D.h"

#include <string>

namespace kite::fuzz {

// Opens a model file and asks it for every kind of record, as the model node and its animations do:
// the animation with the empty id and with the first reference's (or first animation's) id.
inline void readEveryModelRecord(const std::string& path, const std::string& animationId)
{
    Bundle3D* bundle = Bundle3D::createBundle();
    if (bundle->load(path))
    {
        MeshDatas meshes;
        MaterialDatas materials;
        NodeDatas nodes;
        SkinData skin;
        Animation3DData animation;
        bundle->loadMeshDatas(meshes);
        bundle->loadMaterials(materials);
        bundle->loadNodes(nodes);
        bundle->loadSkinData("", &skin);
        bundle->loadAnimationData("", &animation);
        bundle->loadAnimationData(animationId, &animation);
    }
    Bundle3D::destroyBundle(bundle);
}

} // namespace kite::fuzz
