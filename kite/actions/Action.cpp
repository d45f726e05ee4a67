/*
 * Starting an action points both target fields at the same node, without retaining it here.
 */
#include "kite/actions/Action.h"

namespace kite {

std::string Action::getDescription() const
{
    return "<Action | Tag = " + std::to_string(_tag);
}

void Action::startWithTarget(Node* target)
{
    _originalTarget = target;
    _target = target;
}

} // namespace kite
