#pragma once

namespace kite::detail {

// The position a stacking move writes: its own offset from where it started, plus whatever moved
// the node since its last write (another action, game code), so concurrent moves add up instead of
// pulling the node back onto one path.
template <class Position>
class StackedPosition
{
public:
    void start(const Position& position) { _start = _previous = position; }
    const Position& startPosition() const { return _start; }

    // `current` is where the node is now; the result is where it goes, remembered for next time.
    const Position& next(const Position& current, const Position& offset)
    {
        _start += current - _previous;
        _previous = _start + offset;
        return _previous;
    }

private:
    Position _start;
    Position _previous;
};

} // namespace kite::detail
