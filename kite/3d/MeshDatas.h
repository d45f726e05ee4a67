#pragma once

#include "kite/3d/MeshData.h"

#include <memory>
#include <vector>

namespace kite {

// The meshes of one model, owned.
class MeshDatas
{
public:
    ~MeshDatas() { resetData(); }

    void resetData() { meshDatas.clear(); }

    std::vector<std::unique_ptr<MeshData>> meshDatas;
};

} // namespace kite
