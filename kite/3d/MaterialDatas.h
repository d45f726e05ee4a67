#pragma once

#include "kite/3d/MaterialData.h"

#include <string>
#include <vector>

namespace kite {

// The materials of one model, by value.
class MaterialDatas
{
public:
    // The first material of that id, or null.
    const MaterialData* getMaterialData(const std::string& materialId) const
    {
        for (const MaterialData& material : materials)
        {
            if (material.id == materialId)
                return &material;
        }
        return nullptr;
    }

    void resetData() { materials.clear(); }

    std::vector<MaterialData> materials;
};

} // namespace kite
