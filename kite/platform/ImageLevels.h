#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace kite {

// Where a level lies in a container's payload, and its sides.
struct LevelPlace
{
    uint64_t offset;
    uint64_t length;
    uint32_t width;
    uint32_t height;
};

// The levels a texture container loader reads, held apart from the image until every level is
// complete, so that a refused file leaves nothing behind. The levels are either slices of one block
// (kept compressed, or decoded side by side) or each a buffer of its own (decoded one by one).
class ImageLevels
{
public:
    // The block the slices live in; false (logged) when it cannot be allocated.
    bool allocateBlock(uint64_t length);
    unsigned char* block() const { return _block.get(); }
    // Adds the level at that place of the block; false (logged) when it is not inside the block.
    bool addSlice(uint64_t offset, uint64_t length);
    // Adds a level with a buffer of its own and returns the buffer; null (logged) when it cannot be
    // allocated.
    unsigned char* addOwnBuffer(uint64_t length);

    int count() const { return int(_slices.size() + _ownBuffers.size()); }
    bool ownsEachLevel() const { return !_ownBuffers.empty(); }

    struct Level
    {
        unsigned char* address;
        int length;
    };
    // Hands the levels over: `data` becomes the block (malloc'd), or level 0 when each level owns
    // its buffer (allocated with new[]).
    std::vector<Level> release(unsigned char** data, ssize_t* dataLength);

private:
    struct FreeDeleter
    {
        void operator()(unsigned char* bytes) const { free(bytes); }
    };
    struct Slice
    {
        uint64_t offset;
        uint64_t length;
    };

    std::unique_ptr<unsigned char, FreeDeleter> _block;
    uint64_t _blockLength = 0;
    std::vector<Slice> _slices;
    std::vector<std::unique_ptr<unsigned char[]>> _ownBuffers;
    std::vector<uint64_t> _ownLengths;
};

} // namespace kite
