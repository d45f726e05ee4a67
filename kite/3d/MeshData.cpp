/*
 * Adds up the attributes' byte sizes to get the stride of one interleaved vertex, and empties a
 * mesh record, its counts included.
 */
#include "kite/3d/MeshData.h"

namespace kite {

int MeshData::getPerVertexSize() const
{
    int size = 0;
    for (const MeshVertexAttrib& attribute : attributes)
        size += attribute.attribSizeBytes;
    return size;
}

void MeshData::resetData()
{
    vertices.clear();
    subMeshIndices.clear();
    subMeshIds.clear();
    subMeshAABBs.clear();
    attributes.clear();
    vertexFloatCount = 0;
    subMeshCount = 0;
    attributeCount = 0;
}

} // namespace kite
