/*
 * Runs the frame cycle of a 3D particle system: `update` walks the live particles through the
 * emitter and then the affectors, `visit` decides where the draw commands go, and `draw` hands the
 * system to its render. The state gates only `update`, so a paused system still draws. Emitter,
 * render and affectors are reference-counted, and each gets a plain pointer back to the system
 * when it is set.
 */
#include "kite/particle3d/ParticleSystem3D.h"

#include "kite/particle3d/Particle3DAffector.h"
#include "kite/particle3d/Particle3DEmitter.h"
#include "kite/particle3d/Particle3DRender.h"
#include "kite/render/GroupCommand.h"
#include "kite/render/RenderCommand.h"
#include "kite/render/Renderer.h"

#include <algorithm>

namespace kite {

namespace {

// Makes `object` the held one: retains the new, releases the old; the same one changes nothing.
template <class T>
bool holdInstead(T*& held, T* object)
{
    if (held == object)
        return false;
    // Retaining first keeps the new object alive even if the old one held the last other reference
    // to it.
    if (object)
        object->retain();
    if (held)
        held->release();
    held = object;
    return true;
}

} // namespace

ParticleSystem3D::~ParticleSystem3D()
{
    removeAllAffector();
    holdInstead<Particle3DEmitter>(_emitter, nullptr);
    holdInstead<Particle3DRender>(_render, nullptr);
}

void ParticleSystem3D::startParticleSystem()
{
    // A paused system passes this check, so starting it also sets it running again and notifies
    // the render once more.
    if (_state == State::RUNNING)
        return;
    if (_render)
        _render->notifyStart();
    scheduleUpdate();
    _state = State::RUNNING;
}

void ParticleSystem3D::stopParticleSystem()
{
    if (_state == State::STOP)
        return;
    if (_render)
        _render->notifyStop();
    unscheduleUpdate();
    _state = State::STOP;
}

void ParticleSystem3D::pauseParticleSystem()
{
    // The scheduled update stays in place while paused; `update` just returns early. A stopped
    // system is left as it is, so pause followed by resume cannot start it.
    if (_state == State::RUNNING)
        _state = State::PAUSE;
}

void ParticleSystem3D::resumeParticleSystem()
{
    if (_state == State::PAUSE)
        _state = State::RUNNING;
}

void ParticleSystem3D::setEmitter(Particle3DEmitter* emitter)
{
    // Null drops the current emitter; the back pointer is set only on a newly held object.
    if (holdInstead(_emitter, emitter) && emitter)
        emitter->setParticleSystem(this);
}

void ParticleSystem3D::setRender(Particle3DRender* render)
{
    if (holdInstead(_render, render) && render)
        render->setParticleSystem(this);
}

void ParticleSystem3D::addAffector(Particle3DAffector* affector)
{
    // Null and an affector already in the list are ignored, so each one is held once and runs once
    // per particle.
    if (!affector || std::find(_affectors.begin(), _affectors.end(), affector) != _affectors.end())
        return;
    affector->setParticleSystem(this);
    affector->retain();
    _affectors.push_back(affector);
}

void ParticleSystem3D::removeAffector(int index)
{
    if (index < 0 || index >= static_cast<int>(_affectors.size()))
        return;
    Particle3DAffector* affector = _affectors[index];
    // The entry leaves the list before its reference is given up, so the list never holds a
    // pointer to a destroyed affector.
    _affectors.erase(_affectors.begin() + index);
    affector->release();
}

void ParticleSystem3D::removeAllAffector()
{
    std::vector<Particle3DAffector*> affectors;
    // The member list is already empty when the releases run, so anything they trigger that looks
    // at this system finds no half-released entries.
    affectors.swap(_affectors);
    for (Particle3DAffector* affector : affectors)
        affector->release();
}

Particle3DAffector* ParticleSystem3D::getAffector(int index) const
{
    return index >= 0 && index < static_cast<int>(_affectors.size()) ? _affectors[index] : nullptr;
}

void ParticleSystem3D::update(float delta)
{
    if (_state != State::RUNNING)
        return;
    // The emitter goes first, so affectors work on the values it has just written for this frame.
    // The walk uses the pool's own cursor: code called from here must not start another walk with
    // `first`, but may give back the current particle.
    for (Particle3D* particle = _particlePool.first(); particle; particle = _particlePool.next())
    {
        if (_emitter)
            _emitter->updateEmitter(particle, delta);
        for (Particle3DAffector* affector : _affectors)
            affector->updateAffector(particle, delta);
    }
}

void ParticleSystem3D::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // An invisible system or one under a 3D parent takes the ordinary path and needs no group.
    if (!_visible || (parentFlags & RenderCommand::FLAGS_RENDER_AS_3D) != 0)
    {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The group is kept between frames and remade only when a renderer with another group manager
    // visits.
    if (!_flatGroup || _flatGroupManager != renderer->getGroupCommandManager())
    {
        _flatGroup = std::make_unique<GroupCommand>(renderer);
        _flatGroupManager = renderer->getGroupCommandManager();
    }
    _flatGroup->init(_globalZOrder);
    // The group's own command is queued before the push, so it lands in the enclosing queue, while
    // what the nodes add until the pop goes into the group's queue.
    renderer->addCommand(_flatGroup.get());
    renderer->pushGroup(_flatGroup->getRenderQueueID());
    // Inside the group the system and its techniques are 3D: they need no group of their own.
    Node::visit(renderer, parentTransform, parentFlags | RenderCommand::FLAGS_RENDER_AS_3D);
    renderer->popGroup();
}

void ParticleSystem3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // The base class reports 0 live particles, so nothing is drawn unless a subclass overrides the
    // count.
    if (getAliveParticleCount() > 0 && _render)
        _render->render(renderer, transform, this);
}

} // namespace kite
