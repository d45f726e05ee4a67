/*
 * Turns a loaded mesh record into GPU buffers. The record is checked first, so that init can rely
 * on a non-zero stride, at least one vertex and in-range indices. Then one vertex buffer is filled
 * and its attribute streams described, and each index list becomes an index buffer wrapped in an
 * index data that points back here. Those index datas live in a counted list, while their pointer
 * back is uncounted.
 */
#include "kite/3d/MeshVertexData.h"

#include "kite/3d/Bundle3D.h"
#include "kite/3d/MeshData.h"
#include "kite/render/IndexBuffer.h"
#include "kite/render/VertexBuffer.h"
#include "kite/render/VertexData.h"
#include "kite/runtime/Log.h"

#include <algorithm>

namespace kite {

namespace {

int vertexCountOf(const MeshData& meshData)
{
    // Components are 4 bytes each: a 32-byte stride is 8 floats, so 240 floats make 30 vertices.
    // Floats left over after the last whole vertex are not counted.
    const int floatsPerVertex = meshData.getPerVertexSize() / 4;
    return floatsPerVertex > 0 ? static_cast<int>(meshData.vertices.size()) / floatsPerVertex : 0;
}

// Why the GPU side cannot draw the record, or null when it can.
const char* undrawableReason(const MeshData& meshData)
{
    // Checked before the vertex count, which also reads 0 for a zero stride and would give the
    // wrong reason.
    if (meshData.getPerVertexSize() <= 0)
        return "its vertex stride is 0";
    const int vertexCount = vertexCountOf(meshData);
    if (vertexCount == 0)
        return "it has no vertices";
    for (const MeshData::IndexArray& indices : meshData.subMeshIndices)
    {
        // Has to come before max_element, which returns the end iterator for an empty list, and
        // that must not be dereferenced.
        if (indices.empty())
            return "a sub-mesh has no indices";
        // Indices start at 0, so with 30 vertices 29 is the highest accepted.
        if (*std::max_element(indices.begin(), indices.end()) >= vertexCount)
            return "an index is at or above the vertex count";
    }
    return nullptr;
}

} // namespace

MeshVertexData* MeshVertexData::create(const MeshData& meshData, std::string* whyNot)
{
    if (const char* reason = undrawableReason(meshData))
    {
        if (whyNot)
            *whyNot = reason;
        else
            log("MeshVertexData: cannot put the mesh on the GPU: %s", reason);
        return nullptr;
    }
    auto* data = new MeshVertexData();
    if (!data->init(meshData))
    {
        // Deleted directly, since the object has not been handed to the autorelease pool yet.
        delete data;
        return nullptr;
    }
    data->autorelease();
    return data;
}

bool MeshVertexData::init(const MeshData& meshData)
{
    const int stride = meshData.getPerVertexSize();
    const int vertexCount = vertexCountOf(meshData);
    _vertexBuffer = VertexBuffer::create(stride, vertexCount, GL_STATIC_DRAW);
    _vertexData = VertexData::create();
    if (_vertexBuffer == nullptr || _vertexData == nullptr)
    {
        log("MeshVertexData: the vertex buffer of %d vertices could not be created", vertexCount);
        return false;
    }
    _vertexBuffer->retain();
    _vertexData->retain();

    // Running byte offset inside one vertex: a position, a normal and a texture coordinate of 3, 3
    // and 2 floats start at 0, 12 and 24.
    int offset = 0;
    for (const MeshVertexAttrib& attrib : meshData.attributes)
    {
        VertexStreamAttribute stream;
        stream._normalize = false;
        stream._offset = offset;
        stream._semantic = attrib.vertexAttrib;
        stream._type = attrib.type;
        stream._size = attrib.size;
        // An attribute the loaders could not name still takes its place in the vertex.
        if (attrib.vertexAttrib >= 0)
            _vertexData->setStream(_vertexBuffer, stream);
        offset += attrib.attribSizeBytes;
    }
    _attributes = meshData.attributes;
    // The second argument is a vertex count, got by dividing the array's size in bytes by the
    // stride.
    _vertexBuffer->updateVertices(meshData.vertices.data(),
                                  static_cast<int>(meshData.vertices.size() * sizeof(float))
                                      / _vertexBuffer->getSizePerVertex(),
                                  0);

    // Stored boxes are used only when there is one per index list; with any other count they
    // cannot be matched by position, and each box is computed from the vertices its indices name.
    const bool boxesStored = meshData.subMeshAABBs.size() == meshData.subMeshIndices.size();
    for (size_t i = 0; i < meshData.subMeshIndices.size(); ++i)
    {
        const MeshData::IndexArray& indices = meshData.subMeshIndices[i];
        const int count = static_cast<int>(indices.size());
        IndexBuffer* indexBuffer =
            IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, count, GL_STATIC_DRAW);
        if (indexBuffer == nullptr)
        {
            log("MeshVertexData: the index buffer of %d indices could not be created", count);
            return false;
        }
        indexBuffer->updateIndices(indices.data(), count, 0);
        const std::string id = i < meshData.subMeshIds.size() ? meshData.subMeshIds[i] : "";
        const AABB box = boxesStored ? meshData.subMeshAABBs[i]
                                     : Bundle3D::calculateAABB(meshData.vertices, stride, indices);
        // The list's reference keeps the index data alive; `this` is passed as a plain pointer and
        // gains no count.
        _indexDatas.pushBack(MeshIndexData::create(id, this, indexBuffer, box));
    }
    return true;
}

MeshVertexData::~MeshVertexData()
{
    // The index datas are let go after this body, when the member list is destroyed; their
    // destructor does not touch the vertex data, so that order works.
    if (_vertexData != nullptr)
        _vertexData->release();
    if (_vertexBuffer != nullptr)
        _vertexBuffer->release();
}

bool MeshVertexData::hasVertexAttrib(int attrib) const
{
    return std::any_of(
        _attributes.begin(), _attributes.end(),
        [attrib](const MeshVertexAttrib& entry) { return entry.vertexAttrib == attrib; });
}

int MeshVertexData::getSizePerVertex() const
{
    return _vertexBuffer != nullptr ? _vertexBuffer->getSizePerVertex() : 0;
}

MeshIndexData* MeshVertexData::getMeshIndexDataById(const std::string& id) const
{
    for (MeshIndexData* indexData : _indexDatas)
        if (indexData->getId() == id)
            return indexData;
    return nullptr;
}

} // namespace kite
