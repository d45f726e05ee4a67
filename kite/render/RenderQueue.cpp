#include "kite/render/RenderQueue.h"

#include "kite/render/GLCapability.h"
#include "kite/render/RenderCommand.h"

#include <cstring>

namespace kite {

namespace {

// The float's bits as an unsigned number that orders as the float does; both zeros are one key.
std::uint32_t sortableBits(float key)
{
    key += 0.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &key, sizeof bits);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

} // namespace

template <typename KeyOf>
void RenderQueue::sortByKey(std::vector<RenderCommand*>& list, KeyOf keyOf)
{
    // The keys are read once into one array and radix-sorted there, rather than read through two
    // command pointers at every comparison: the cost grows with the number of commands, not
    // faster, and equal keys keep their order of addition. A queue that is in order already (the
    // usual case from one frame to the next) is left as it is.
    _sortKeys.clear();
    bool sorted = true;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::uint32_t bits = sortableBits(keyOf(list[i]));
        if (!_sortKeys.empty() && bits < _sortKeys.back().bits)
            sorted = false;
        _sortKeys.push_back({bits, static_cast<std::uint32_t>(i)});
    }
    if (sorted)
        return;

    _sortScratch.resize(_sortKeys.size());
    for (int shift = 0; shift < 32; shift += 8)
    {
        std::array<std::size_t, 256> starts{};
        for (const SortKey& key : _sortKeys)
            ++starts[(key.bits >> shift) & 0xFFu];
        // A byte all keys share moves nothing.
        if (starts[(_sortKeys.front().bits >> shift) & 0xFFu] == _sortKeys.size())
            continue;
        std::size_t start = 0;
        for (std::size_t& bucket : starts)
        {
            const std::size_t count = bucket;
            bucket = start;
            start += count;
        }
        for (const SortKey& key : _sortKeys)
            _sortScratch[starts[(key.bits >> shift) & 0xFFu]++] = key;
        _sortKeys.swap(_sortScratch);
    }

    _sortedCommands.clear();
    for (const SortKey& key : _sortKeys)
        _sortedCommands.push_back(list[key.index]);
    list.swap(_sortedCommands);
}

void RenderQueue::push_back(RenderCommand* command)
{
    const float z = command->getGlobalOrder();
    if (z < 0)
        _commandLists[GLOBALZ_NEG].push_back(command);
    else if (z > 0)
        _commandLists[GLOBALZ_POS].push_back(command);
    else if (command->is3D())
        _commandLists[command->isTransparent() ? TRANSPARENT_3D : OPAQUE_3D].push_back(command);
    else
        _commandLists[GLOBALZ_ZERO].push_back(command);
}

void RenderQueue::sort()
{
    const auto globalOrderOf = [](const RenderCommand* command) {
        return command->getGlobalOrder();
    };
    // Farthest first: the larger the depth, the smaller the key.
    sortByKey(_commandLists[TRANSPARENT_3D],
              [](const RenderCommand* command) { return -command->getDepth(); });
    sortByKey(_commandLists[GLOBALZ_NEG], globalOrderOf);
    sortByKey(_commandLists[GLOBALZ_POS], globalOrderOf);
}

void RenderQueue::clear()
{
    // The lists keep their storage: the next frame queues about as many commands again.
    for (auto& list : _commandLists)
        list.clear();
}

std::size_t RenderQueue::size() const
{
    std::size_t total = 0;
    for (const auto& list : _commandLists)
        total += list.size();
    return total;
}

void RenderQueue::saveRenderState()
{
    _isDepthEnabled = gl::IsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    _isCullEnabled = gl::IsEnabled(GL_CULL_FACE) == GL_TRUE;
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &_isDepthWrite);
}

void RenderQueue::restoreRenderState()
{
    setGLCapability(GL_CULL_FACE, _isCullEnabled);
    setGLCapability(GL_DEPTH_TEST, _isDepthEnabled);
    gl::DepthMask(_isDepthWrite);
}

} // namespace kite
