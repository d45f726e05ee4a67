#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// One accelerometer sample along the device axes, already corrected for the interface orientation.
class Acceleration : public Ref
{
public:
    Acceleration() = default;
    Acceleration(const Acceleration& other)
        : Ref()
        , x(other.x)
        , y(other.y)
        , z(other.z)
        , timestamp(other.timestamp)
    {
    }
    Acceleration& operator=(const Acceleration& other)
    {
        x = other.x;
        y = other.y;
        z = other.z;
        timestamp = other.timestamp;
        return *this;
    }

    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

} // namespace kite
