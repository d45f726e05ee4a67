/*
 * Keeps quads and their indices in client arrays, gives two GL buffers stores of the same
 * capacity, and draws runs of quads as indexed triangles. The editing methods work on the client
 * array and upload nothing; drawNumberOfQuads uploads when _dirty is set and then clears it.
 * initWithTexture has to succeed before quads are written, and resizeCapacity repeats its index
 * and buffer steps for the new size. With a vertex array object the attribute state is recorded
 * once, otherwise it is set again on each draw.
 */
#include "kite/render/TextureAtlas.h"

#include "kite/platform/GLDispatch.h"
#include "kite/render/GLBufferUpload.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/QuadIndices.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/V3F_C4B_T2FAttribs.h"
#include "kite/render/Configuration.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kite {

namespace {

constexpr size_t kQuadBytes = sizeof(V3F_C4B_T2F_Quad);
// Two triangles a quad: 6 indices of 2 bytes, so 12 bytes.
constexpr size_t kIndexBytesPerQuad = 6 * sizeof(GLushort);

} // namespace

TextureAtlas::TextureAtlas() = default;

TextureAtlas::~TextureAtlas()
{
    freeArrays();
    // GL ignores the name 0, so an atlas whose buffers were never generated can pass through here
    // too.
    gl::DeleteBuffers(2, _buffersVBO);
    if (_useVAO)
    {
        gl::DeleteVertexArraysOES(1, &_VAOname);
        GLStateCache::bindVAO(0);
    }
    if (_texture)
        _texture->release();
}

std::string TextureAtlas::getDescription() const
{
    return "<TextureAtlas | totalQuads = " + std::to_string(_totalQuads) + ">";
}

bool TextureAtlas::isCapacityAllowed(ssize_t capacity)
{
    if (capacity >= 0 && capacity <= MAX_CAPACITY)
        return true;
    log("TextureAtlas: capacity %ld refused: 16-bit indices address at most %ld quads",
        long(capacity), long(MAX_CAPACITY));
    return false;
}

void TextureAtlas::freeArrays()
{
    free(_quads);
    free(_indices);
    _quads = nullptr;
    _indices = nullptr;
}

bool TextureAtlas::initWithTexture(Texture2D* texture, ssize_t capacity)
{
    if (!isCapacityAllowed(capacity))
        return false;
    _totalQuads = 0;
    _capacity = capacity;
    setTexture(texture);

    _quads = static_cast<V3F_C4B_T2F_Quad*>(calloc(size_t(capacity), kQuadBytes));
    _indices = static_cast<GLushort*>(calloc(size_t(capacity), kIndexBytesPerQuad));
    // calloc may return null for zero bytes, so a null pointer means failure only when the
    // capacity is above 0.
    if ((!_quads || !_indices) && capacity > 0)
    {
        log("TextureAtlas: no memory for %ld quads", long(capacity));
        freeArrays();
        setTexture(nullptr);
        _capacity = 0;
        return false;
    }
    // The indices must be filled before mapBuffers, which copies them into the static index
    // buffer.
    setupIndices();
    gl::GenBuffers(2, _buffersVBO);
    _useVAO = Configuration::getInstance()->supportsShareableVAO();
    if (_useVAO)
        setupVBOandVAO();
    mapBuffers();
    _dirty = true;
    return true;
}

void TextureAtlas::setTexture(Texture2D* texture)
{
    // Retaining first keeps the texture alive when the same one is set again and the atlas holds
    // its last reference.
    if (texture)
        texture->retain();
    if (_texture)
        _texture->release();
    _texture = texture;
}

// The mark is set when the pointer is handed out, so writes through a pointer kept past a draw
// need setDirty. resizeCapacity may move or free the array, after which the pointer is no longer
// valid.
V3F_C4B_T2F_Quad* TextureAtlas::getQuads()
{
    _dirty = true;
    return _quads;
}

void TextureAtlas::setupIndices()
{
    fillQuadIndices(_indices, _capacity);
}

// A vertex array records buffer names, not their contents, so it stays good when mapBuffers gives
// the same buffers new stores.
void TextureAtlas::setupVBOandVAO()
{
    _VAOname = createV3F_C4B_T2FVertexArray(_buffersVBO[0], _buffersVBO[1]);
}

void TextureAtlas::mapBuffers()
{
    // Unbinding the vertex array first keeps the one recorded in the VAO unchanged.
    GLStateCache::bindVAO(0);
    gl::BindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(kQuadBytes * size_t(_capacity)), _quads,
                   GL_DYNAMIC_DRAW);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(kIndexBytesPerQuad * size_t(_capacity)),
                   _indices, GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Writing behind the last quad extends the count: index 7 in an atlas of 5 quads makes it 8, and
// slots 5 and 6 then count as quads with whatever they hold.
void TextureAtlas::updateQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index)
{
    _totalQuads = std::max(index + 1, _totalQuads);
    _quads[index] = quad;
    _dirty = true;
}

// Needs a free slot and an index no greater than the current count. With 5 quads and index 2 the
// count becomes 6, `behind` is 6 - 1 - 2 = 3, and quads 2 to 4 move to slots 3 to 5.
void TextureAtlas::insertQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index)
{
    ++_totalQuads;
    const ssize_t behind = _totalQuads - 1 - index;
    if (behind > 0)
        memmove(_quads + index + 1, _quads + index, kQuadBytes * size_t(behind));
    _quads[index] = quad;
    _dirty = true;
}

void TextureAtlas::removeQuadAtIndex(ssize_t index)
{
    removeQuadsAtIndex(index, 1);
}

// Closes the gap from behind. Removing 3 of 10 quads at index 2 moves the 5 quads from slot 5 down
// to slot 2 and leaves a count of 7.
void TextureAtlas::removeQuadsAtIndex(ssize_t index, ssize_t amount)
{
    const ssize_t behind = _totalQuads - (index + amount);
    if (behind > 0)
        memmove(_quads + index, _quads + index + amount, kQuadBytes * size_t(behind));
    _totalQuads -= amount;
    _dirty = true;
}

void TextureAtlas::removeAllQuads()
{
    // Only the count changes, and there is nothing to upload: drawQuads returns early while it is
    // 0.
    _totalQuads = 0;
}

void TextureAtlas::increaseTotalQuadsWith(ssize_t amount)
{
    _totalQuads += amount;
}

void TextureAtlas::moveQuadsFromIndex(ssize_t oldIndex, ssize_t amount, ssize_t newIndex)
{
    if (oldIndex == newIndex)
        return;
    // The moved quads are saved first, because the shift below overwrites their slots. Moving 2
    // quads of A B C D E from 1 to 3 shifts D E down to slot 1 and writes B C at 3, giving A D E B
    // C. newIndex is thus the position after the move, and newIndex + amount must stay within the
    // array.
    const std::vector<V3F_C4B_T2F_Quad> moving(_quads + oldIndex, _quads + oldIndex + amount);
    if (newIndex < oldIndex)
        memmove(_quads + newIndex + amount, _quads + newIndex,
                kQuadBytes * size_t(oldIndex - newIndex));
    else
        memmove(_quads + oldIndex, _quads + oldIndex + amount,
                kQuadBytes * size_t(newIndex - oldIndex));
    memcpy(_quads + newIndex, moving.data(), kQuadBytes * size_t(amount));
    _dirty = true;
}

// Shifts the whole tail and leaves _totalQuads as it is. With 5 quads, moving from 2 to 4 puts 3
// quads in slots 4 to 6, so the capacity must be at least 7.
void TextureAtlas::moveQuadsFromIndex(ssize_t index, ssize_t newIndex)
{
    memmove(_quads + newIndex, _quads + index, kQuadBytes * size_t(_totalQuads - index));
}

void TextureAtlas::fillWithEmptyQuadsFromIndex(ssize_t index, ssize_t amount)
{
    // The corners of an all-zero quad coincide, so its triangles cover no pixels.
    memset(static_cast<void*>(_quads + index), 0, kQuadBytes * size_t(amount));
}

bool TextureAtlas::resizeCapacity(ssize_t capacity)
{
    if (capacity == _capacity)
        return true;
    if (!isCapacityAllowed(capacity))
        return false;
    const ssize_t oldCapacity = _capacity;
    _totalQuads = std::min(_totalQuads, capacity);
    _capacity = capacity;

    if (capacity == 0)
    {
        // realloc to 0 bytes may free the block and return null; say so plainly.
        freeArrays();
    }
    else
    {
        // Each result is stored at once, since a successful realloc has already given up the old
        // block while a failed one leaves it valid. Whichever of the two fails, freeArrays then
        // gets pointers it may free.
        auto* quads =
            static_cast<V3F_C4B_T2F_Quad*>(realloc(_quads, kQuadBytes * size_t(capacity)));
        if (quads)
            _quads = quads;
        auto* indices =
            static_cast<GLushort*>(realloc(_indices, kIndexBytesPerQuad * size_t(capacity)));
        if (indices)
            _indices = indices;
        if (!quads || !indices)
        {
            log("TextureAtlas: no memory for %ld quads", long(capacity));
            freeArrays();
            _totalQuads = 0;
            _capacity = 0;
            return false;
        }
    }
    // realloc leaves the added part undefined; zeroing it matches what calloc gives in
    // initWithTexture.
    if (capacity > oldCapacity)
        memset(static_cast<void*>(_quads + oldCapacity), 0,
               kQuadBytes * size_t(capacity - oldCapacity));

    setupIndices();
    mapBuffers();
    _dirty = true;
    return true;
}

void TextureAtlas::uploadQuads()
{
    // The store size covers the whole capacity, while only the quads in use are passed as data.
    const auto storeBytes = GLsizeiptr(kQuadBytes * size_t(_capacity));
    uploadDynamicArrayBuffer(storeBytes, _quads, kQuadBytes * size_t(_totalQuads), true);
}

void TextureAtlas::drawQuads()
{
    drawNumberOfQuads(_totalQuads, 0);
}

void TextureAtlas::drawNumberOfQuads(ssize_t numberOfQuads, ssize_t start)
{
    if (numberOfQuads == 0)
        return;
    GLStateCache::bindTexture2D(_texture ? _texture->getName() : 0);
    // With an index buffer bound, GL takes this pointer as a byte offset: start 3 gives 36.
    const auto* firstIndex = reinterpret_cast<const void*>(kIndexBytesPerQuad * size_t(start));
    const auto indexCount = GLsizei(numberOfQuads * 6);

    if (_useVAO)
    {
        if (_dirty)
        {
            // The GL_ARRAY_BUFFER binding is not part of a vertex array's state, so the upload can
            // run before the array is bound.
            gl::BindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
            uploadQuads();
            gl::BindBuffer(GL_ARRAY_BUFFER, 0);
            _dirty = false;
        }
        GLStateCache::bindVAO(_VAOname);
        gl::DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, firstIndex);
        GLStateCache::bindVAO(0);
    }
    else
    {
        // Bound even when nothing is uploaded, because attribute pointers refer to the buffer
        // bound at the time they are set.
        gl::BindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
        if (_dirty)
        {
            gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(kQuadBytes * size_t(_totalQuads)),
                              _quads);
            _dirty = false;
        }
        GLStateCache::enableVertexAttribs(kV3F_C4B_T2FAttribFlags);
        setV3F_C4B_T2FAttribPointers();
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
        gl::DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, firstIndex);
        gl::BindBuffer(GL_ARRAY_BUFFER, 0);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

    if (_renderer)
    {
        _renderer->addDrawnBatches(1);
        _renderer->addDrawnVertices(indexCount);
    }
}

} // namespace kite
