/*
 * Keeps a growing CPU array of vertices and copies it to a GL buffer when it is drawn after a
 * change. Callers reserve() first and append() after, since only reserve() looks at the capacity.
 * Each change sets a dirty flag that draw() clears once it has uploaded, so an unchanged array is
 * drawn again without another copy. createGLObjects() must come before draw(), and both, like the
 * destructor of an array that has GL objects, need a current GL context.
 */
#include "kite/scene/DrawNodeVertices.h"

#include "kite/render/GLProgram.h"
#include "kite/render/GLStateCache.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>

namespace kite {

namespace {

constexpr GLsizei kStride = sizeof(V2F_C4B_T2F);
// Used only without a vertex array object; with one, the enables are stored in that object.
constexpr std::uint32_t kAttribFlags = 1u << GLProgram::VERTEX_ATTRIB_POSITION
                                       | 1u << GLProgram::VERTEX_ATTRIB_COLOR
                                       | 1u << GLProgram::VERTEX_ATTRIB_TEX_COORD;

// Points the three attributes at the vertices of the bound array buffer.
void setAttribPointers()
{
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, vertices)));
    // GL_TRUE scales the bytes to the range 0 to 1, so 255 reaches the program as 1.0.
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                            reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, colors)));
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, texCoords)));
}

} // namespace

// The binding is reset through the cache before the vertex array goes. GL drops a deleted binding
// by itself, and the cache would otherwise go on believing it bound.
DrawNodeVertices::~DrawNodeVertices()
{
    std::free(_vertices);
    if (_vbo)
        gl::DeleteBuffers(1, &_vbo);
    if (_vao)
    {
        GLStateCache::bindVAO(0);
        gl::DeleteVertexArraysOES(1, &_vao);
    }
}

// Growth at least doubles the capacity. With 510 of 512 in use, 6 more lead to 1024; a request for
// 2000 leads to 2512. Growing may move the array, so pointers taken from vertices() earlier are no
// longer valid.
bool DrawNodeVertices::reserve(int more)
{
    if (more <= 0 || _count + static_cast<long long>(more) <= _capacity)
        return true;
    const long long grown = _capacity + static_cast<long long>(std::max(_capacity, more));
    // The buffer is sized in bytes by a GLsizeiptr-sized int; stay well inside it.
    if (grown > INT_MAX / kStride)
    {
        log("DrawNode: %d more vertices would pass the largest array; the shape is dropped", more);
        return false;
    }
    // Kept in a separate pointer because a failed realloc leaves the old block alive, and
    // overwriting _vertices would lose it.
    void* moved = std::realloc(_vertices, static_cast<size_t>(grown) * kStride);
    if (!moved)
    {
        log("DrawNode: no memory for %lld vertices; the shape is dropped", grown);
        return false;
    }
    _vertices = static_cast<V2F_C4B_T2F*>(moved);
    _capacity = static_cast<int>(grown);
    // The buffer must follow the new capacity.
    _dirty = true;
    return true;
}

// Does not check the capacity: the caller must have reserved room for this vertex.
void DrawNodeVertices::append(const V2F_C4B_T2F& vertex)
{
    _vertices[_count++] = vertex;
    _dirty = true;
}

void DrawNodeVertices::clear()
{
    _count = 0;
    _dirty = true;
}

// Meant to run once, since it overwrites the stored names. The buffer is bound before the
// attributes are set because each attribute remembers the buffer bound at that moment.
void DrawNodeVertices::createGLObjects(bool useVertexArrayObject)
{
    if (useVertexArrayObject)
    {
        gl::GenVertexArraysOES(1, &_vao);
        GLStateCache::bindVAO(_vao);
    }
    gl::GenBuffers(1, &_vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, _vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity) * kStride, _vertices,
                   GL_STREAM_DRAW);
    if (useVertexArrayObject)
    {
        // Directly: the state cache tracks the enables of the default vertex array state only.
        for (GLuint attribute : {GLProgram::VERTEX_ATTRIB_POSITION, GLProgram::VERTEX_ATTRIB_COLOR,
                                 GLProgram::VERTEX_ATTRIB_TEX_COORD})
            gl::EnableVertexAttribArray(attribute);
        setAttribPointers();
        GLStateCache::bindVAO(0);
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    _dirty = true;
}

void DrawNodeVertices::draw(GLenum mode)
{
    if (_dirty)
    {
        gl::BindBuffer(GL_ARRAY_BUFFER, _vbo);
        // The new storage stays under the same buffer name, so the attributes recorded in the
        // vertex array remain valid.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity) * kStride, _vertices,
                       GL_STREAM_DRAW);
        _dirty = false;
    }
    if (_vao)
    {
        GLStateCache::bindVAO(_vao);
    }
    else
    {
        GLStateCache::enableVertexAttribs(kAttribFlags);
        // Bound again because a clean array skips the upload above, and the attribute offsets
        // refer to whichever buffer is bound.
        gl::BindBuffer(GL_ARRAY_BUFFER, _vbo);
        setAttribPointers();
    }
    gl::DrawArrays(mode, 0, _count);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    if (_vao)
        GLStateCache::bindVAO(0);
}

} // namespace kite
