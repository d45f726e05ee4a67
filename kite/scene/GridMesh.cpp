/*
 * Fills in a grid's texture coordinates and draws its mesh straight from the vectors, with no
 * buffer objects.
 */
#include "kite/scene/GridMesh.h"

#include "kite/render/Renderer.h"

#include "kite/render/GLProgram.h"
#include "kite/render/GLStateCache.h"

namespace kite {

void GridMesh::clear()
{
    vertices.clear();
    restVertices.clear();
    texCoords.clear();
    indices.clear();
}

// For the point (480, 64) on a 1024 x 1024 texture with content 640 high, the pair is (0.46875,
// 0.0625). Flipped, the second value becomes (640 - 64) / 1024 = 0.5625.
void GridMesh::addTexCoord(float x, float y, float contentHigh, bool flipped, float pixelsWide,
                           float pixelsHigh)
{
    texCoords.push_back(x / pixelsWide);
    texCoords.push_back((flipped ? contentHigh - y : y) / pixelsHigh);
}

void GridMesh::draw(const Renderer& renderer, GLProgram* program) const
{
    if (indices.empty() || !program)
        return;
    program->use();
    // The mesh's vertices are in window points already.
    program->setUniformsForBuiltins(renderer, Mat4::IDENTITY);
    GLStateCache::enableVertexAttribs(1u << GLProgram::VERTEX_ATTRIB_POSITION
                                      | 1u << GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // While a buffer is bound, GL takes the pointers given below as offsets into it, so both
    // bindings must be zero.
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0,
                            vertices.data());
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0,
                            texCoords.data());
    gl::DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
}

} // namespace kite
