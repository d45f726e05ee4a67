/*
 * Describes the interleaved batch vertex to GL, either for whatever array buffer is bound or
 * recorded once in a new vertex array object.
 */
#include "kite/render/V3F_C4B_T2FAttribs.h"

#include "kite/platform/GL.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/V3F_C4B_T2F.h"

#include <cstddef>

namespace kite {

void setV3F_C4B_T2FAttribPointers()
{
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, vertices)));
    // Normalized, so a colour byte of 255 reaches the shader as 1.0 and 0 as 0.0.
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
}

GLuint createV3F_C4B_T2FVertexArray(GLuint vertexBuffer, GLuint indexBuffer)
{
    GLuint vao = 0;
    gl::GenVertexArraysOES(1, &vao);
    // Bound first, because the enables, pointers and index buffer set below are recorded in the
    // vertex array bound at that moment.
    GLStateCache::bindVAO(vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Directly: the state cache tracks the enables of the default vertex array state only.
    for (GLuint attribute : {GLProgram::VERTEX_ATTRIB_POSITION, GLProgram::VERTEX_ATTRIB_COLOR,
                             GLProgram::VERTEX_ATTRIB_TEX_COORD})
        gl::EnableVertexAttribArray(attribute);
    setV3F_C4B_T2FAttribPointers();
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // Unbound before anything else changes, so the object keeps its index buffer. Each attribute
    // already holds its own vertex buffer, so clearing the array buffer binding afterwards does
    // not detach it.
    GLStateCache::bindVAO(0);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    return vao;
}

} // namespace kite
