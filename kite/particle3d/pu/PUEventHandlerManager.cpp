/*
 * Maps the type names used in scripts to handler factories and translators through one table. Both
 * public lookups go through the same linear search, so a name known to one is known to the other.
 * The translators are members of the single instance and are shared by all handlers of their type.
 */
#include "kite/particle3d/pu/PUEventHandlerManager.h"

#include "kite/particle3d/pu/PUDoAffectorEventHandler.h"
#include "kite/particle3d/pu/PUDoEnableComponentEventHandler.h"
#include "kite/particle3d/pu/PUDoExpireEventHandler.h"
#include "kite/particle3d/pu/PUDoFreezeEventHandler.h"
#include "kite/particle3d/pu/PUDoPlacementParticleEventHandler.h"
#include "kite/particle3d/pu/PUDoScaleEventHandler.h"
#include "kite/particle3d/pu/PUDoStopSystemEventHandler.h"

namespace kite {

namespace {

// Gives every factory the same signature: a pointer to a function returning a derived pointer does
// not convert to the type Row::create has.
template <class Handler>
PUEventHandler* make()
{
    return Handler::create();
}

} // namespace

PUEventHandlerManager* PUEventHandlerManager::Instance()
{
    static PUEventHandlerManager instance;
    return &instance;
}

// The rows hold addresses of this object's own translators, so they stay valid only while this
// instance lives. A new handler type needs a translator member and a row here.
PUEventHandlerManager::PUEventHandlerManager()
    : _rows{
        {"DoAffector", &make<PUDoAffectorEventHandler>, &_doAffectorTranslator},
        {"DoEnableComponent", &make<PUDoEnableComponentEventHandler>,
         &_doEnableComponentTranslator},
        {"DoExpire", &make<PUDoExpireEventHandler>, &_doExpireTranslator},
        {"DoFreeze", &make<PUDoFreezeEventHandler>, &_doFreezeTranslator},
        {"DoPlacementParticle", &make<PUDoPlacementParticleEventHandler>,
         &_doPlacementParticleTranslator},
        {"DoScale", &make<PUDoScaleEventHandler>, &_doScaleTranslator},
        {"DoStopSystem", &make<PUDoStopSystemEventHandler>, &_doStopSystemTranslator},
    }
{
}

const PUEventHandlerManager::Row* PUEventHandlerManager::find(const std::string& type) const
{
    for (const Row& row : _rows)
    {
        // Compares the text, case included: "doscale" does not find "DoScale".
        if (type == row.type)
            return &row;
    }
    return nullptr;
}

PUScriptTranslator* PUEventHandlerManager::getTranslator(const std::string& type)
{
    const Row* row = find(type);
    return row ? row->translator : nullptr;
}

PUEventHandler* PUEventHandlerManager::createEventHandler(const std::string& type)
{
    const Row* row = find(type);
    if (!row)
        return nullptr;
    // The type travels with the handler, so a copy of a copy is made of the same type.
    PUEventHandler* handler = row->create();
    handler->setEventHandlerType(type);
    return handler;
}

} // namespace kite
