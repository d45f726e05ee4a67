#pragma once

#include "kite/actions/ActionInstant.h"

namespace kite {

// Makes its target visible.
class Show : public ActionInstant
{
public:
    static Show* create();

    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float) override;

protected:
    Show() = default;
};

} // namespace kite
