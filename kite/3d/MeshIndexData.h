#pragma once

#include "kite/runtime/AABB.h"
#include "kite/platform/GL.h"
#include "kite/runtime/Ref.h"

#include <string>

namespace kite {

class IndexBuffer;
class MeshVertexData;
class VertexBuffer;

// One sub-mesh on the GPU: an index buffer into its vertex data, its id and its box in model space.
// The vertex data owns it; it points back without a count, so the pair is freed with the last holder
// of the vertex data. Whoever keeps an index data past its model keeps the vertex data too.
class MeshIndexData : public Ref
{
public:
    // Retains the index buffer; the vertex data is not counted. Null for a null buffer.
    static MeshIndexData* create(const std::string& id, MeshVertexData* vertexData,
                                 IndexBuffer* indexBuffer, const AABB& aabb);
    ~MeshIndexData() override;

    IndexBuffer* getIndexBuffer() const { return _indexBuffer; }
    VertexBuffer* getVertexBuffer() const;
    MeshVertexData* getMeshVertexData() const { return _vertexData; }

    const AABB& getAABB() const { return _aabb; }
    void setAABB(const AABB& aabb) { _aabb = aabb; }
    const std::string& getId() const { return _id; }
    void setId(const std::string& id) { _id = id; }
    GLenum getPrimitiveType() const { return _primitiveType; }
    void setPrimitiveType(GLenum primitiveType) { _primitiveType = primitiveType; }

private:
    MeshIndexData() = default;

    IndexBuffer* _indexBuffer = nullptr;
    MeshVertexData* _vertexData = nullptr;
    AABB _aabb;
    std::string _id;
    GLenum _primitiveType = GL_TRIANGLES;
};

} // namespace kite
