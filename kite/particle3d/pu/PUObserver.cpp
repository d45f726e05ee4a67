#include "kite/particle3d/pu/PUObserver.h"

#include "kite/particle3d/pu/PUEventHandler.h"
#include "kite/particle3d/pu/PUEventHandlerManager.h"
#include "kite/particle3d/pu/PUParticle3D.h"

#include <algorithm>
#include <cmath>

namespace kite {

PUObserver::~PUObserver()
{
    destroyAllEventHandlers();
}

void PUObserver::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (!_originalEnabledSet)
    {
        _originalEnabled = enabled;
        _originalEnabledSet = true;
    }
}

void PUObserver::notifyStart()
{
    _eventHandlersExecuted = false;
    _observe = true;
    // Restores without recording: the first value set by a script or a handler stays the start value.
    _enabled = _originalEnabled;
}

void PUObserver::notifyRescaled(const Vec3& scale)
{
    _observerScale = scale;
    for (PUEventHandler* handler : _eventHandlers)
        handler->notifyRescaled(scale);
}

void PUObserver::preUpdateObserver(float deltaTime)
{
    if (!_enabled || !_observerIntervalSet)
        return;
    _observerIntervalRemainder -= deltaTime;
    if (_observerIntervalRemainder < 0.0f)
    {
        _observerIntervalRemainder += _observerInterval;
        _observe = true;
    }
    else
    {
        _observe = false;
    }
}

void PUObserver::updateObserver(PUParticle3D* particle, float deltaTime, bool firstParticle)
{
    if (!_enabled)
        return;
    if (firstParticle)
        firstParticleUpdate(particle, deltaTime);
    if (!_particleTypeToObserveSet
        || static_cast<uint32_t>(particle->kind) == _particleTypeToObserve)
        handleObserve(particle, deltaTime);
}

void PUObserver::handleObserve(PUParticle3D* particle, float deltaTime)
{
    if (!_enabled || !_observe || (_observeUntilEvent && _eventHandlersExecuted))
        return;
    if (observe(particle, deltaTime))
        handleEvent(particle, deltaTime);
}

void PUObserver::handleEvent(PUParticle3D* particle, float deltaTime)
{
    if (_eventHandlers.empty())
        return;
    for (PUEventHandler* handler : _eventHandlers)
        handler->handle(_particleSystem, particle, deltaTime);
    _eventHandlersExecuted = true;
}

void PUObserver::setObserverInterval(float interval)
{
    _observerInterval = interval;
    _observerIntervalSet = true;
}

void PUObserver::setParticleTypeToObserve(uint32_t particleType)
{
    _particleTypeToObserve = particleType;
    _particleTypeToObserveSet = true;
}

void PUObserver::addEventHandler(PUEventHandler* handler)
{
    if (!handler)
        return;
    handler->retain();
    _eventHandlers.push_back(handler);
    handler->setParentObserver(this);
    handler->notifyRescaled(_observerScale);
}

void PUObserver::destroyAllEventHandlers()
{
    std::vector<PUEventHandler*> handlers;
    handlers.swap(_eventHandlers);
    for (PUEventHandler* handler : handlers)
        handler->release();
}

void PUObserver::copyAttributesTo(PUObserver* observer)
{
    observer->_name = _name;
    observer->_particleTypeToObserve = _particleTypeToObserve;
    observer->_particleTypeToObserveSet = _particleTypeToObserveSet;
    observer->_particleSystem = _particleSystem;
    observer->_observerScale = _observerScale;
    observer->_observerInterval = _observerInterval;
    observer->_observerIntervalRemainder = _observerIntervalRemainder;
    observer->_observerIntervalSet = _observerIntervalSet;
    observer->_observeUntilEvent = _observeUntilEvent;
    observer->_eventHandlersExecuted = _eventHandlersExecuted;
    observer->_enabled = _enabled;
    observer->_originalEnabled = _originalEnabled;
    observer->_originalEnabledSet = _originalEnabledSet;
    for (PUEventHandler* handler : _eventHandlers)
    {
        if (PUEventHandler* copy = PUEventHandlerManager::Instance()->createEventHandler(
                handler->getEventHandlerType()))
        {
            handler->copyAttributesTo(copy);
            observer->addEventHandler(copy);
        }
    }
}

bool PUObserver::almostEquals(float a, float b)
{
    // Both sides and the tolerance are widened to double, so the edges of the band are exact.
    const double wideA = a;
    const double wideB = b;
    return std::fabs(wideA - wideB)
           <= std::max(std::fabs(wideA), std::fabs(wideB)) * static_cast<double>(0.01f);
}

bool PUObserver::compare(ComparisonOperator op, float value, float threshold)
{
    switch (op)
    {
    case CO_LESS_THAN:
        return value < threshold;
    case CO_GREATER_THAN:
        return value > threshold;
    case CO_EQUALS:
        return almostEquals(value, threshold);
    }
    return false;
}

} // namespace kite
