/*
 * Copies the base settings onto another observer; the overrides call it first, then copy their own
 * fields.
 */
#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

void PUObserver::copyAttributesTo(PUObserver* observer)
{
    observer->_particleSystem = _particleSystem;
    observer->_observerType = _observerType;
    observer->_name = _name;
    observer->_enabled = _enabled;
    observer->_observerScale = _observerScale;
}

} // namespace kite
