#pragma once

#include "kite/3d/MeshIndexData.h"
#include "kite/3d/MeshVertexAttrib.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"

#include <string>
#include <vector>

namespace kite {

class MeshData;
class VertexBuffer;
class VertexData;

// One mesh of a model on the GPU: its vertex buffer, how the buffer's attributes are laid out, and
// one index data per sub-mesh. Built once per loaded model and shared by every node drawn from it.
class MeshVertexData : public Ref
{
public:
    // Null for a record the GPU cannot draw: no attributes or a zero stride, no vertices, an empty
    // index list, or an index at or above the vertex count. Why goes to `whyNot` when the caller
    // tells it in its own line, or else to the log. Main thread only.
    static MeshVertexData* create(const MeshData& meshData, std::string* whyNot = nullptr);
    ~MeshVertexData() override;

    VertexBuffer* getVertexBuffer() const { return _vertexBuffer; }
    VertexData* getVertexData() const { return _vertexData; }

    ssize_t getMeshVertexAttribCount() const { return static_cast<ssize_t>(_attributes.size()); }
    const MeshVertexAttrib& getMeshVertexAttrib(ssize_t index) const { return _attributes[index]; }
    // Whether some attribute feeds the given renderer attribute slot.
    bool hasVertexAttrib(int attrib) const;
    int getSizePerVertex() const;

    ssize_t getMeshIndexDataCount() const { return _indexDatas.size(); }
    MeshIndexData* getMeshIndexDataByIndex(ssize_t index) const { return _indexDatas.at(index); }
    // The first sub-mesh with the id, or null.
    MeshIndexData* getMeshIndexDataById(const std::string& id) const;

private:
    MeshVertexData() = default;
    bool init(const MeshData& meshData);

    VertexData* _vertexData = nullptr;
    VertexBuffer* _vertexBuffer = nullptr;
    Vector<MeshIndexData*> _indexDatas;
    std::vector<MeshVertexAttrib> _attributes;
};

} // namespace kite
