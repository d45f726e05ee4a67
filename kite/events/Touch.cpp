/*
 * Numbers touches from 1 through an atomic counter, so concurrent constructions still get distinct
 * serials.
 */
#include "kite/events/Touch.h"

#include <atomic>

namespace kite {

namespace {

std::atomic<std::uint64_t> nextTouchSerial{1};

} // namespace

Touch::Touch()
    : _serial(nextTouchSerial++)
{
}

void Touch::setTouchInfo(int id, float x, float y)
{
    _id = id;
    moveTo(Vec2(x, y), true);
}

} // namespace kite
