#pragma once

#include "kite/platform/GL.h"
#include "kite/render/V2F_C4B_T2F.h"

namespace kite {

// One vertex array of a draw node (its triangles, points or lines) and the GL buffer that mirrors
// it. The array only grows; the buffer is refilled, at the array's whole capacity, in the first
// draw after the array changed.
class DrawNodeVertices
{
public:
    DrawNodeVertices() = default;
    ~DrawNodeVertices();
    DrawNodeVertices(const DrawNodeVertices&) = delete;
    DrawNodeVertices& operator=(const DrawNodeVertices&) = delete;

    // Makes room for `more` vertices past those in use, growing by at least the capacity. False,
    // with a log line and the array as it was, when the memory cannot be had.
    bool reserve(int more);
    void append(const V2F_C4B_T2F& vertex);
    // Forgets the vertices; the memory stays.
    void clear();

    // The buffer, and where vertex array objects are used a vertex array holding its attributes.
    void createGLObjects(bool useVertexArrayObject);
    // Refills the buffer when the array changed, then draws the vertices in use with `mode`.
    void draw(GLenum mode);

    int capacity() const { return _capacity; }
    int count() const { return _count; }
    const V2F_C4B_T2F* vertices() const { return _vertices; }
    bool isDirty() const { return _dirty; }
    GLuint getVBO() const { return _vbo; }

private:
    int _capacity = 0;
    int _count = 0;
    V2F_C4B_T2F* _vertices = nullptr;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    bool _dirty = false;
};

} // namespace kite
