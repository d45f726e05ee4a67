/*
 * Gathers the levels of one texture and hands them all over at once. A caller either allocates one
 * block and marks slices inside it, or asks for a separate buffer for each level. A failed call is
 * logged and adds no level, and whatever was gathered stays owned here until release() gives it
 * up, so dropping the object frees it.
 */
#include "kite/platform/ImageLevels.h"

#include "kite/runtime/Log.h"

#include <climits>
#include <new>

namespace kite {

namespace {

// Level lengths travel to the texture as int.
bool fitsALevel(uint64_t length)
{
    return length > 0 && length <= uint64_t(INT_MAX);
}

bool reportAllocationFailure(uint64_t length)
{
    log("Image: cannot allocate %llu bytes of texture levels",
        static_cast<unsigned long long>(length));
    return false;
}

} // namespace

bool ImageLevels::allocateBlock(uint64_t length)
{
    // The upper bound keeps the casts to size_t here and to ssize_t in release() lossless.
    if (length > 0 && length <= uint64_t(SSIZE_MAX) / 2)
        _block.reset(static_cast<unsigned char*>(malloc(size_t(length))));
    if (!_block)
        return reportAllocationFailure(length);
    _blockLength = length;
    return true;
}

bool ImageLevels::addSlice(uint64_t offset, uint64_t length)
{
    if (!fitsALevel(length) || offset + length > _blockLength)
    {
        log("Image: a texture level of %llu bytes does not fit",
            static_cast<unsigned long long>(length));
        return false;
    }
    _slices.push_back({offset, length});
    return true;
}

unsigned char* ImageLevels::addOwnBuffer(uint64_t length)
{
    std::unique_ptr<unsigned char[]> buffer;
    if (fitsALevel(length))
        buffer.reset(new (std::nothrow) unsigned char[size_t(length)]);
    if (!buffer)
    {
        reportAllocationFailure(length);
        return nullptr;
    }
    _ownBuffers.push_back(std::move(buffer));
    _ownLengths.push_back(length);
    return _ownBuffers.back().get();
}

std::vector<ImageLevels::Level> ImageLevels::release(unsigned char** data, ssize_t* dataLength)
{
    std::vector<Level> levels;
    // Slice addresses must be computed before _block.release() below, after which get() would
    // return null.
    for (const Slice& slice : _slices)
    {
        levels.push_back({_block.get() + slice.offset, int(slice.length)});
    }
    for (size_t i = 0; i < _ownBuffers.size(); ++i)
    {
        levels.push_back({_ownBuffers[i].release(), int(_ownLengths[i])});
    }
    // With separate buffers, the length reported is that of level 0 alone, not the sum.
    if (_block)
    {
        *dataLength = ssize_t(_blockLength);
        *data = _block.release();
    }
    else
    {
        *dataLength = levels.empty() ? 0 : levels.front().length;
        *data = levels.empty() ? nullptr : levels.front().address;
    }
    _slices.clear();
    _ownBuffers.clear();
    _ownLengths.clear();
    return levels;
}

} // namespace kite
