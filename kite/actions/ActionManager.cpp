/*
 * Defines the per-frame tick, whose empty body changes nothing.
 */
#include "kite/actions/ActionManager.h"

namespace kite {

void ActionManager::update(float) {}

} // namespace kite
