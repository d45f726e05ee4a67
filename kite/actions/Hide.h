/*
 * An instant action with no settings of its own, so a clone is just a fresh instance.
 */
#pragma once

#include "kite/actions/ActionInstant.h"

namespace kite {

// Hides its target.
class Hide : public ActionInstant
{
public:
    static Hide* create();

    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float) override;

protected:
    Hide() = default;
};

} // namespace kite
