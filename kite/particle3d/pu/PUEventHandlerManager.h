#pragma once

#include "kite/particle3d/pu/PUDoAffectorEventHandlerTranslator.h"
#include "kite/particle3d/pu/PUDoEnableComponentEventHandlerTranslator.h"
#include "kite/particle3d/pu/PUDoExpireEventHandlerTranslator.h"
#include "kite/particle3d/pu/PUDoFreezeEventHandlerTranslator.h"
#include "kite/particle3d/pu/PUDoPlacementParticleEventHandlerTranslator.h"
#include "kite/particle3d/pu/PUDoScaleEventHandlerTranslator.h"
#include "kite/particle3d/pu/PUDoStopSystemEventHandlerTranslator.h"

#include <string>
#include <vector>

namespace kite {

class PUEventHandler;

// Creates event handlers, and finds their type translators, by the type name of the scripts.
class PUEventHandlerManager
{
public:
    static PUEventHandlerManager* Instance();

    PUScriptTranslator* getTranslator(const std::string& type);
    // A new, autoreleased handler carrying its type name; null for a name no handler type has.
    PUEventHandler* createEventHandler(const std::string& type);

private:
    struct Row
    {
        const char* type;
        PUEventHandler* (*create)();
        PUScriptTranslator* translator;
    };

    PUEventHandlerManager();
    const Row* find(const std::string& type) const;

    PUDoAffectorEventHandlerTranslator _doAffectorTranslator;
    PUDoEnableComponentEventHandlerTranslator _doEnableComponentTranslator;
    PUDoExpireEventHandlerTranslator _doExpireTranslator;
    PUDoFreezeEventHandlerTranslator _doFreezeTranslator;
    PUDoPlacementParticleEventHandlerTranslator _doPlacementParticleTranslator;
    PUDoScaleEventHandlerTranslator _doScaleTranslator;
    PUDoStopSystemEventHandlerTranslator _doStopSystemTranslator;
    // In the order the names are tested.
    std::vector<Row> _rows;
};

} // namespace kite
