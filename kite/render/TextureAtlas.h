#pragma once

#include "kite/platform/GL.h"
#include "kite/render/V3F_C4B_T2F_Quad.h"
#include "kite/runtime/Ref.h"

#include <string>
#include <sys/types.h>

namespace kite {

class Texture2D;

// A growable array of textured quads sharing one texture, kept in client memory and mirrored in a GL
// vertex buffer with a static index buffer, so that any run of them draws with one call. Edits mark
// the atlas dirty; the next draw uploads the quads. Callers keep indices within the capacity.
// Main thread only.
class Renderer;

class TextureAtlas : public Ref
{
public:
    // 16-bit indices address 65536 vertices: four per quad.
    static constexpr ssize_t MAX_CAPACITY = 16384;

    TextureAtlas();
    ~TextureAtlas() override;

    virtual std::string getDescription() const;

    // False, with a log line, when the capacity is negative or above MAX_CAPACITY, or memory runs
    // out; the atlas then holds no quads and no texture.
    bool initWithTexture(Texture2D* texture, ssize_t capacity);

    ssize_t getTotalQuads() const { return _totalQuads; }
    ssize_t getCapacity() const { return _capacity; }
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    // For direct editing: marks the atlas dirty.
    V3F_C4B_T2F_Quad* getQuads();

    void updateQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index);
    void insertQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index);
    void removeQuadAtIndex(ssize_t index);
    void removeQuadsAtIndex(ssize_t index, ssize_t amount);
    void removeAllQuads();
    void increaseTotalQuadsWith(ssize_t amount);
    // Moves `amount` quads from oldIndex to newIndex, shifting the quads in between.
    void moveQuadsFromIndex(ssize_t oldIndex, ssize_t amount, ssize_t newIndex);
    // Moves the quads from index to the end so that they start at newIndex.
    void moveQuadsFromIndex(ssize_t index, ssize_t newIndex);
    void fillWithEmptyQuadsFromIndex(ssize_t index, ssize_t amount);
    // False, with a log line, when the capacity is refused as in initWithTexture (nothing changes
    // then), or when memory runs out (the atlas is then empty with capacity 0).
    bool resizeCapacity(ssize_t capacity);

    // Draw with the caller's program, blend and attribute state; one draw call.
    void drawQuads();
    void drawNumberOfQuads(ssize_t numberOfQuads, ssize_t start = 0);

    bool isDirty() const { return _dirty; }
    // Marks the quads changed so the next atlas draw uploads them again.
    void setDirty(bool dirty) { _dirty = dirty; }

    // The renderer whose drawn batches and vertices this atlas's draws add to: the renderer running
    // a batch command of the atlas, or the node drawing it, hands itself here.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }

private:
    Renderer* _renderer = nullptr;
    static bool isCapacityAllowed(ssize_t capacity);
    void setupIndices();
    // Records the attribute state of the two buffers in a vertex array object.
    void setupVBOandVAO();
    // Gives both GL buffers stores of the capacity from the client arrays.
    void mapBuffers();
    // Replaces the quad buffer's store by the client quads; the buffer is bound.
    void uploadQuads();
    void freeArrays();

    GLushort* _indices = nullptr;
    GLuint _VAOname = 0;
    GLuint _buffersVBO[2] = {0, 0};
    bool _dirty = false;
    ssize_t _totalQuads = 0;
    ssize_t _capacity = 0;
    Texture2D* _texture = nullptr;
    V3F_C4B_T2F_Quad* _quads = nullptr;
    // Whether this atlas recorded its attribute state in a vertex array object.
    bool _useVAO = false;
};

} // namespace kite
