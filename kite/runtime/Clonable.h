#pragma once

namespace kite {

// Second base of objects that can be copied from their construction parameters.
class Clonable
{
public:
    // A new, unstarted copy; autoreleased when the object is reference counted.
    virtual Clonable* clone() const = 0;
    virtual ~Clonable() = default;
};

} // namespace kite
