#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kite {

// The latest kerning of each pair of letters a font was asked for, in a table of fixed size.
// FreeType answers a pair with two character-map searches and a search of the kerning table, and
// a label whose text changes every frame asks for the same few pairs again and again. Each pair
// has one slot, which a newer pair of the same slot takes over, so the memory stays the same
// whatever text comes in.
class KerningPairCache
{
public:
    // The pair's kerning: the kept one, or `measure()`'s, which is kept.
    template <typename Measure>
    int find(char16_t first, char16_t second, Measure&& measure)
    {
        const std::uint32_t pair = (std::uint32_t(first) << 16) | second;
        Slot& slot = _slots[slotOf(pair)];
        if (!slot.filled || slot.pair != pair)
        {
            slot.kerning = measure();
            slot.pair = pair;
            slot.filled = true;
        }
        return slot.kerning;
    }

private:
    static constexpr int kSlotBits = 9;

    struct Slot
    {
        std::uint32_t pair = 0;
        int kerning = 0;
        bool filled = false;
    };

    // Fibonacci hashing spreads neighbouring letters over the whole table.
    static std::size_t slotOf(std::uint32_t pair)
    {
        return std::size_t((pair * 2654435769u) >> (32 - kSlotBits));
    }

    std::array<Slot, std::size_t(1) << kSlotBits> _slots{};
};

} // namespace kite
