/*
 * Turns one handled particle into a burst from another emitter and hands its attributes on to the
 * newcomers. handle() looks the emitter up, stores the particle in _baseParticle and forces the
 * emission; the emitter's system reports new particles back through particleEmitted(), which
 * passes them to inheritFrom(). _baseParticle is set only while that emission runs, so it also
 * tells the handler's own burst from ordinary emissions. The lookup sits in weak references and is
 * repeated when either has gone.
 */
#include "kite/particle3d/pu/PUDoPlacementParticleEventHandler.h"

#include "kite/particle3d/pu/PUComponentSearch.h"
#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

PUDoPlacementParticleEventHandler::~PUDoPlacementParticleEventHandler()
{
    if (PUParticleSystem3D* system = _foundSystem.get())
        system->removeListener(this);
}

bool PUDoPlacementParticleEventHandler::findEmitter(PUParticleSystem3D* system)
{
    // Both references have to be alive: an emitter can go while its system stays. The name is read
    // only in the search below, so a new name has no effect while both live.
    if (_found && _foundSystem.get() && _foundEmitter.get())
        return true;
    // Not found yet, or what was found has gone: look again.
    if (PUParticleSystem3D* previous = _foundSystem.get())
        previous->removeListener(this);
    // After a failed search the handler listens to nothing, and the next handled particle searches
    // again.
    _found = false;
    PUParticleSystem3D* holder = nullptr;
    PUEmitter* emitter = findComponent<PUEmitter>(system, &PUParticleSystem3D::getEmitter,
                                                  _forceEmitterName, &holder);
    if (!emitter)
        return false;
    _foundSystem.reset(holder);
    _foundEmitter.reset(emitter);
    // The old registration was dropped above, so finding the same system again does not register
    // the handler twice.
    holder->addListener(this);
    _found = true;
    return true;
}

void PUDoPlacementParticleEventHandler::handle(PUParticleSystem3D* system, PUParticle3D* particle,
                                               float deltaTime)
{
    if (!particle || !findEmitter(system))
        return;
    // Set before the emission, as particleEmitted() ignores every particle while it is null, and
    // cleared after it, so that later regular emissions of the same emitter inherit nothing.
    _baseParticle = particle;
    _foundSystem.get()->forceEmission(_foundEmitter.get(), _numberOfParticles);
    _baseParticle = nullptr;
}

void PUDoPlacementParticleEventHandler::particleEmitted(PUParticleSystem3D* particleSystem,
                                                        PUParticle3D* particle)
{
    // Only the particles of this handler's own forced emission take after the handled one.
    if (!_baseParticle || !particle || particle == _baseParticle
        || particle->emittedBy != _foundEmitter.get())
        return;
    inheritFrom(_baseParticle, particle);
}

void PUDoPlacementParticleEventHandler::inheritFrom(const PUParticle3D* base,
                                                    PUParticle3D* particle) const
{
    // Orientation, texture, colour and size pass only between two visual particles; the other
    // attributes pass between any kinds.
    const bool bothVisual =
        base->kind == PUParticle3D::PT_VISUAL && particle->kind == PUParticle3D::PT_VISUAL;
    if (inheritPosition)
    {
        particle->position = base->position;
        // The new particle starts where the base one is now, not where that one started.
        particle->startPosition = base->position;
    }
    if (inheritDirection)
    {
        particle->direction = base->direction;
        particle->startDirection = base->direction;
        particle->startDirectionLength = base->startDirectionLength;
        particle->startSpeed = base->startSpeed;
        particle->startScaledDirectionLength = base->startScaledDirectionLength;
    }
    if (inheritOrientation && bothVisual)
    {
        particle->orientation = base->orientation;
        particle->startOrientation = base->startOrientation;
    }
    if (inheritTimeToLive)
    {
        particle->timeToLive = base->timeToLive;
        particle->totalTimeToLive = base->totalTimeToLive;
        particle->timeFraction = base->timeFraction;
    }
    if (inheritMass)
        particle->mass = base->mass;
    if (inheritTextureCoordinate && bothVisual)
    {
        particle->textureAnimationInterval = base->textureAnimationInterval;
        particle->textureAnimationElapsed = base->textureAnimationElapsed;
        particle->textureCoordIndex = base->textureCoordIndex;
        particle->textureAnimationForward = base->textureAnimationForward;
    }
    if (inheritColour && bothVisual)
    {
        particle->color = base->color;
        particle->startColor = base->startColor;
    }
    // Each call changes one side and passes the other two as they are, so flags combine: with
    // width 2 and height 3 inherited, a 1x1x1 particle becomes 2x1x1, then 2x3x1.
    if (inheritWidth && bothVisual)
        particle->setDimensions(base->width, particle->height, particle->depth);
    if (inheritHeight && bothVisual)
        particle->setDimensions(particle->width, base->height, particle->depth);
    if (inheritDepth && bothVisual)
        particle->setDimensions(particle->width, particle->height, base->depth);
}

void PUDoPlacementParticleEventHandler::copyAttributesTo(PUEventHandler* eventHandler)
{
    PUEventHandler::copyAttributesTo(eventHandler);
    // The cast is unchecked, so the target must be of this class. The found emitter and its system
    // are not copied: the copy does its own search and registers itself.
    auto* target = static_cast<PUDoPlacementParticleEventHandler*>(eventHandler);
    target->_forceEmitterName = _forceEmitterName;
    target->_numberOfParticles = _numberOfParticles;
    target->inheritPosition = inheritPosition;
    target->inheritDirection = inheritDirection;
    target->inheritOrientation = inheritOrientation;
    target->inheritTimeToLive = inheritTimeToLive;
    target->inheritMass = inheritMass;
    target->inheritTextureCoordinate = inheritTextureCoordinate;
    target->inheritColour = inheritColour;
    target->inheritWidth = inheritWidth;
    target->inheritHeight = inheritHeight;
    target->inheritDepth = inheritDepth;
}

} // namespace kite
