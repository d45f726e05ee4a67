#pragma once

#include "kite/runtime/Color4F.h"

#include <cstddef>

namespace kite {

// Sorts, batches and draws the render commands nodes queue during a visit.
class Renderer
{
public:
    Renderer() = default;

    void initGLView() {}
    void clear() {}
    void render() {}
    void clearDrawStats()
    {
        _drawnBatches = 0;
        _drawnVertices = 0;
    }
    size_t getDrawnBatches() const { return _drawnBatches; }
    size_t getDrawnVertices() const { return _drawnVertices; }
    void setDepthTest(bool enable) { _isDepthTestFor2D = enable; }
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }

private:
    size_t _drawnBatches = 0;
    size_t _drawnVertices = 0;
    bool _isDepthTestFor2D = false;
    Color4F _clearColor;
};

} // namespace kite
