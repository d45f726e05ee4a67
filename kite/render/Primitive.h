#pragma once

#include "kite/platform/GL.h"
#include "kite/runtime/Ref.h"

namespace kite {

class IndexBuffer;
class VertexData;

// Vertex data, optional indices and a GL primitive mode: one draw of geometry kept on the GPU. The
// owner sets the range (start and count) before each draw.
class Primitive : public Ref
{
public:
    // Null without vertex data; the index buffer may be null (then vertices are drawn in order).
    static Primitive* create(VertexData* vertexData, IndexBuffer* indexBuffer, int type);
    ~Primitive() override;

    void setStart(int start) { _start = start; }
    int getStart() const { return _start; }
    void setCount(int count) { _count = count; }
    int getCount() const { return _count; }
    int getType() const { return _type; }

    void draw();

private:
    Primitive() = default;
    bool init(VertexData* vertexData, IndexBuffer* indexBuffer, int type);

    VertexData* _verts = nullptr;
    IndexBuffer* _indices = nullptr;
    int _start = 0;
    int _count = 0;
    int _type = GL_POINTS;
};

} // namespace kite
