#pragma once

#include "kite/particle3d/pu/PUParticle3DEntityRender.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kite {

class GLProgramState;
class IndexBuffer;
class MeshCommand;
class ParticleSystem3D;
class Renderer;
class Texture2D;
class VertexBuffer;

// Any number of chains of points ("elements"), each drawn as a ribbon that turns toward the camera,
// all in one mesh and one draw command per frame. Each chain is a ring of a fixed number of slots;
// adding to a full chain drops its oldest element. A plain class: its owner news and deletes it.
class PUBillboardChain
{
public:
    // One point of a chain.
    struct Element
    {
        Element() = default;
        Element(const Vec3& position, float width, float texCoord, const Vec4& color,
                const Quaternion& orientation)
            : position(position)
            , width(width)
            , texCoord(texCoord)
            , color(color)
            , orientation(orientation)
        {
        }

        Vec3 position;
        // The full width of the ribbon at this point.
        float width = 0.0f;
        // The texture coordinate along the chain.
        float texCoord = 0.0f;
        Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
        // Kept with the element for its owner; drawing does not use it.
        Quaternion orientation;
    };

    enum TexCoordDirection : int32_t
    {
        // The element's texCoord runs along u.
        TCD_U = 0,
        // The element's texCoord runs along v.
        TCD_V = 1,
    };

    // Vertex numbers are 16-bit and every slot takes two vertices.
    static constexpr size_t MAX_ELEMENT_SLOTS = 32768;
    static constexpr size_t SEGMENT_EMPTY = static_cast<size_t>(-1);
    // Whether chains of these sizes have at least one slot and fit the 16-bit vertex numbers.
    static bool slotsFit(size_t maxElements, size_t chainCount)
    {
        return maxElements != 0 && chainCount <= MAX_ELEMENT_SLOTS / maxElements;
    }

    // Textured with `texFile` when it loads, coloured only otherwise.
    PUBillboardChain(const std::string& texFile = "", size_t maxElements = 20,
                     size_t numberOfChains = 1, bool useTextureCoords = true,
                     bool useColours = true, bool dynamic = true);
    virtual ~PUBillboardChain();
    PUBillboardChain(const PUBillboardChain&) = delete;
    PUBillboardChain& operator=(const PUBillboardChain&) = delete;

    // Both sizes empty every chain. Sizes giving no slot, or more than MAX_ELEMENT_SLOTS, are refused
    // with a log line and the chain keeps the sizes it had.
    virtual void setMaxChainElements(size_t maxElements);
    virtual size_t getMaxChainElements() const { return _maxElementsPerChain; }
    virtual void setNumberOfChains(size_t numChains);
    virtual size_t getNumberOfChains() const { return _chainCount; }
    virtual void setUseTextureCoords(bool use);
    virtual bool getUseTextureCoords() const { return _useTexCoords; }
    virtual void setTextureCoordDirection(TexCoordDirection direction);
    virtual TexCoordDirection getTextureCoordDirection() const { return _texCoordDirection; }
    // The texture coordinates across the chain, for the first and the second vertex of each element.
    virtual void setOtherTextureCoordRange(float start, float end);
    virtual const float* getOtherTextureCoordRange() const { return _otherTexCoordRange; }
    virtual void setUseVertexColours(bool use);
    virtual bool getUseVertexColours() const { return _useVertexColour; }
    virtual void setDynamic(bool dynamic);
    virtual bool getDynamic() const { return _dynamic; }

    // Chain and element indices are not checked: callers keep them in range.
    // The element becomes the chain's head (its newest).
    virtual void addChainElement(size_t chainIndex, const Element& element);
    // Removes the chain's oldest element.
    virtual void removeChainElement(size_t chainIndex);
    // Element 0 is the head.
    virtual void updateChainElement(size_t chainIndex, size_t elementIndex, const Element& element);
    virtual const Element& getChainElement(size_t chainIndex, size_t elementIndex) const;
    virtual size_t getNumChainElements(size_t chainIndex) const;
    virtual void clearChain(size_t chainIndex);
    virtual void clearAllChains();

    virtual void setDepthTest(bool isDepthTest);
    virtual void setDepthWrite(bool isDepthWrite);

    // Draws every chain of two or more elements; `transform` goes to the command as it is, and the
    // ribbons face the camera being visited.
    void render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* particleSystem);

    Texture2D* getTexture() const { return _texture; }
    MeshCommand* getMeshCommand() const { return _meshCommand.get(); }
    // The mesh as last built: two vertices per slot, and the indices of the triangles drawn.
    const std::vector<PUVertex>& getVertices() const { return _vertices; }
    std::vector<uint16_t> getDrawnIndices() const;

protected:
    // Where a chain's ring lies in the element array, and its newest and oldest slots.
    struct ChainSegment
    {
        size_t start = 0;
        size_t head = SEGMENT_EMPTY;
        size_t tail = SEGMENT_EMPTY;
    };

    virtual void setupChainContainers();
    virtual void setupVertexDeclaration() {}
    // False when a buffer could not be made; the next frame tries again.
    virtual bool setupBuffers();
    // Turns the strips to the eye of the camera at `cameraToWorld`; an orthographic camera's eye
    // lies infinitely far back along its backward axis. With `premultiplied`, the vertex colours
    // are premultiplied by their alpha, as the blend they are drawn with wants.
    virtual void updateVertexBuffer(const Mat4& cameraToWorld, bool orthographic,
                                    bool premultiplied);
    virtual void updateIndexBuffer();

    void init(const std::string& texFile);
    // The slot after `slot` in a walk from head to tail.
    size_t nextSlot(size_t slot) const { return slot + 1 == _maxElementsPerChain ? 0 : slot + 1; }
    size_t previousSlot(size_t slot) const
    {
        return slot == 0 ? _maxElementsPerChain - 1 : slot - 1;
    }
    // Whether the sizes fit the 16-bit vertex numbers; logs the refusal when they do not.
    static bool sizesFit(size_t maxElements, size_t chainCount);
    void markAllDirty();

    size_t _maxElementsPerChain = 0;
    size_t _chainCount = 0;
    bool _useTexCoords = true;
    bool _useVertexColour = true;
    bool _dynamic = true;
    bool _buffersNeedRecreating = true;
    bool _indexContentDirty = true;
    bool _vertexContentDirty = true;
    // What the strips were last turned to: the eye, or an orthographic camera's backward axis.
    Vec3 _builtFacing;
    bool _builtOrthographic = false;
    bool _builtPremultiplied = false;
    TexCoordDirection _texCoordDirection = TCD_U;
    float _otherTexCoordRange[2] = {0.0f, 1.0f};
    std::vector<Element> _chainElementList;
    std::vector<ChainSegment> _chainSegmentList;
    std::unique_ptr<MeshCommand> _meshCommand;
    Texture2D* _texture = nullptr;
    GLProgramState* _glProgramState = nullptr;
    IndexBuffer* _indexBuffer = nullptr;
    VertexBuffer* _vertexBuffer = nullptr;
    std::vector<PUVertex> _vertices;
    std::vector<uint16_t> _indices;
    // How many of `_indices` the last index build wrote; only those are drawn.
    size_t _indexCount = 0;
};

} // namespace kite
