/*
 * Turns the emissions of another system under the same parent into emissions of its own. prepare
 * finds that system by technique name and registers as its listener; each particleEmitted call
 * then stores the master particle's data and forces one emission, and the two init methods hand
 * the stored data to the new particle. unPrepare and the destructor undo the registration. The
 * translator at the end reads the two names used for matching.
 */
#include "kite/particle3d/pu/PUSlaveEmitter.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUSlaveBehaviour.h"
#include "kite/particle3d/pu/PUSlaveEmitterTranslator.h"

namespace kite {

PUSlaveEmitter::~PUSlaveEmitter()
{
    leaveMaster();
}

void PUSlaveEmitter::setMasterEmitterName(const std::string& name)
{
    _masterEmitterName = name;
    // Only this flag turns on the filter in particleEmitted; until it is set, particles from every
    // emitter of the master system are followed.
    _masterEmitterNameSet = true;
}

void PUSlaveEmitter::notifyStart()
{
    PUEmitter::notifyStart();
    // Comes after the base start, so whatever that does to the enabled state, the slave ends up
    // disabled and waits for its master.
    setEnabled(false);
}

PUParticleSystem3D* PUSlaveEmitter::findMasterSystem() const
{
    PUParticleSystem3D* system = getPUParticleSystem();
    PUParticleSystem3D* parent = system ? system->getParentParticleSystem() : nullptr;
    if (!parent)
        return nullptr;
    // Only direct children of the parent are searched and the first match wins, so sibling
    // techniques need distinct names.
    for (Node* child : parent->getChildren())
    {
        auto* technique = dynamic_cast<PUParticleSystem3D*>(child);
        if (technique && technique->getName() == _masterTechniqueName)
            return technique;
    }
    return nullptr;
}

void PUSlaveEmitter::leaveMaster()
{
    if (_masterSystem)
        _masterSystem->removeListener(this);
    // Clearing the pointer lets unPrepare and the destructor both call this while the listener is
    // removed once.
    _masterSystem = nullptr;
}

void PUSlaveEmitter::forgetMaster(PUParticleSystem3D* master)
{
    if (_masterSystem == master)
        _masterSystem = nullptr;
}

void PUSlaveEmitter::prepare()
{
    PUEmitter::prepare();
    PUParticleSystem3D* system = getPUParticleSystem();
    if (!system || !system->getParentParticleSystem())
        return;
    if (PUParticleSystem3D* master = findMasterSystem())
    {
        // Leaving first keeps a repeated prepare from holding two registrations.
        leaveMaster();
        master->addListener(this);
        _masterSystem = master;
    }
    _isEnabled = false;
}

void PUSlaveEmitter::unPrepare()
{
    PUEmitter::unPrepare();
    leaveMaster();
}

void PUSlaveEmitter::particleEmitted(PUParticleSystem3D* particleSystem, PUParticle3D* particle)
{
    // With a name set, a particle that has no emitter counts as a mismatch.
    if (_masterEmitterNameSet
        && (!particle->emittedBy || particle->emittedBy->getName() != _masterEmitterName))
        return;
    // Stored before the forced emission, because the init methods take their values from these
    // fields.
    _masterPosition = particle->position;
    _masterDirection = particle->direction;
    _masterParticle = particle;
    if (PUParticleSystem3D* system = getPUParticleSystem())
    {
        _isEnabled = true;
        system->forceEmission(this, 1);
        _isEnabled = false;
    }
}

void PUSlaveEmitter::initParticlePosition(PUParticle3D* particle)
{
    particle->position = particle->startPosition = _masterPosition;
}

void PUSlaveEmitter::initParticleDirection(PUParticle3D* particle)
{
    particle->direction = particle->startDirection = _masterDirection;
    particle->startDirectionLength = particle->direction.length();
    // Links only behaviours already attached to the particle, so they must be in place before this
    // runs.
    for (PUBehaviour* behaviour : particle->behaviours)
    {
        auto* slave = dynamic_cast<PUSlaveBehaviour*>(behaviour);
        if (slave && slave->getBehaviourType() == "Slave")
            slave->masterParticle = _masterParticle;
    }
}

void PUSlaveEmitter::copyAttributesTo(PUEmitter* emitter)
{
    PUEmitter::copyAttributesTo(emitter);
    auto* slave = static_cast<PUSlaveEmitter*>(emitter);
    slave->_masterTechniqueName = _masterTechniqueName;
    slave->_masterEmitterName = _masterEmitterName;
    slave->_masterEmitterNameSet = _masterEmitterNameSet;
}

bool PUSlaveEmitterTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                      PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* emitter = contextOf<PUSlaveEmitter>(node->parent);
    if (!emitter)
        return false;
    std::string name;
    if (property->name == "master_technique_name")
    {
        // An unreadable value leaves the old name, yet the keyword still counts as handled.
        if (puproperty::readString(compiler, property, &name))
            emitter->setMasterTechniqueName(name);
        return true;
    }
    if (property->name == "master_emitter_name")
    {
        if (puproperty::readString(compiler, property, &name))
            emitter->setMasterEmitterName(name);
        return true;
    }
    return false;
}

} // namespace kite
