#pragma once

#include "kite/platform/GL.h"

namespace kite {

class Renderer;

// One clip of content to a shape through the stencil buffer, run from render commands in three
// steps around the shape and the content. Nested clips take one stencil bit each, counted by one
// process-wide layer counter that every kind of clipping node shares, so clips of different kinds
// nest in any order. Content is drawn only where its own bit and every enclosing bit are set. A
// clip nested deeper than the stencil bits opens no layer: its shape marks nothing and its content
// is clipped by the layers around it alone. Main thread only; the renderer runs the steps of nested
// clips in nesting order.
class StencilClip
{
public:
    // The bits the stencil buffer holds for clips.
    static constexpr int kMaxLayers = 8;

    // Before the shape: opens the next layer, clears its bit everywhere with a full-screen quad
    // (counted as one draw call of 4 vertices on `renderer`), and lets the shape set the bit.
    void beforeShape(Renderer* renderer);
    // After the shape: the content passes only where this layer and the enclosing ones are set.
    void afterShape();
    // After the content: the stencil state as it was before, and the layer closed.
    void afterContent();

    // Open clips minus one; -1 when none is open.
    static int currentLayer() { return s_layer; }

private:
    // The GL stencil state a clip changes, read back and restored as a whole.
    struct SavedState
    {
        GLboolean testEnabled = GL_FALSE;
        GLint writeMask = ~0;
        GLint function = GL_ALWAYS;
        GLint reference = 0;
        GLint valueMask = ~0;
        GLint fail = GL_KEEP;
        GLint depthFail = GL_KEEP;
        GLint depthPass = GL_KEEP;
        GLboolean depthWriteMask = GL_TRUE;

        void read();
        void restoreFunctionAndOperations() const;
    };

    static void clearLayerBit(GLuint layerBit, Renderer* renderer);

    static int s_layer;
    SavedState _saved;
    // Zero when the clip is deeper than the stencil bits.
    GLuint _layerBit = 0;
    GLuint _layerMask = 0;
};

} // namespace kite
