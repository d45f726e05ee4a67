#pragma once

#include "kite/particle3d/pu/PUOnClearObserverTranslator.h"
#include "kite/particle3d/pu/PUOnCollisionObserverTranslator.h"
#include "kite/particle3d/pu/PUOnCountObserverTranslator.h"
#include "kite/particle3d/pu/PUOnEmissionObserverTranslator.h"
#include "kite/particle3d/pu/PUOnEventFlagObserverTranslator.h"
#include "kite/particle3d/pu/PUOnExpireObserverTranslator.h"
#include "kite/particle3d/pu/PUOnPositionObserverTranslator.h"
#include "kite/particle3d/pu/PUOnQuotaObserverTranslator.h"
#include "kite/particle3d/pu/PUOnRandomObserverTranslator.h"
#include "kite/particle3d/pu/PUOnTimeObserverTranslator.h"
#include "kite/particle3d/pu/PUOnVelocityObserverTranslator.h"

#include <string>
#include <vector>

namespace kite {

class PUObserver;

// Creates observers, and finds their type translators, by the type name of the scripts.
class PUObserverManager
{
public:
    static PUObserverManager* Instance();

    PUScriptTranslator* getTranslator(const std::string& type);
    // A new, autoreleased observer carrying its type name; null for a name no observer type has.
    PUObserver* createObserver(const std::string& type);

private:
    struct Row
    {
        const char* type;
        PUObserver* (*create)();
        PUScriptTranslator* translator;
    };

    PUObserverManager();
    const Row* find(const std::string& type) const;

    PUOnClearObserverTranslator _onClearTranslator;
    PUOnCollisionObserverTranslator _onCollisionTranslator;
    PUOnCountObserverTranslator _onCountTranslator;
    PUOnEmissionObserverTranslator _onEmissionTranslator;
    PUOnEventFlagObserverTranslator _onEventFlagTranslator;
    PUOnExpireObserverTranslator _onExpireTranslator;
    PUOnPositionObserverTranslator _onPositionTranslator;
    PUOnQuotaObserverTranslator _onQuotaTranslator;
    PUOnRandomObserverTranslator _onRandomTranslator;
    PUOnTimeObserverTranslator _onTimeTranslator;
    PUOnVelocityObserverTranslator _onVelocityTranslator;
    // In the order the names are tested.
    std::vector<Row> _rows;
};

} // namespace kite
