#pragma once

namespace kite {

class PUDynamicAttribute;

// One dynamic setting of an affector: it starts as a fixed value, owns whatever replaces it, and
// gives copies a clone of its own.
class PUAffectorAttribute
{
public:
    explicit PUAffectorAttribute(float defaultValue);
    ~PUAffectorAttribute();
    PUAffectorAttribute(const PUAffectorAttribute&) = delete;
    PUAffectorAttribute& operator=(const PUAffectorAttribute&) = delete;

    // Takes ownership of `attribute` and releases the one it replaces; null leaves none.
    void reset(PUDynamicAttribute* attribute);
    PUDynamicAttribute* get() const { return _attribute; }
    // The value at `x`; 0 with no attribute.
    float evaluate(float x) const;
    // Gives `target` a clone of this attribute.
    void copyTo(PUAffectorAttribute& target) const;

private:
    PUDynamicAttribute* _attribute = nullptr;
};

} // namespace kite
