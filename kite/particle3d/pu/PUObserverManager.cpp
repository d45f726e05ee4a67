/*
 * Builds the one shared manager on the first call of Instance(); both lookups answer null for
 * whatever name they get.
 */
#include "kite/particle3d/pu/PUObserverManager.h"

namespace kite {

PUObserverManager* PUObserverManager::Instance()
{
    static PUObserverManager instance;
    return &instance;
}

PUScriptTranslator* PUObserverManager::getTranslator(const std::string& type)
{
    return nullptr;
}

PUObserver* PUObserverManager::createObserver(const std::string& type)
{
    return nullptr;
}

} // namespace kite
