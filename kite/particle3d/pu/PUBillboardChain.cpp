/*
 * Stores chains of points as rings in one shared array and turns them into camera-facing ribbons
 * drawn by a single mesh command. Edits to elements and layout mostly just set dirty flags, and
 * render() does the pending work in the order buffers, vertices, indices, because new buffers mark
 * both contents dirty. Array slot s owns vertices 2s and 2s+1 whether it is in use or not, so the
 * index list decides what appears. The texture, program and buffers are retained here and released
 * in the destructor.
 */
#include "kite/particle3d/pu/PUBillboardChain.h"

#include "kite/particle3d/ParticleSystem3D.h"
#include "kite/particle3d/pu/PUParticleBlend.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/IndexBuffer.h"
#include "kite/render/MeshCommand.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/VertexBuffer.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cstddef>

namespace kite {

namespace {

// White, so that with vertex colours off, where updateVertexBuffer() leaves this colour in place,
// the vertices add no tint.
const PUVertex RESET_VERTEX{Vec3(0.0f, 0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec4(1.0f, 1.0f, 1.0f, 1.0f)};

// Nulls the pointer as well, so setupBuffers() can fail after releasing the old buffers without
// leaving a dangling one for the destructor.
template <class Buffer>
void releaseBuffer(Buffer*& buffer)
{
    if (buffer)
        buffer->release();
    buffer = nullptr;
}

} // namespace

PUBillboardChain::PUBillboardChain(const std::string& texFile, size_t maxElements,
                                   size_t numberOfChains, bool useTextureCoords, bool useColours,
                                   bool dynamic)
    : _useTexCoords(useTextureCoords)
    , _useVertexColour(useColours)
    , _dynamic(dynamic)
{
    // Refused sizes leave both counts at 0, and render() then returns at once. To recover,
    // setMaxChainElements() must come first, because setNumberOfChains() is refused while a chain
    // has no slots.
    if (sizesFit(maxElements, numberOfChains))
    {
        _maxElementsPerChain = maxElements;
        _chainCount = numberOfChains;
    }
    // A virtual call inside the constructor runs this class's version, even when a subclass
    // overrides it.
    setupChainContainers();
    init(texFile);
}

PUBillboardChain::~PUBillboardChain()
{
    releaseBuffer(_vertexBuffer);
    releaseBuffer(_indexBuffer);
    if (_glProgramState)
        _glProgramState->release();
    if (_texture)
        _texture->release();
}

void PUBillboardChain::init(const std::string& texFile)
{
    _texture = retainParticleTexture(texFile);
    const char* programName = _texture ? "Shader3DParticleTexture" : "Shader3DParticleColor";
    _glProgramState = retainParticleProgramState(programName);
    if (!_glProgramState)
        log("Billboard chain: its program \"%s\" could not be made; it draws nothing", programName);
    // Made even when the program is missing, since setDepthTest() and setDepthWrite() use it
    // without a check.
    _meshCommand = makeParticleMeshCommand(true, false, true);
}

bool PUBillboardChain::sizesFit(size_t maxElements, size_t chainCount)
{
    if (maxElements == 0)
    {
        log("Billboard chain: a chain needs at least one element slot");
        return false;
    }
    // The limit is tested by division, so huge sizes cannot overflow a product: with 10 elements
    // per chain, 32768 / 10 allows 3276 chains.
    if (!slotsFit(maxElements, chainCount))
    {
        log("Billboard chain: %zu chains of %zu elements make more than %zu element slots",
            chainCount, maxElements, MAX_ELEMENT_SLOTS);
        return false;
    }
    return true;
}

// Makes the next render() replace both buffers, the costliest path; setters that change nothing
// but vertex values set _vertexContentDirty alone.
void PUBillboardChain::markAllDirty()
{
    _buffersNeedRecreating = true;
    _indexContentDirty = true;
    _vertexContentDirty = true;
}

void PUBillboardChain::setMaxChainElements(size_t maxElements)
{
    if (!sizesFit(maxElements, _chainCount))
        return;
    _maxElementsPerChain = maxElements;
    // Each ring's start depends on the size: chain 2 starts at slot 20 with 10 slots per chain,
    // but at 10 with 5. The old elements therefore cannot stay where they are and are dropped.
    setupChainContainers();
    markAllDirty();
}

void PUBillboardChain::setNumberOfChains(size_t numChains)
{
    if (!sizesFit(_maxElementsPerChain, numChains))
        return;
    _chainCount = numChains;
    setupChainContainers();
    markAllDirty();
}

void PUBillboardChain::setUseTextureCoords(bool use)
{
    _useTexCoords = use;
    markAllDirty();
}

void PUBillboardChain::setTextureCoordDirection(TexCoordDirection direction)
{
    _texCoordDirection = direction;
    _vertexContentDirty = true;
}

void PUBillboardChain::setOtherTextureCoordRange(float start, float end)
{
    _otherTexCoordRange[0] = start;
    _otherTexCoordRange[1] = end;
    _vertexContentDirty = true;
}

void PUBillboardChain::setUseVertexColours(bool use)
{
    _useVertexColour = use;
    markAllDirty();
}

void PUBillboardChain::setDynamic(bool dynamic)
{
    _dynamic = dynamic;
    markAllDirty();
}

// Resets every element and empties every ring, but sets no dirty flags; callers must do that,
// except the constructor, where the flags start out true.
void PUBillboardChain::setupChainContainers()
{
    _chainElementList.assign(_maxElementsPerChain * _chainCount, Element());
    _chainSegmentList.resize(_chainCount);
    for (size_t i = 0; i < _chainCount; ++i)
    {
        _chainSegmentList[i].start = i * _maxElementsPerChain;
        _chainSegmentList[i].head = _chainSegmentList[i].tail = SEGMENT_EMPTY;
    }
}

// The head moves down through the slots, so walking up from head to tail goes from newest to
// oldest. With 4 slots, the first four elements land in slots 3, 2, 1 and 0; the fifth wraps to
// slot 3, which was the tail, and the tail moves to 2.
void PUBillboardChain::addChainElement(size_t chainIndex, const Element& element)
{
    ChainSegment& segment = _chainSegmentList[chainIndex];
    if (segment.head == SEGMENT_EMPTY)
    {
        segment.head = segment.tail = _maxElementsPerChain - 1;
    }
    else
    {
        segment.head = previousSlot(segment.head);
        // A full ring: the new head takes the oldest element's slot.
        if (segment.head == segment.tail)
            segment.tail = previousSlot(segment.tail);
    }
    _chainElementList[segment.start + segment.head] = element;
    _vertexContentDirty = true;
    _indexContentDirty = true;
}

void PUBillboardChain::removeChainElement(size_t chainIndex)
{
    ChainSegment& segment = _chainSegmentList[chainIndex];
    if (segment.head == SEGMENT_EMPTY)
        return;
    // Equal head and tail mean one element is left, so the ring has to become empty; moving the
    // tail on would make it look full instead.
    if (segment.head == segment.tail)
        segment.head = segment.tail = SEGMENT_EMPTY;
    else
        segment.tail = previousSlot(segment.tail);
    _vertexContentDirty = true;
    _indexContentDirty = true;
}

// Leaves the indices alone, because the ring's ends do not move. With 4 slots and the head at 3,
// element 1 is slot (3 + 1) % 4 = 0.
void PUBillboardChain::updateChainElement(size_t chainIndex, size_t elementIndex,
                                          const Element& element)
{
    const ChainSegment& segment = _chainSegmentList[chainIndex];
    _chainElementList[segment.start + (segment.head + elementIndex) % _maxElementsPerChain] =
        element;
    _vertexContentDirty = true;
}

const PUBillboardChain::Element& PUBillboardChain::getChainElement(size_t chainIndex,
                                                                   size_t elementIndex) const
{
    const ChainSegment& segment = _chainSegmentList[chainIndex];
    return _chainElementList[segment.start + (segment.head + elementIndex) % _maxElementsPerChain];
}

size_t PUBillboardChain::getNumChainElements(size_t chainIndex) const
{
    const ChainSegment& segment = _chainSegmentList[chainIndex];
    if (segment.head == SEGMENT_EMPTY)
        return 0;
    // The ring wraps past its last slot: with 4 slots, head 3 and tail 2, the count is 2 + 4 - 3 +
    // 1 = 4.
    if (segment.tail < segment.head)
        return segment.tail + _maxElementsPerChain - segment.head + 1;
    return segment.tail - segment.head + 1;
}

// The old elements stay in the array, but nothing draws them once the ring is marked empty, and
// later additions overwrite them.
void PUBillboardChain::clearChain(size_t chainIndex)
{
    ChainSegment& segment = _chainSegmentList[chainIndex];
    segment.head = segment.tail = SEGMENT_EMPTY;
    _vertexContentDirty = true;
    _indexContentDirty = true;
}

void PUBillboardChain::clearAllChains()
{
    for (size_t i = 0; i < _chainCount; ++i)
        clearChain(i);
}

void PUBillboardChain::setDepthTest(bool isDepthTest)
{
    _meshCommand->setDepthTestEnabled(isDepthTest);
}

void PUBillboardChain::setDepthWrite(bool isDepthWrite)
{
    _meshCommand->setDepthWriteEnabled(isDepthWrite);
}

bool PUBillboardChain::setupBuffers()
{
    if (!_buffersNeedRecreating)
        return true;
    releaseBuffer(_vertexBuffer);
    releaseBuffer(_indexBuffer);
    // Sized for full rings, so the buffers need no resizing as chains grow. A chain of n slots
    // joins at most n - 1 pairs, so six indices per slot always suffice: 3 chains of 10 slots get
    // 60 vertices and room for 180 indices, of which at most 162 are used.
    const size_t slots = _maxElementsPerChain * _chainCount;
    // A dynamic chain is rewritten every frame its elements move; the driver is told so.
    const GLenum usage = _dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    _vertexBuffer = VertexBuffer::create(sizeof(PUVertex), static_cast<int>(slots * 2), usage);
    _indexBuffer = IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16,
                                       static_cast<int>(slots * 6), usage);
    if (!_vertexBuffer || !_indexBuffer)
    {
        // Both are autoreleased until retained; the next frame makes them again.
        _vertexBuffer = nullptr;
        _indexBuffer = nullptr;
        return false;
    }
    _vertexBuffer->retain();
    _indexBuffer->retain();
    _vertices.assign(slots * 2, RESET_VERTEX);
    _indices.assign(slots * 6, 0);
    // The new buffers hold nothing yet.
    _vertexContentDirty = true;
    _indexContentDirty = true;
    _buffersNeedRecreating = false;
    return true;
}

void PUBillboardChain::updateVertexBuffer(const Mat4& cameraToWorld, bool orthographic,
                                          bool premultiplied)
{
    // The strips face the eye: one that moved, or another camera's pass, turns them anew. Seen
    // through an orthographic camera every strip faces the same way, back along the view.
    const Vec3 facing = orthographic
                            ? Vec3(cameraToWorld.m[8], cameraToWorld.m[9], cameraToWorld.m[10])
                            : Vec3(cameraToWorld.m[12], cameraToWorld.m[13], cameraToWorld.m[14]);
    if (!_vertexContentDirty && facing == _builtFacing && orthographic == _builtOrthographic
        && premultiplied == _builtPremultiplied)
        return;
    _builtFacing = facing;
    _builtOrthographic = orthographic;
    _builtPremultiplied = premultiplied;
    // Clears what removed elements left behind, and gives the defaults for colours or texture
    // coordinates that are switched off.
    std::fill(_vertices.begin(), _vertices.end(), RESET_VERTEX);
    for (const ChainSegment& segment : _chainSegmentList)
    {
        // A ribbon needs two points. updateIndexBuffer() skips the same chains, and the two tests
        // must agree, or triangles would use reset vertices.
        if (segment.head == SEGMENT_EMPTY || segment.head == segment.tail)
            continue;
        size_t previous = SEGMENT_EMPTY;
        // The loop ends by the break at the tail rather than by a condition, because the tail
        // needs its two vertices too.
        for (size_t e = segment.head;; e = nextSlot(e))
        {
            const Element& element = _chainElementList[segment.start + e];
            const bool atTail = e == segment.tail;
            const Vec3& before = previous == SEGMENT_EMPTY
                                     ? element.position
                                     : _chainElementList[segment.start + previous].position;
            const Vec3& after =
                atTail ? element.position : _chainElementList[segment.start + nextSlot(e)].position;
            // Inner points take the direction from one neighbour to the other, which smooths the
            // bends; the head and the tail use themselves in place of the neighbour they lack. For
            // points at x = 0, 4 and 10, the middle tangent is 10 long in x.
            const Vec3 tangent = after - before;
            const Vec3 toEye = orthographic ? facing : facing - element.position;
            Vec3 side;
            Vec3::cross(tangent, toEye, &side);
            // Half the width goes to each side of the point, so a width of 10 puts the two
            // vertices 5 away from it in opposite directions.
            side = side.getNormalized() * (element.width * 0.5f);

            PUVertex& first = _vertices[2 * (segment.start + e)];
            PUVertex& second = _vertices[2 * (segment.start + e) + 1];
            first.position = element.position - side;
            second.position = element.position + side;
            if (_useVertexColour)
                first.color = second.color =
                    premultiplied ? kite::premultiplied(element.color) : element.color;
            if (_useTexCoords)
            {
                // With the default range of 0 to 1 and a texCoord of 0.25, TCD_U gives (0.25, 0)
                // and (0.25, 1), while TCD_V gives (0, 0.25) and (1, 0.25).
                if (_texCoordDirection == TCD_U)
                {
                    first.uv = Vec2(element.texCoord, _otherTexCoordRange[0]);
                    second.uv = Vec2(element.texCoord, _otherTexCoordRange[1]);
                }
                else
                {
                    first.uv = Vec2(_otherTexCoordRange[0], element.texCoord);
                    second.uv = Vec2(_otherTexCoordRange[1], element.texCoord);
                }
            }
            if (atTail)
                break;
            previous = e;
        }
    }
    if (!_vertices.empty())
        _vertexBuffer->updateVertices(_vertices.data(), static_cast<int>(_vertices.size()), 0);
    _vertexContentDirty = false;
}

void PUBillboardChain::updateIndexBuffer()
{
    if (!_indexContentDirty)
        return;
    size_t written = 0;
    for (const ChainSegment& segment : _chainSegmentList)
    {
        if (segment.head == SEGMENT_EMPTY || segment.head == segment.tail)
            continue;
        // Stops before the tail, since each step joins a slot to the one after it: n elements give
        // n - 1 quads.
        for (size_t e = segment.head; e != segment.tail; e = nextSlot(e))
        {
            // For a chain starting at slot 4, joining slots 1 and 2 gives b = 10 and nb = 12, so
            // the triangles are 10, 11, 12 and 11, 13, 12. The casts lose nothing, as the highest
            // slot, 32767, has vertices 65534 and 65535.
            const auto b = static_cast<uint16_t>(2 * (segment.start + e));
            const auto nb = static_cast<uint16_t>(2 * (segment.start + nextSlot(e)));
            const uint16_t quad[6] = {b,
                                      static_cast<uint16_t>(b + 1),
                                      nb,
                                      static_cast<uint16_t>(b + 1),
                                      static_cast<uint16_t>(nb + 1),
                                      nb};
            std::copy(quad, quad + 6, _indices.begin() + written);
            written += 6;
        }
    }
    // Only what was written this time is uploaded and drawn: the entries after it belong to elements
    // that are gone, and would join live vertices to reset ones at the origin.
    _indexCount = written;
    if (written > 0)
        _indexBuffer->updateIndices(_indices.data(), static_cast<int>(written), 0);
    _indexContentDirty = false;
}

std::vector<uint16_t> PUBillboardChain::getDrawnIndices() const
{
    return std::vector<uint16_t>(_indices.begin(),
                                 _indices.begin() + static_cast<std::ptrdiff_t>(_indexCount));
}

void PUBillboardChain::render(Renderer* renderer, const Mat4& transform,
                              ParticleSystem3D* particleSystem)
{
    if (_chainSegmentList.empty() || !_glProgramState)
        return;
    const Mat4 cameraToWorld = passCameraToWorld(renderer);
    if (!setupBuffers())
        return;
    // Worked out before the vertices, because the blend decides whether their colours are
    // multiplied by alpha. Without a system, ordinary non-premultiplied alpha blending is assumed.
    const ParticleBlend blend = particleBlendFor(
        particleSystem ? particleSystem->getBlendFunc() : BlendFunc::ALPHA_NON_PREMULTIPLIED,
        _texture);
    updateVertexBuffer(cameraToWorld, passIsOrthographic(renderer), blend.premultipliesColours);
    updateIndexBuffer();
    // Chains may exist with fewer than two elements each; then no command is queued.
    if (_indexCount == 0)
        return;
    _meshCommand->init(0, _texture ? _texture->getName() : 0, _glProgramState, blend.blend,
                       _vertexBuffer->getVBO(), _indexBuffer->getVBO(), GL_TRIANGLES,
                       GL_UNSIGNED_SHORT, static_cast<ssize_t>(_indexCount), transform, 8);
    _meshCommand->setTransparent(true);
    // The renderer receives a bare pointer to a command that this object owns and sets up again on
    // each call.
    renderer->addCommand(_meshCommand.get());
}

} // namespace kite
