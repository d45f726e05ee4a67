#pragma once

#include "kite/platform/GL.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kite {

class RenderCommand;

// The commands of one render queue, filed into 5 lists that are drawn in list order, with the depth
// and cull state the queue finds on entry saved so it can be put back afterwards.
class RenderQueue
{
public:
    enum QUEUE_GROUP
    {
        // Global order below 0; drawn by ascending global order.
        GLOBALZ_NEG = 0,
        // Global order 0, 3D and opaque; drawn in order of addition.
        OPAQUE_3D = 1,
        // Global order 0, 3D and transparent; drawn farthest first.
        TRANSPARENT_3D = 2,
        // Global order 0, 2D; drawn in order of addition.
        GLOBALZ_ZERO = 3,
        // Global order above 0; drawn by ascending global order.
        GLOBALZ_POS = 4,
        QUEUE_COUNT = 5,
    };

    // Files the command by its global order; a NaN order counts as 0.
    void push_back(RenderCommand* command);
    // Sorts the transparent 3D list and the two non-zero global-order lists; commands of equal
    // order stay in their order of addition.
    void sort();
    // Empties every list; each keeps its storage for the next frame.
    void clear();

    const std::vector<RenderCommand*>& getSubQueue(QUEUE_GROUP group) const
    {
        return _commandLists[group];
    }
    std::size_t getSubQueueSize(QUEUE_GROUP group) const { return _commandLists[group].size(); }
    std::size_t size() const;

    // Reads the depth test, depth write and cull face state from GL.
    void saveRenderState();
    void restoreRenderState();

private:
    struct SortKey
    {
        std::uint32_t bits;
        std::uint32_t index;
    };

    // Puts `list` in ascending order of `keys` (one per command, in list order), stable.
    void sortByKeys(std::vector<RenderCommand*>& list, std::vector<SortKey>& keys);

    std::array<std::vector<RenderCommand*>, QUEUE_COUNT> _commandLists;
    // Keys of the two non-zero global-order lists, taken as each command is filed, while it is
    // still in cache: sorting then reads one array instead of every command again.
    std::vector<SortKey> _negativeOrderKeys;
    std::vector<SortKey> _positiveOrderKeys;
    // Scratch of sort, kept between frames.
    std::vector<SortKey> _depthKeys;
    std::vector<SortKey> _sortScratch;
    std::vector<RenderCommand*> _sortedCommands;
    bool _isCullEnabled = false;
    bool _isDepthEnabled = false;
    GLboolean _isDepthWrite = GL_FALSE;
};

} // namespace kite
