#pragma once

#include "kite/runtime/PointerLocation.h"
#include "kite/runtime/Ref.h"

#include <cstdint>

namespace kite {

// One finger, with the points of PointerLocation.
class Touch : public Ref, public PointerLocation
{
public:
    Touch();

    // Stores the id and moves the touch to (x, y). The first call also sets the start and previous
    // points to (x, y), so the delta after it is zero.
    void setTouchInfo(int id, float x, float y);
    int getID() const { return _id; }

    // Unique for the life of the process: a touch made at the address of a freed one is still told
    // apart from it.
    std::uint64_t getSerial() const { return _serial; }

private:
    std::uint64_t _serial;
    int _id = 0;
};

} // namespace kite
