/*
 * Ties one index buffer to an id and a box, counting a reference on the buffer alone and reaching
 * the vertex buffer through its owner.
 */
#include "kite/3d/MeshIndexData.h"

#include "kite/3d/MeshVertexData.h"
#include "kite/render/IndexBuffer.h"

namespace kite {

MeshIndexData* MeshIndexData::create(const std::string& id, MeshVertexData* vertexData,
                                     IndexBuffer* indexBuffer, const AABB& aabb)
{
    if (indexBuffer == nullptr)
        return nullptr;
    auto* data = new MeshIndexData();
    data->_id = id;
    // Left uncounted because the owner's list already retains this object; a count in both
    // directions would keep the pair alive for good.
    data->_vertexData = vertexData;
    data->_indexBuffer = indexBuffer;
    indexBuffer->retain();
    data->_aabb = aabb;
    data->autorelease();
    return data;
}

MeshIndexData::~MeshIndexData()
{
    if (_indexBuffer != nullptr)
        _indexBuffer->release();
}

VertexBuffer* MeshIndexData::getVertexBuffer() const
{
    return _vertexData != nullptr ? _vertexData->getVertexBuffer() : nullptr;
}

} // namespace kite
