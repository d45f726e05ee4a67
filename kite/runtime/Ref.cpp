#include "kite/runtime/Ref.h"

#include <atomic>

#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/runtime/WeakRef.h"

namespace kite {

namespace {
// Worker threads construct objects too (decoded images), so ids are handed out atomically.
std::atomic<uint32_t> objectCounter{0};
} // namespace

Ref::Ref()
    : _referenceCount(1)
    , _objectId(++objectCounter)
    , _luaId(0)
    , _scriptObject(nullptr)
{
}

Ref::~Ref()
{
    WeakRefSlot::objectDestroyed(this);
    // Objects may outlive the script engine at shutdown (the pools drain after the engine is gone),
    // so the engine is only told when one is still installed.
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (engine == nullptr)
    {
        return;
    }
    if (_luaId != 0 || engine->getScriptType() == ScriptType::OBJECT_BOUND)
    {
        engine->removeScriptObjectByObject(this);
    }
}

void Ref::retain()
{
    ++_referenceCount;
}

void Ref::release()
{
    if (--_referenceCount == 0)
    {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace kite
