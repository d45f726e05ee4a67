#pragma once

#include "kite/platform/GL.h"

#include <vector>

namespace kite {

class GLProgram;
class Renderer;

// The arrays a grid draws from client memory: positions (3 floats a point), the rest pose the
// effects start from, texture coordinates (2 floats a point) and 16-bit triangle indices.
struct GridMesh
{
    std::vector<float> vertices;
    std::vector<float> restVertices;
    std::vector<float> texCoords;
    std::vector<GLushort> indices;

    void clear();
    // The texture coordinate pair of a point at (x, y) points on a texture of the given pixels.
    void addTexCoord(float x, float y, float contentHigh, bool flipped, float pixelsWide,
                     float pixelsHigh);
    // Indexed triangles with the grid's texture, which the caller has bound on unit 0.
    // With the projection of the pass the renderer draws in.
    void draw(const Renderer& renderer, GLProgram* program) const;
};

} // namespace kite
