#pragma once

#include "kite/render/V2F_C4B_T2F.h"
#include "kite/runtime/Color4B.h"
#include "kite/runtime/Ref.h"

#include <cstdint>

namespace kite {
class Renderer;
class Texture2D;
} // namespace kite

namespace spine {

// Gathers the triangles of consecutive attachments that share a texture and draws them with one
// indexed GL call. Its buffers come from the skeleton runtime's allocator once and are reused.
class PolygonBatch : public kite::Ref
{
public:
    // Room for `capacity` vertices and 3 x `capacity` indices; autoreleased.
    static PolygonBatch* createWithCapacity(int capacity);
    ~PolygonBatch() override;

    // Grows the buffers (never shrinks them) so that one attachment of that many vertices and
    // indices fits; only between frames, with nothing pending.
    bool reserve(int vertexCapacity, int indexCapacity);

    // Appends one attachment: `vertexFloatCount` floats of world positions and of texture
    // coordinates, its triangle indices (relative to its own vertices) and one colour. Draws what
    // is pending first when the texture changes or the attachment would not fit.
    void add(kite::Renderer* renderer, const kite::Texture2D* texture, const float* worldVertices,
             const float* uvs, int vertexFloatCount, const std::uint16_t* triangles,
             int triangleCount, const kite::Color4B& color);
    // Draws what is pending and empties the batch; the texture stays.
    void flush(kite::Renderer* renderer);

    int getVertexCapacity() const { return _vertexCapacity; }
    int getIndexCapacity() const { return _indexCapacity; }
    // What is pending.
    int getVerticesCount() const { return _verticesCount; }
    int getTrianglesCount() const { return _trianglesCount; }
    const kite::V2F_C4B_T2F* getVertices() const { return _vertices; }
    const std::uint16_t* getTriangles() const { return _triangles; }

private:
    PolygonBatch() = default;
    bool initWithCapacity(int capacity);

    int _vertexCapacity = 0;
    int _indexCapacity = 0;
    kite::V2F_C4B_T2F* _vertices = nullptr;
    int _verticesCount = 0;
    std::uint16_t* _triangles = nullptr;
    int _trianglesCount = 0;
    const kite::Texture2D* _texture = nullptr;
};

} // namespace spine
