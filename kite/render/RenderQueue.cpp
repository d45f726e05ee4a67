#include "kite/render/RenderQueue.h"

#include "kite/render/GLCapability.h"
#include "kite/render/RenderCommand.h"

#include <algorithm>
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

void RenderQueue::sortByKeys(std::vector<RenderCommand*>& list, std::vector<SortKey>& keys)
{
    // Radix-sorted on one array of keys rather than compared through two command pointers: the
    // cost grows with the number of commands, not faster, and equal keys keep their order of
    // addition. A queue that is in order already (the usual case from one frame to the next) is
    // left as it is.
    const auto outOfOrder = std::adjacent_find(
        keys.begin(), keys.end(),
        [](const SortKey& before, const SortKey& after) { return after.bits < before.bits; });
    if (outOfOrder == keys.end())
        return;
    _sortScratch.resize(keys.size());
    // All four byte counts in one pass: the four counters a key bumps are independent, where four
    // passes would each wait on one counter when most keys share a byte.
    std::array<std::array<std::uint32_t, 256>, 4> counts{};
    for (const SortKey& key : keys)
    {
        ++counts[0][key.bits & 0xFFu];
        ++counts[1][(key.bits >> 8) & 0xFFu];
        ++counts[2][(key.bits >> 16) & 0xFFu];
        ++counts[3][key.bits >> 24];
    }
    for (int byte = 0; byte < 4; ++byte)
    {
        const int shift = byte * 8;
        std::array<std::uint32_t, 256>& starts = counts[static_cast<std::size_t>(byte)];
        // A byte all keys share moves nothing.
        if (starts[(keys.front().bits >> shift) & 0xFFu] == keys.size())
            continue;
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : starts)
        {
            const std::uint32_t count = bucket;
            bucket = start;
            start += count;
        }
        for (const SortKey& key : keys)
            _sortScratch[starts[(key.bits >> shift) & 0xFFu]++] = key;
        keys.swap(_sortScratch);
    }
    _sortedCommands.clear();
    for (SortKey& key : keys)
    {
        _sortedCommands.push_back(list[key.index]);
        // The keys follow the list's new order, so sorting again before it is cleared is a no-op.
        key.index = static_cast<std::uint32_t>(_sortedCommands.size() - 1);
    }
    list.swap(_sortedCommands);
}

void RenderQueue::push_back(RenderCommand* command)
{
    const float z = command->getGlobalOrder();
    const auto fileOrdered = [command, z](std::vector<RenderCommand*>& list,
                                          std::vector<SortKey>& keys) {
        // Filled in place: a key built on the stack and copied in stalls on the copy.
        SortKey& key = keys.emplace_back();
        key.bits = sortableBits(z);
        key.index = static_cast<std::uint32_t>(list.size());
        list.push_back(command);
    };
    if (z < 0)
        fileOrdered(_commandLists[GLOBALZ_NEG], _negativeOrderKeys);
    else if (z > 0)
        fileOrdered(_commandLists[GLOBALZ_POS], _positiveOrderKeys);
    else if (command->is3D())
        _commandLists[command->isTransparent() ? TRANSPARENT_3D : OPAQUE_3D].push_back(command);
    else
        _commandLists[GLOBALZ_ZERO].push_back(command);
}

void RenderQueue::sort()
{
    // Farthest first: the larger the depth, the smaller the key.
    std::vector<RenderCommand*>& transparent = _commandLists[TRANSPARENT_3D];
    _depthKeys.clear();
    for (std::size_t i = 0; i < transparent.size(); ++i)
        _depthKeys.push_back(
            {sortableBits(-transparent[i]->getDepth()), static_cast<std::uint32_t>(i)});
    sortByKeys(transparent, _depthKeys);
    sortByKeys(_commandLists[GLOBALZ_NEG], _negativeOrderKeys);
    sortByKeys(_commandLists[GLOBALZ_POS], _positiveOrderKeys);
}

void RenderQueue::clear()
{
    // The lists keep their storage: the next frame queues about as many commands again.
    for (auto& list : _commandLists)
        list.clear();
    _negativeOrderKeys.clear();
    _positiveOrderKeys.clear();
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
