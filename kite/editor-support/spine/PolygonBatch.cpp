/*
 * Collects triangles in client memory and sends them to OpenGL in one indexed draw per run of the
 * same texture. add copies an attachment's vertices and shifted indices into the buffers, calling
 * flush first when the texture changes or room runs out. The caller has to call flush once more
 * after the last add, and also before it changes GL state such as blending, since pending
 * triangles are drawn with the state in force at the flush.
 */
#include "kite/editor-support/spine/PolygonBatch.h"

#include "kite/editor-support/spine/runtime/Allocation.h"
#include "kite/platform/GL.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"

#include <cstddef>

namespace spine {

namespace {

// One bit for each attribute that flush points into the vertex buffer; the two must name the same
// attributes.
constexpr std::uint32_t kPositionColorTexCoordAttribs =
    (1u << kite::GLProgram::VERTEX_ATTRIB_POSITION) | (1u << kite::GLProgram::VERTEX_ATTRIB_COLOR)
    | (1u << kite::GLProgram::VERTEX_ATTRIB_TEX_COORD);

} // namespace

PolygonBatch* PolygonBatch::createWithCapacity(int capacity)
{
    auto* batch = new PolygonBatch();
    if (!batch->initWithCapacity(capacity))
    {
        // Deleting directly is right here, as the batch has not yet been handed to the autorelease
        // pool.
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool PolygonBatch::initWithCapacity(int capacity)
{
    // Three indices per vertex: a capacity of 2000 gives room for 6000 indices. Zero or less is
    // refused before anything is allocated.
    return capacity > 0 && reserve(capacity, capacity * 3);
}

PolygonBatch::~PolygonBatch()
{
    spine::release(_vertices);
    spine::release(_triangles);
}

// Grows each buffer on its own, so a failure on the indices leaves a vertex buffer that has
// already grown.
bool PolygonBatch::reserve(int vertexCapacity, int indexCapacity)
{
    if (vertexCapacity > _vertexCapacity)
    {
        // The new block is obtained before the old one is released, so a failed allocation leaves
        // the old buffer and its capacity valid.
        auto* vertices = SPINE_ALLOCATE(kite::V2F_C4B_T2F, vertexCapacity);
        if (vertices == nullptr)
            return false;
        spine::release(_vertices);
        _vertices = vertices;
        _vertexCapacity = vertexCapacity;
        // The old contents are not copied, so anything pending is gone and the count must start
        // again at zero.
        _verticesCount = 0;
    }
    if (indexCapacity > _indexCapacity)
    {
        auto* triangles = SPINE_ALLOCATE(std::uint16_t, indexCapacity);
        if (triangles == nullptr)
            return false;
        spine::release(_triangles);
        _triangles = triangles;
        _indexCapacity = indexCapacity;
        _trianglesCount = 0;
    }
    return true;
}

void PolygonBatch::add(kite::Renderer* renderer, const kite::Texture2D* texture,
                       const float* worldVertices, const float* uvs, int vertexFloatCount,
                       const std::uint16_t* triangles, int triangleCount,
                       const kite::Color4B& color)
{
    // Two floats, x and y, make one vertex. triangleCount, in contrast, counts indices: a quad has
    // 8 floats and 6 indices.
    const int vertexCount = vertexFloatCount / 2;
    // The reader and the node size the buffers for the largest attachment; one that still does
    // not fit in an empty batch is not drawn rather than overrun it.
    if (vertexCount > _vertexCapacity || triangleCount > _indexCapacity)
        return;
    if (texture != _texture || _verticesCount + vertexCount > _vertexCapacity
        || _trianglesCount + triangleCount > _indexCapacity)
    {
        // The pending triangles belong to the old texture, so they are drawn before _texture
        // changes.
        flush(renderer);
        _texture = texture;
    }
    // Taken after the possible flush, which sets the count back to zero. With 4 vertices pending,
    // a quad's indices 0, 1, 2, 2, 3, 0 are stored as 4, 5, 6, 6, 7, 4.
    const auto base = static_cast<std::uint16_t>(_verticesCount);
    for (int i = 0; i < triangleCount; ++i)
        _triangles[_trianglesCount++] = static_cast<std::uint16_t>(triangles[i] + base);
    for (int i = 0; i + 1 < vertexFloatCount; i += 2)
    {
        kite::V2F_C4B_T2F& vertex = _vertices[_verticesCount++];
        vertex.vertices.x = worldVertices[i];
        vertex.vertices.y = worldVertices[i + 1];
        vertex.colors = color;
        vertex.texCoords.u = uvs[i];
        vertex.texCoords.v = uvs[i + 1];
    }
}

void PolygonBatch::flush(kite::Renderer* renderer)
{
    if (_verticesCount == 0)
        return;
    kite::GLStateCache::bindTexture2D(_texture != nullptr ? _texture->getName() : 0);
    // Leaves any vertex array object, so that the pointers set below do not alter its recorded
    // state.
    kite::GLStateCache::bindVAO(0);
    kite::GLStateCache::enableVertexAttribs(kPositionColorTexCoordAttribs);
    // Client-side arrays: no buffer objects may be bound.
    kite::gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    // With a buffer bound, GL would read the pointers below as offsets into it.
    kite::gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(_vertices);
    constexpr GLsizei stride = sizeof(kite::V2F_C4B_T2F);
    kite::gl::VertexAttribPointer(kite::GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE,
                                  stride, bytes + offsetof(kite::V2F_C4B_T2F, vertices));
    // GL_TRUE normalizes the colour bytes, so 255 reaches the shader as 1.0.
    kite::gl::VertexAttribPointer(kite::GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE,
                                  GL_TRUE, stride, bytes + offsetof(kite::V2F_C4B_T2F, colors));
    kite::gl::VertexAttribPointer(kite::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE,
                                  stride, bytes + offsetof(kite::V2F_C4B_T2F, texCoords));
    kite::gl::DrawElements(GL_TRIANGLES, _trianglesCount, GL_UNSIGNED_SHORT, _triangles);
    // Only the statistics need the renderer; without one the triangles are drawn all the same.
    if (renderer != nullptr)
    {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(_verticesCount);
    }
    // The client arrays have been read by the time DrawElements returns, so the buffers can be
    // filled again from the start.
    _verticesCount = 0;
    _trianglesCount = 0;
}

} // namespace spine
