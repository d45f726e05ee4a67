#pragma once

#include "kite/actions/ActionInstant.h"

namespace kite {

// Hides its target when it is visible, and shows it when it is hidden.
class ToggleVisibility : public ActionInstant
{
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float) override;

protected:
    ToggleVisibility() = default;
};

} // namespace kite
