#include "kite/particle3d/pu/PUObserverManager.h"

#include "kite/particle3d/pu/PUOnClearObserver.h"
#include "kite/particle3d/pu/PUOnCollisionObserver.h"
#include "kite/particle3d/pu/PUOnCountObserver.h"
#include "kite/particle3d/pu/PUOnEmissionObserver.h"
#include "kite/particle3d/pu/PUOnEventFlagObserver.h"
#include "kite/particle3d/pu/PUOnExpireObserver.h"
#include "kite/particle3d/pu/PUOnPositionObserver.h"
#include "kite/particle3d/pu/PUOnQuotaObserver.h"
#include "kite/particle3d/pu/PUOnRandomObserver.h"
#include "kite/particle3d/pu/PUOnTimeObserver.h"
#include "kite/particle3d/pu/PUOnVelocityObserver.h"

namespace kite {

namespace {

template <class Observer>
PUObserver* make()
{
    return Observer::create();
}

} // namespace

PUObserverManager* PUObserverManager::Instance()
{
    static PUObserverManager instance;
    return &instance;
}

PUObserverManager::PUObserverManager()
    : _rows{
        {"OnClear", &make<PUOnClearObserver>, &_onClearTranslator},
        {"OnCollision", &make<PUOnCollisionObserver>, &_onCollisionTranslator},
        {"OnCount", &make<PUOnCountObserver>, &_onCountTranslator},
        {"OnEmission", &make<PUOnEmissionObserver>, &_onEmissionTranslator},
        {"OnEventFlag", &make<PUOnEventFlagObserver>, &_onEventFlagTranslator},
        {"OnExpire", &make<PUOnExpireObserver>, &_onExpireTranslator},
        {"OnPosition", &make<PUOnPositionObserver>, &_onPositionTranslator},
        {"OnQuota", &make<PUOnQuotaObserver>, &_onQuotaTranslator},
        {"OnRandom", &make<PUOnRandomObserver>, &_onRandomTranslator},
        {"OnTime", &make<PUOnTimeObserver>, &_onTimeTranslator},
        {"OnVelocity", &make<PUOnVelocityObserver>, &_onVelocityTranslator},
    }
{
}

const PUObserverManager::Row* PUObserverManager::find(const std::string& type) const
{
    for (const Row& row : _rows)
    {
        if (type == row.type)
            return &row;
    }
    return nullptr;
}

PUScriptTranslator* PUObserverManager::getTranslator(const std::string& type)
{
    const Row* row = find(type);
    return row ? row->translator : nullptr;
}

PUObserver* PUObserverManager::createObserver(const std::string& type)
{
    const Row* row = find(type);
    if (!row)
        return nullptr;
    // The type travels with the observer, so a copy of a copy is made of the same type.
    PUObserver* observer = row->create();
    observer->setObserverType(type);
    return observer;
}

} // namespace kite
