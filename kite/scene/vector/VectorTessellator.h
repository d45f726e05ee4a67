#pragma once

#include "kite/scene/vector/VectorPath.h"

#include <vector>

namespace kite::extension {

// Turns a flattened path into triangles. Every vertex carries a distance in pixels that the
// fragment stage turns into coverage: coverage = clamp(fade - |distance|, 0, 1), with the fade
// of the draw. A fill's inside has distance 0 and its fringe runs out to 1 (fade 1); a stroke's
// distance runs across it from one edge to the other.
class VectorTessellator
{
public:
    struct Vertex
    {
        float x;
        float y;
        float distance;
    };

    struct Fill
    {
        // Fans of every sub-path.
        std::vector<Vertex> inside;
        // About a pixel outward from every edge, fading out; empty without anti-aliasing.
        std::vector<Vertex> fringe;
        // The bounds, fringe included, as two triangles.
        std::vector<Vertex> cover;
        // One convex sub-path: the fans need no stencil.
        bool convex = false;
    };

    struct Stroke
    {
        std::vector<Vertex> triangles;
        float fade = 0;
    };

    // pixelsPerUnit: how many pixels one unit covers, which sets how wide a pixel is.
    VectorTessellator(float pixelsPerUnit, bool antialias);

    Fill fill(const VectorPath& path) const;
    Stroke stroke(const VectorPath& path, float width) const;

private:
    float _pixelsPerUnit;
    bool _antialias;
};

} // namespace kite::extension
