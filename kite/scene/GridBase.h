#pragma once

#include "kite/scene/GridMesh.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

namespace kite {

class GLProgram;
class Grabber;
class Node;
class Renderer;
class Texture2D;

// A picture captured into a texture and drawn back as a mesh that grid actions bend. The base holds
// the texture, the capture and the projection switch around it; the subclasses own the mesh.
class GridBase : public Ref
{
public:
    // Captures into a new texture the size of the window in pixels, raised to powers of two.
    static GridBase* create(const Size& gridSize);
    static GridBase* create(const Size& gridSize, Texture2D* texture, bool flipped);
    ~GridBase() override;

    bool initWithSize(const Size& gridSize);
    // False, with a log line, for a null texture, a size the grid cannot hold or a capture that
    // cannot be set up.
    bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped);

    // Whether the grid can hold a mesh of this many columns (width) and rows (height): both whole
    // numbers of at least 1, within what the grid's 16-bit indices reach.
    virtual bool acceptsGridSize(const Size& gridSize) const;

    bool isActive() const { return _active; }
    // Switching off restores the window's projection (when a frame loop runs), which a script's
    // set2DProjection may have replaced. A grid that was never initialised refuses to switch on.
    void setActive(bool active);
    int getReuseGrid() const { return _reuseGrid; }
    void setReuseGrid(int reuseGrid) { _reuseGrid = reuseGrid; }
    const Size& getGridSize() const { return _gridSize; }
    // A size the grid accepts replaces the old one and rebuilds the step and the mesh; another is
    // refused with a log line.
    void setGridSize(const Size& gridSize);
    const Vec2& getStep() const { return _step; }
    void setStep(const Vec2& step) { _step = step; }
    bool isTextureFlipped() const { return _isTextureFlipped; }
    void setTextureFlipped(bool flipped);
    Texture2D* getTexture() const { return _texture; }
    bool isInitialised() const { return _grabber != nullptr; }
    // Both sides whole numbers of at least 1.
    static bool isWholeGridSize(const Size& gridSize);

    // A pixel projection over the whole window, as the capture draws, loaded into the renderer's
    // current pass (the form handed none uses the window's renderer).
    void set2DProjection(Renderer& renderer);
    void set2DProjection();
    // The capture draws in a pass of its own, with the pixel projection, pushed here and popped
    // after the capture ends; then the captured texture is drawn through the mesh in the pass
    // around it. The forms handed no renderer use the window's.
    void beforeDraw(Renderer& renderer);
    void afterDraw(Renderer& renderer, Node* target);
    void beforeDraw();
    void afterDraw(Node* target);

    virtual void beforeBlit() {}
    virtual void afterBlit() {}
    // Draws the mesh with the captured texture, with the projection of the renderer's pass.
    virtual void blit(Renderer& renderer) {}
    void blit();
    virtual void reuse() {}
    virtual void calculateVertexPoints() {}

protected:
    GridBase() = default;
    // While the reuse count lasts, the current pose becomes the rest pose and the count drops.
    void reuseMesh(GridMesh& mesh);

    bool _active = false;
    // Set between beforeDraw and afterDraw: an afterDraw with no capture open has nothing to end.
    bool _capturing = false;
    int _reuseGrid = 0;
    Size _gridSize;
    Texture2D* _texture = nullptr;
    Vec2 _step;
    Grabber* _grabber = nullptr;
    bool _isTextureFlipped = false;
    GLProgram* _shaderProgram = nullptr;
    // The viewport the capture replaced, put back when it ends.
    int _savedViewport[4] = {0, 0, 0, 0};
};

// The creators' shared tail: autoreleases an initialised grid, releases one that failed.
template <class T>
T* finishGridCreate(T* grid, bool initialised)
{
    if (!initialised)
    {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

} // namespace kite
