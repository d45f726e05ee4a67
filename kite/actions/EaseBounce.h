#pragma once

#include "kite/actions/ActionEase.h"

namespace kite {

// The eases that bounce like a ball coming to rest.
class EaseBounce : public ActionEase
{
protected:
    EaseBounce() = default;
};

} // namespace kite
