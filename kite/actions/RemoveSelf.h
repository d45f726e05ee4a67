#pragma once

#include "kite/actions/ActionInstant.h"

namespace kite {

// Takes its target out of its parent, typically at the end of a sequence that faded or moved it away.
class RemoveSelf : public ActionInstant
{
public:
    // With `cleanup` the node's actions (this one included) and schedules go with it.
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override { return create(_cleanup); }
    RemoveSelf* reverse() const override { return create(_cleanup); }
    void update(float) override;

protected:
    explicit RemoveSelf(bool cleanup)
        : _cleanup(cleanup)
    {
    }

    bool _cleanup;
};

} // namespace kite
