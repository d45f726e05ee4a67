#pragma once

#include "kite/scene/vector/NVG.h"
#include "kite/scene/vector/VectorTessellator.h"
#include "kite/platform/GL.h"

#include <vector>

namespace kite::extension {

// Draws tessellated fills and strokes with a GL program of its own. Draws are queued during a
// frame and run together; the GL state they change is put back afterwards.
class VectorRenderer
{
public:
    ~VectorRenderer();

    // False when the program cannot be built.
    bool init(bool stencilStrokes);

    // The viewport's pixels per unit of a frame this wide.
    float pixelsPerUnit(float frameWidth) const;

    void beginFrame(float width, float height);
    void queueFill(VectorTessellator::Fill fill, const NVGcolor& color);
    void queueStroke(VectorTessellator::Stroke stroke, const NVGcolor& color);
    void endFrame();

private:
    struct Draw
    {
        NVGcolor color;
        bool isStroke = false;
        float fade = 1;
        VectorTessellator::Fill fill;
        VectorTessellator::Stroke stroke;
    };

    void drawTriangles(const std::vector<VectorTessellator::Vertex>& vertices);
    void setColor(const NVGcolor& color, float fade, bool coreOnly);
    void runFill(const Draw& draw);
    void runStroke(const Draw& draw);

    GLuint _program = 0;
    GLuint _buffer = 0;
    GLint _viewSizeLocation = -1;
    GLint _colorLocation = -1;
    GLint _fadeLocation = -1;
    GLint _coreOnlyLocation = -1;
    bool _stencilStrokes = false;
    float _width = 0;
    float _height = 0;
    std::vector<Draw> _draws;
};

} // namespace kite::extension
