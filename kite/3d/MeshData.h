#pragma once

#include "kite/runtime/AABB.h"
#include "kite/3d/MeshVertexAttrib.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kite {

// One mesh of a model: an interleaved vertex array shared by one or more index lists (sub-meshes).
class MeshData
{
public:
    using IndexArray = std::vector<uint16_t>;

    ~MeshData() { resetData(); }

    // Vertex stride in bytes.
    int getPerVertexSize() const;
    void resetData();

    std::vector<float> vertices;
    // The float count the file states; 0 where the source states none (OBJ).
    int32_t vertexFloatCount = 0;
    std::vector<IndexArray> subMeshIndices;
    // May be shorter than subMeshIndices (old formats carry no ids): a missing id reads as "".
    std::vector<std::string> subMeshIds;
    std::vector<AABB> subMeshAABBs;
    int32_t subMeshCount = 0;
    std::vector<MeshVertexAttrib> attributes;
    int32_t attributeCount = 0;
};

} // namespace kite
