#include "kite/particle3d/pu/PUParticleSystem3D.h"

#include "kite/3d/AssetPath.h"
#include "kite/particle3d/Particle3DBudget.h"
#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUAffectorManager.h"
#include "kite/particle3d/pu/PUBehaviour.h"
#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUEmitterManager.h"
#include "kite/particle3d/pu/PUListener.h"
#include "kite/particle3d/pu/PUMaterialCache.h"
#include "kite/particle3d/pu/PUObserver.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUObserverManager.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PURender.h"
#include "kite/particle3d/pu/PUScriptCompiler.h"
#include "kite/particle3d/pu/PUSlaveEmitter.h"
#include "kite/particle3d/pu/PUTranslateManager.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Scene.h"

#include <algorithm>
#include <set>

namespace kite {

namespace {

// The materials folder of a script: "materials" beside the script's folder.
std::string materialFolderOf(const std::string& fullPath)
{
    const size_t slash = fullPath.rfind('/');
    if (slash == std::string::npos)
        return "materials";
    const std::string folder = fullPath.substr(0, slash);
    const size_t parentSlash = folder.rfind('/');
    if (parentSlash == std::string::npos)
        return "materials";
    return folder.substr(0, parentSlash + 1) + "materials";
}

// Techniques whose clones are being made further up the current chain of pool building: a technique
// that would be cloned inside its own clones is left out, so no script can recurse without end.
// The particles the chain makes, its clones' included, come out of the budget its effect and its
// scene have left when the chain starts: quotas come from scripts, and techniques emitting each
// other multiply them.
struct TechniqueCloneChain
{
    std::vector<PUParticleSystem3D*> techniques;
    bool reported = false;
    int depth = 0;
    PUParticleSystem3D* effect = nullptr;
    const Scene* scene = nullptr;
    size_t particlesLeft = 0;
    bool limitedBySystem = true;
    bool ranOut = false;

    // Whether one more particle may be made in this build.
    bool mayMakeParticle()
    {
        if (particlesLeft == 0)
        {
            ranOut = true;
            return false;
        }
        --particlesLeft;
        return true;
    }
};

TechniqueCloneChain& techniqueCloneChain()
{
    static TechniqueCloneChain chain;
    return chain;
}

template <class T>
bool appendRetainedOnce(std::vector<T*>& list, T* object)
{
    if (!object || std::find(list.begin(), list.end(), object) != list.end())
        return false;
    object->retain();
    list.push_back(object);
    return true;
}

template <class T>
void releaseAll(std::vector<T*>& list)
{
    std::vector<T*> held;
    held.swap(list);
    for (T* object : held)
        object->release();
}

template <class T>
T* findByName(const std::vector<T*>& list, const std::string& name)
{
    for (T* object : list)
    {
        if (object->getName() == name)
            return object;
    }
    return nullptr;
}

} // namespace

PUParticleSystem3D* PUParticleSystem3D::create()
{
    auto* system = new PUParticleSystem3D();
    system->autorelease();
    return system;
}

PUParticleSystem3D* PUParticleSystem3D::create(const std::string& filePath)
{
    const std::string fullPath = fullPathOfExistingFile(filePath, "Particle effect");
    if (fullPath.empty())
        return nullptr;
    static std::set<std::string> loadedMaterialFolders;
    const std::string materialFolder = materialFolderOf(fullPath);
    if (loadedMaterialFolders.insert(materialFolder).second)
        PUMaterialCache::getInstance()->loadMaterialsFromSearchPaths(materialFolder);
    PUParticleSystem3D* system = create();
    if (!system->initWithFilePath(fullPath))
        return nullptr;
    return system;
}

PUParticleSystem3D* PUParticleSystem3D::create(const std::string& filePath,
                                               const std::string& materialPath)
{
    const std::string fullPath = fullPathOfExistingFile(filePath, "Particle effect");
    if (fullPath.empty())
        return nullptr;
    // An effect without its materials still plays, in plain colours.
    const std::string materials = fullPathOfExistingFile(materialPath, "Particle materials");
    if (!materials.empty())
        PUMaterialCache::getInstance()->loadMaterials(materials);
    PUParticleSystem3D* system = create();
    if (!system->initWithFilePath(fullPath))
        return nullptr;
    return system;
}

PUParticleSystem3D::PUParticleSystem3D()
{
    _particleQuota = 500;
}

PUParticleSystem3D::~PUParticleSystem3D()
{
    stopParticleSystem();
    unPrepared();
    deletePools();
    releaseAll(_emitters);
    releaseAll(_observers);
    releaseAll(_behaviourTemplates);
    // Slaves that follow this system must not call back into it once it is gone.
    std::vector<PUListener*> listeners;
    listeners.swap(_listeners);
    for (PUListener* listener : listeners)
    {
        if (auto* slave = dynamic_cast<PUSlaveEmitter*>(listener))
            slave->forgetMaster(this);
    }
}

bool PUParticleSystem3D::initWithFilePath(const std::string& fullPath)
{
    bool isFirstCompile = false;
    FileReader::Kind kind = FileReader::Kind::Missing;
    const PUAbstractNodeList* nodes =
        PUScriptCompiler::Instance()->compile(fullPath, isFirstCompile, &kind);
    if (!nodes || nodes->empty())
    {
        // A refused file has the reader's line.
        if (kind != FileReader::Kind::Refused)
            log("Particle effect \"%s\" could not be read", fullPath.c_str());
        return false;
    }
    // An effect is a "system" block, or a named object the system translator takes as one. A file
    // with neither still gives its empty effect, which never shows: the author is told why.
    const auto isSystem = [](const PUAbstractNode* node) {
        if (node->type != ANT_OBJECT)
            return false;
        const auto* object = static_cast<const PUObjectAbstractNode*>(node);
        return object->cls == "system" || !object->name.empty();
    };
    if (std::none_of(nodes->begin(), nodes->end(), isSystem))
        log("Particle effect \"%s\" holds no particle system: the effect is empty",
            fullPath.c_str());
    PUTranslateManager::Instance()->translateParticleSystem(this, nodes);
    return true;
}

void PUParticleSystem3D::update(float delta)
{
    if (_isMarkedForEmission || _state == State::PAUSE)
        return;
    if (_state == State::STOP && getAliveParticleCount() <= 0)
    {
        forceStopParticleSystem();
        return;
    }
    forceUpdate(delta);
}

void PUParticleSystem3D::forceUpdate(float delta)
{
    if (!_emitters.empty())
    {
        calulateRotationOffset();
        prepared();
        emitParticles(delta);
        preUpdate(delta);
        processParticles(delta);
        postUpdate(delta);
    }
    const Vec3 derivedPosition = getDerivedPosition();
    _latestPositionDiff = derivedPosition - _latestPosition;
    _latestPosition = derivedPosition;
    _latestOrientation = getDerivedOrientation();
    _timeElapsedSinceStart += delta;
}

PURender* PUParticleSystem3D::puRender() const
{
    return dynamic_cast<PURender*>(_render);
}

void PUParticleSystem3D::prepared()
{
    if (!_prepared)
    {
        if (PURender* render = puRender())
            render->prepare();
        for (PUBehaviour* behaviour : _behaviourTemplates)
            behaviour->prepare();
        for (PUEmitter* emitter : _emitters)
            emitter->prepare();
        for (Particle3DAffector* affector : _affectors)
            static_cast<PUAffector*>(affector)->prepare();
        if (!_poolsBuilt)
            buildPools();
        _prepared = true;
        _timeElapsedSinceStart = 0.0f;
        if (_parentParticleSystem)
            _particleSystemScaleVelocity = _parentParticleSystem->getParticleSystemScaleVelocity();
    }
    notifyRescaled(getDerivedScale());
}

PUParticleSystem3D* PUParticleSystem3D::effect()
{
    PUParticleSystem3D* system = this;
    while (system->_parentParticleSystem)
        system = system->_parentParticleSystem;
    return system;
}

void PUParticleSystem3D::buildPools()
{
    TechniqueCloneChain& chain = techniqueCloneChain();
    if (chain.depth++ == 0)
    {
        chain.effect = effect();
        chain.scene = chain.effect->getScene();
        chain.particlesLeft =
            Particle3DBudget::particlesLeft(chain.effect, chain.scene, &chain.limitedBySystem);
        chain.ranOut = false;
    }
    size_t made = 0;
    // The system's own particles first: what its emitted techniques and emitters carry comes out
    // of what is left.
    for (unsigned int i = 0; i < _particleQuota && chain.mayMakeParticle(); ++i, ++made)
    {
        auto* particle = new PUParticle3D();
        particle->cloneBehaviours(_behaviourTemplates);
        _particlePool.addParticle(particle);
    }
    for (PUEmitter* emitter : _emitters)
    {
        if (emitter->getEmitsType() == PUParticle3D::PT_TECHNIQUE)
        {
            auto* technique = dynamic_cast<PUParticleSystem3D*>(emitter->getEmitsEntity());
            if (!technique)
                continue;
            if (std::find(chain.techniques.begin(), chain.techniques.end(), technique)
                != chain.techniques.end())
            {
                if (!chain.reported)
                    log("Particle technique \"%s\" is emitted inside its own emissions; emitter "
                        "\"%s\" "
                        "emits nothing",
                        technique->getName().c_str(), emitter->getName().c_str());
                chain.reported = true;
                continue;
            }
            chain.techniques.push_back(technique);
            Particle3DPool& pool = _emittedSystemParticlePool[technique->getName()];
            for (unsigned int i = 0; i < _emittedSystemQuota && chain.mayMakeParticle();
                 ++i, ++made)
            {
                PUParticleSystem3D* copy = technique->clone();
                copy->retain();
                auto* particle = new PUParticle3D();
                particle->kind = PUParticle3D::PT_TECHNIQUE;
                particle->entity = copy;
                particle->cloneBehaviours(_behaviourTemplates);
                pool.addParticle(particle);
                copy->prepared();
            }
            chain.techniques.pop_back();
            if (chain.techniques.empty())
                chain.reported = false;
        }
        else if (emitter->getEmitsType() == PUParticle3D::PT_EMITTER)
        {
            auto* emitted = dynamic_cast<PUEmitter*>(emitter->getEmitsEntity());
            if (!emitted)
                continue;
            Particle3DPool& pool = _emittedEmitterParticlePool[emitted->getName()];
            for (unsigned int i = 0; i < _emittedEmitterQuota && chain.mayMakeParticle();
                 ++i, ++made)
            {
                auto* particle = new PUParticle3D();
                particle->kind = PUParticle3D::PT_EMITTER;
                PUEmitter* copy = emitted->clone();
                copy->retain();
                particle->entity = copy;
                particle->cloneBehaviours(_behaviourTemplates);
                pool.addParticle(particle);
            }
        }
    }
    Particle3DBudget::charge(this, chain.effect, chain.scene, made);
    _poolsBuilt = true;
    if (--chain.depth == 0 && chain.ranOut && !chain.effect->_budgetReported)
    {
        // Once per effect: each of its techniques builds its pools on its own.
        chain.effect->_budgetReported = true;
        if (chain.limitedBySystem)
            log("Particle effect \"%s\": its quotas ask for more than %zu particles; the rest "
                "are not made",
                chain.effect->getName().c_str(), Particle3DBudget::getMaxParticlesPerSystem());
        else
            log("Particle effect \"%s\": its scene's effects ask for more than %zu particles; "
                "the rest are not made",
                chain.effect->getName().c_str(), Particle3DBudget::getMaxParticlesPerScene());
    }
}

void PUParticleSystem3D::deletePools()
{
    Particle3DBudget::release(this);
    _particlePool.deleteAll();
    for (auto* pools : {&_emittedEmitterParticlePool, &_emittedSystemParticlePool})
    {
        for (auto& entry : *pools)
        {
            entry.second.returnAll();
            for (Particle3D* particle : entry.second.getInactiveList())
            {
                if (Ref* entity = static_cast<PUParticle3D*>(particle)->entity)
                    entity->release();
            }
            entry.second.deleteAll();
        }
        pools->clear();
    }
    _poolsBuilt = false;
}

void PUParticleSystem3D::unPrepared()
{
    if (!_prepared)
        return;
    if (PURender* render = puRender())
        render->unPrepare();
    for (PUBehaviour* behaviour : _behaviourTemplates)
        behaviour->unPrepare();
    for (PUEmitter* emitter : _emitters)
    {
        if (emitter->isEnabled() || emitter->unPreparesWhenDisabled())
            emitter->unPrepare();
    }
    for (Particle3DAffector* affector : _affectors)
    {
        if (affector->isEnabled())
            static_cast<PUAffector*>(affector)->unPrepare();
    }
    _particlePool.returnAll();
    for (auto& entry : _emittedEmitterParticlePool)
    {
        for (Particle3D* particle : entry.second.getActiveList())
            static_cast<PUEmitter*>(static_cast<PUParticle3D*>(particle)->entity)->unPrepare();
        entry.second.returnAll();
    }
    for (auto& entry : _emittedSystemParticlePool)
    {
        for (Particle3D* particle : entry.second.getActiveList())
            static_cast<PUParticleSystem3D*>(static_cast<PUParticle3D*>(particle)->entity)
                ->unPrepared();
        entry.second.returnAll();
    }
    _prepared = false;
}

void PUParticleSystem3D::notifyRescaled(const Vec3& scale)
{
    if (PURender* render = puRender())
        render->notifyRescaled(scale);
    else if (_render)
        _render->notifyRescaled(scale);
    for (PUEmitter* emitter : _emitters)
        emitter->notifyRescaled(scale);
    for (Particle3DAffector* affector : _affectors)
        static_cast<PUAffector*>(affector)->notifyRescaled(scale);
    for (PUObserver* observer : _observers)
        observer->notifyRescaled(scale);
    for (auto& entry : _emittedEmitterParticlePool)
    {
        for (Particle3D* particle : entry.second.getActiveList())
            static_cast<PUEmitter*>(static_cast<PUParticle3D*>(particle)->entity)
                ->notifyRescaled(scale);
    }
    for (auto& entry : _emittedSystemParticlePool)
    {
        for (Particle3D* particle : entry.second.getActiveList())
            static_cast<PUParticleSystem3D*>(static_cast<PUParticle3D*>(particle)->entity)
                ->notifyRescaled(scale);
    }
}

void PUParticleSystem3D::emitParticles(float elapsedTime)
{
    for (size_t i = 0; i < _emitters.size(); ++i)
    {
        PUEmitter* emitter = _emitters[i];
        if (!emitter->isMarkedForEmission())
            executeEmitParticles(emitter, emitter->calculateRequestedParticles(elapsedTime),
                                 elapsedTime);
    }
}

void PUParticleSystem3D::executeEmitParticles(PUEmitter* emitter, unsigned requested,
                                              float elapsedTime)
{
    if (_state == State::STOP)
        return;
    switch (emitter->getEmitsType())
    {
    case PUParticle3D::PT_VISUAL:
        emitParticlesFromPool(_particlePool, emitter, requested, elapsedTime);
        break;
    case PUParticle3D::PT_EMITTER:
        emitParticlesFromPool(_emittedEmitterParticlePool[emitter->getEmitsName()], emitter,
                              requested, elapsedTime);
        break;
    case PUParticle3D::PT_TECHNIQUE:
        emitParticlesFromPool(_emittedSystemParticlePool[emitter->getEmitsName()], emitter,
                              requested, elapsedTime);
        break;
    default:
        break;
    }
}

void PUParticleSystem3D::emitParticlesFromPool(Particle3DPool& pool, PUEmitter* emitter,
                                               unsigned count, float elapsedTime)
{
    if (count == 0)
        return;
    const Vec3 scale = getDerivedScale();
    Mat4 rotation;
    Mat4::createRotation(getDerivedOrientation(), &rotation);
    const float timeStep = elapsedTime / count;
    float timePoint = 0.0f;
    for (unsigned i = 0; i < count; ++i)
    {
        auto* particle = static_cast<PUParticle3D*>(pool.takeParticle());
        if (!particle)
            return;
        particle->timeFraction = 0.0f;
        particle->setEventFlags(PUParticle3D::EMITTED);
        particle->frozen = false;
        for (PUBehaviour* behaviour : particle->behaviours)
            behaviour->initParticleForEmission(particle);
        emitter->initParticleForEmission(particle);
        rotation.transformVector(&particle->direction);
        rotation.transformVector(&particle->startDirection);
        for (Particle3DAffector* affector : _affectors)
        {
            if (affector->isEnabled())
                static_cast<PUAffector*>(affector)->initParticleForEmission(particle);
        }
        for (size_t l = 0; l < _listeners.size(); ++l)
            _listeners[l]->particleEmitted(this, particle);
        const Vec3& direction = particle->direction;
        particle->position +=
            Vec3(direction.x * scale.x, direction.y * scale.y, direction.z * scale.z)
            * (_particleSystemScaleVelocity * timePoint);
        timePoint += timeStep;
    }
}

void PUParticleSystem3D::processParticles(float elapsedTime)
{
    StepFrame frame{puRender(), getDerivedScale(), true, true};
    processParticle(_particlePool, frame, elapsedTime);
    for (auto& entry : _emittedEmitterParticlePool)
        processParticle(entry.second, frame, elapsedTime);
    for (auto& entry : _emittedSystemParticlePool)
        processParticle(entry.second, frame, elapsedTime);
}

void PUParticleSystem3D::processParticle(Particle3DPool& pool, StepFrame& frame, float elapsedTime)
{
    for (Particle3D* base = pool.first(); base; base = pool.next())
    {
        auto* particle = static_cast<PUParticle3D*>(base);
        if (particle->timeToLive < elapsedTime)
        {
            particle->addEventFlags(PUParticle3D::EXPIRED);
            expireParticle(particle, elapsedTime);
            pool.returnCurrent();
        }
        else
        {
            processLiveParticle(particle, frame, elapsedTime);
        }
        for (PUObserver* observer : _observers)
        {
            if (observer->isEnabled())
                observer->updateObserver(particle, elapsedTime, frame.first);
        }
        particle->eventFlags &= PUParticle3D::EXPIRED;
        particle->timeToLive -= elapsedTime;
        frame.first = false;
    }
}

void PUParticleSystem3D::processLiveParticle(PUParticle3D* particle, StepFrame& frame,
                                             float elapsedTime)
{
    particle->advance(elapsedTime);
    for (PUEmitter* emitter : _emitters)
    {
        if (emitter->isEnabled() && !emitter->isMarkedForEmission())
            emitter->updateEmitter(particle, elapsedTime);
    }
    for (Particle3DAffector* affector : _affectors)
    {
        if (affector->isEnabled())
            static_cast<PUAffector*>(affector)->process(particle, elapsedTime, frame.firstActive);
    }
    if (frame.render)
        frame.render->updateRender(particle, elapsedTime, frame.firstActive);
    if (_isEnabled)
    {
        if (particle->kind == PUParticle3D::PT_TECHNIQUE)
        {
            auto* system = static_cast<PUParticleSystem3D*>(particle->entity);
            system->setPosition3D(particle->position);
            system->setRotationQuat(particle->orientation);
            system->forceUpdate(elapsedTime);
        }
        else if (particle->kind == PUParticle3D::PT_EMITTER)
        {
            auto* emitter = static_cast<PUEmitter*>(particle->entity);
            emitter->setLocalPosition(particle->position);
            executeEmitParticles(emitter, emitter->calculateRequestedParticles(elapsedTime),
                                 elapsedTime);
        }
    }
    frame.firstActive = false;
    particle->previousPosition = particle->position;
    applyMotion(particle, frame, elapsedTime);
}

void PUParticleSystem3D::expireParticle(PUParticle3D* particle, float elapsedTime)
{
    if (particle->kind == PUParticle3D::PT_TECHNIQUE)
        static_cast<PUParticleSystem3D*>(particle->entity)->unPrepared();
    else if (particle->kind == PUParticle3D::PT_EMITTER)
        static_cast<PUEmitter*>(particle->entity)->unPrepare();
    for (PUBehaviour* behaviour : particle->behaviours)
        behaviour->initParticleForExpiration(particle, elapsedTime);
    for (size_t l = 0; l < _listeners.size(); ++l)
        _listeners[l]->particleExpired(this, particle);
}

void PUParticleSystem3D::applyMotion(PUParticle3D* particle, const StepFrame& frame,
                                     float elapsedTime)
{
    if (particle->frozen)
        return;
    const bool justEmitted = particle->hasEventFlags(PUParticle3D::EMITTED);
    if (!justEmitted && !(particle->emittedBy && particle->emittedBy->makeParticleLocal(particle)))
    {
        if (_keepLocal)
            particle->position += _latestPositionDiff;
        else if (_parentParticleSystem && _parentParticleSystem->isKeepLocal())
            particle->position += _parentParticleSystem->_latestPositionDiff;
    }
    if (_parentParticleSystem && _parentParticleSystem->isKeepLocal() && !_keepLocal && frame.render
        && !frame.render->isAutoRotate())
        _parentParticleSystem->rotationOffset(particle->position);
    if (justEmitted)
        return;
    if (_maxVelocitySet && particle->currentSpeed() > _maxVelocity)
        particle->direction = particle->direction.getNormalized() * _maxVelocity;
    const Vec3& direction = particle->direction;
    const Vec3& scale = frame.scale;
    particle->position += Vec3(direction.x * scale.x, direction.y * scale.y, direction.z * scale.z)
                          * (_particleSystemScaleVelocity * elapsedTime);
}

void PUParticleSystem3D::preUpdate(float elapsedTime)
{
    for (PUEmitter* emitter : _emitters)
    {
        if (!emitter->isEmitterDone())
            emitter->preUpdateEmitter(elapsedTime);
    }
    for (Particle3DAffector* affector : _affectors)
    {
        if (affector->isEnabled())
            static_cast<PUAffector*>(affector)->preUpdateAffector(elapsedTime);
    }
    for (PUObserver* observer : _observers)
    {
        if (observer->isEnabled())
            observer->preUpdateObserver(elapsedTime);
    }
    for (auto& entry : _emittedEmitterParticlePool)
    {
        for (Particle3D* particle : entry.second.getActiveList())
            static_cast<PUEmitter*>(static_cast<PUParticle3D*>(particle)->entity)
                ->preUpdateEmitter(elapsedTime);
    }
    for (auto& entry : _emittedSystemParticlePool)
    {
        for (Particle3D* particle : entry.second.getActiveList())
            static_cast<PUParticleSystem3D*>(static_cast<PUParticle3D*>(particle)->entity)
                ->preUpdate(elapsedTime);
    }
}

void PUParticleSystem3D::postUpdate(float elapsedTime)
{
    for (PUEmitter* emitter : _emitters)
    {
        if (emitter->isEnabled())
            emitter->postUpdateEmitter(elapsedTime);
    }
    for (Particle3DAffector* affector : _affectors)
    {
        if (affector->isEnabled())
            static_cast<PUAffector*>(affector)->postUpdateAffector(elapsedTime);
    }
    for (PUObserver* observer : _observers)
    {
        if (observer->isEnabled())
            observer->postUpdateObserver(elapsedTime);
    }
    for (auto& entry : _emittedEmitterParticlePool)
    {
        for (Particle3D* particle : entry.second.getActiveList())
            static_cast<PUEmitter*>(static_cast<PUParticle3D*>(particle)->entity)
                ->postUpdateEmitter(elapsedTime);
    }
    for (auto& entry : _emittedSystemParticlePool)
    {
        for (Particle3D* particle : entry.second.getActiveList())
            static_cast<PUParticleSystem3D*>(static_cast<PUParticle3D*>(particle)->entity)
                ->postUpdate(elapsedTime);
    }
}

int PUParticleSystem3D::getAliveParticleCount() const
{
    size_t count = _particlePool.getActiveList().size();
    for (const auto& entry : _emittedEmitterParticlePool)
        count += entry.second.getActiveList().size();
    for (const auto& entry : _emittedSystemParticlePool)
    {
        count += entry.second.getActiveList().size();
        for (Particle3D* particle : entry.second.getActiveList())
            count += static_cast<PUParticleSystem3D*>(static_cast<PUParticle3D*>(particle)->entity)
                         ->getAliveParticleCount();
    }
    // A system made from a script holds no particle itself: they live in its technique children,
    // which start, stop and pause with it, so they count as its own.
    for (Node* child : getChildren())
    {
        if (auto* technique = dynamic_cast<PUParticleSystem3D*>(child))
            count += static_cast<size_t>(technique->getAliveParticleCount());
    }
    return static_cast<int>(count);
}

void PUParticleSystem3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (getAliveParticleCount() <= 0)
        return;
    if (_render)
        _render->render(renderer, transform, this);
    for (auto& entry : _emittedSystemParticlePool)
    {
        for (Particle3D* particle : entry.second.getActiveList())
            static_cast<PUParticleSystem3D*>(static_cast<PUParticle3D*>(particle)->entity)
                ->draw(renderer, transform, flags);
    }
}

void PUParticleSystem3D::forEachChildTechnique(
    const std::function<void(PUParticleSystem3D&)>& visit)
{
    // Over a copy: a technique's render may add or remove nodes of its own beside it as it starts
    // or stops (a ribbon trail's node), which would move the list under the walk.
    const Vector<Node*> children = getChildren();
    for (Node* child : children)
    {
        if (auto* technique = dynamic_cast<PUParticleSystem3D*>(child))
            visit(*technique);
    }
}

void PUParticleSystem3D::startParticleSystem()
{
    stopParticleSystem();
    forceStopParticleSystem();
    if (_render)
        _render->notifyStart();
    for (PUObserver* observer : _observers)
        observer->notifyStart();
    for (PUEmitter* emitter : _emitters)
        emitter->notifyStart();
    for (Particle3DAffector* affector : _affectors)
        static_cast<PUAffector*>(affector)->notifyStart();
    scheduleUpdate();
    _state = State::RUNNING;
    _latestPosition = getDerivedPosition();
    forEachChildTechnique([this](PUParticleSystem3D& technique) {
        technique._parentParticleSystem = this;
        technique.startParticleSystem();
    });
}

void PUParticleSystem3D::stopParticleSystem()
{
    _state = State::STOP;
    forEachChildTechnique([](PUParticleSystem3D& technique) { technique.stopParticleSystem(); });
}

void PUParticleSystem3D::pauseParticleSystem()
{
    if (_state == State::RUNNING)
    {
        for (PUEmitter* emitter : _emitters)
            emitter->notifyPause();
        for (Particle3DAffector* affector : _affectors)
            static_cast<PUAffector*>(affector)->notifyPause();
        _state = State::PAUSE;
    }
    forEachChildTechnique([](PUParticleSystem3D& technique) { technique.pauseParticleSystem(); });
}

void PUParticleSystem3D::resumeParticleSystem()
{
    if (_state == State::PAUSE)
    {
        for (PUEmitter* emitter : _emitters)
            emitter->notifyResume();
        for (Particle3DAffector* affector : _affectors)
            static_cast<PUAffector*>(affector)->notifyResume();
        _state = State::RUNNING;
    }
    forEachChildTechnique([](PUParticleSystem3D& technique) { technique.resumeParticleSystem(); });
}

void PUParticleSystem3D::forceStopParticleSystem()
{
    if (_emitters.empty())
        return;
    if (_render)
        _render->notifyStop();
    for (PUObserver* observer : _observers)
        observer->notifyStop();
    for (PUEmitter* emitter : _emitters)
        emitter->notifyStop();
    for (Particle3DAffector* affector : _affectors)
        static_cast<PUAffector*>(affector)->notifyStop();
    unscheduleUpdate();
    unPrepared();
}

void PUParticleSystem3D::forceEmission(PUEmitter* emitter, unsigned count)
{
    if (!emitter || !_isEnabled)
        return;
    executeEmitParticles(emitter, count, 0.0f);
}

void PUParticleSystem3D::clearAllParticles()
{
    _particlePool.returnAll();
    for (auto& entry : _emittedEmitterParticlePool)
        entry.second.returnAll();
    for (auto& entry : _emittedSystemParticlePool)
        entry.second.returnAll();
}

void PUParticleSystem3D::addEmitter(PUEmitter* emitter)
{
    if (appendRetainedOnce(_emitters, emitter))
        emitter->setParticleSystem(this);
}

void PUParticleSystem3D::removeAllEmitter()
{
    releaseAll(_emitters);
}

PUEmitter* PUParticleSystem3D::getEmitter(const std::string& name) const
{
    return findByName(_emitters, name);
}

PUAffector* PUParticleSystem3D::getAffector(const std::string& name) const
{
    for (Particle3DAffector* affector : _affectors)
    {
        auto* puAffector = static_cast<PUAffector*>(affector);
        if (puAffector->getName() == name)
            return puAffector;
    }
    return nullptr;
}

void PUParticleSystem3D::addObserver(PUObserver* observer)
{
    if (appendRetainedOnce(_observers, observer))
        observer->setParticleSystem(this);
}

void PUParticleSystem3D::removerAllObserver()
{
    releaseAll(_observers);
}

PUObserver* PUParticleSystem3D::getObserver(const std::string& name) const
{
    return findByName(_observers, name);
}

void PUParticleSystem3D::addBehaviourTemplate(PUBehaviour* behaviour)
{
    if (appendRetainedOnce(_behaviourTemplates, behaviour))
        behaviour->setParticleSystem(this);
}

void PUParticleSystem3D::removeAllBehaviourTemplate()
{
    releaseAll(_behaviourTemplates);
}

void PUParticleSystem3D::addListener(PUListener* listener)
{
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void PUParticleSystem3D::removeListener(PUListener* listener)
{
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void PUParticleSystem3D::removeAllListener()
{
    _listeners.clear();
}

void PUParticleSystem3D::setMaxVelocity(float maxVelocity)
{
    _maxVelocity = maxVelocity;
    _maxVelocitySet = true;
}

const Vec3& PUParticleSystem3D::getDerivedPosition()
{
    if (_isMarkedForEmission)
        _derivedPosition = getPosition3D();
    else
        getNodeToWorldTransform().decompose(nullptr, nullptr, &_derivedPosition);
    return _derivedPosition;
}

const Quaternion& PUParticleSystem3D::getDerivedOrientation()
{
    if (_isMarkedForEmission)
        _derivedOrientation = getRotationQuat();
    else
        getNodeToWorldTransform().getRotation(&_derivedOrientation);
    return _derivedOrientation;
}

const Vec3& PUParticleSystem3D::getDerivedScale()
{
    if (_isMarkedForEmission)
        _derivedScale = Vec3(getScaleX(), getScaleY(), getScaleZ());
    else
        getNodeToWorldTransform().decompose(&_derivedScale, nullptr, nullptr);
    return _derivedScale;
}

void PUParticleSystem3D::calulateRotationOffset()
{
    _rotationCentre = _isMarkedForEmission && _parentParticleSystem
                          ? _parentParticleSystem->getDerivedPosition()
                          : getDerivedPosition();
    _rotationOffset = getDerivedOrientation() * _latestOrientation.getInversed();
}

void PUParticleSystem3D::rotationOffset(Vec3& position)
{
    position = _rotationCentre + rotated(_rotationOffset, position - _rotationCentre);
}

PUParticleSystem3D* PUParticleSystem3D::clone()
{
    PUParticleSystem3D* system = create();
    copyAttributesTo(system);
    return system;
}

void PUParticleSystem3D::copyAttributesTo(PUParticleSystem3D* system)
{
    if (!system || system == this)
        return;
    // A system already used starts afresh: its pools and what they carry go, to be built again.
    system->stopParticleSystem();
    system->unPrepared();
    system->removeAllEmitter();
    system->removeAllAffector();
    system->removerAllObserver();
    system->removeAllBehaviourTemplate();
    system->removeAllListener();
    system->deletePools();

    system->setName(getName());
    system->_state = _state;
    if (PURender* render = puRender())
        system->setRender(render->clone());
    system->_particleQuota = _particleQuota;
    system->_blend = _blend;
    system->_keepLocal = _keepLocal;
    system->_isEnabled = _isEnabled;
    for (Particle3DAffector* affector : _affectors)
    {
        auto* source = static_cast<PUAffector*>(affector);
        if (PUAffector* copy =
                PUAffectorManager::Instance()->createAffector(source->getAffectorType()))
        {
            source->copyAttributesTo(copy);
            system->addAffector(copy);
        }
    }
    for (PUEmitter* emitter : _emitters)
    {
        if (PUEmitter* copy =
                PUEmitterManager::Instance()->createEmitter(emitter->getEmitterType()))
        {
            emitter->copyAttributesTo(copy);
            system->addEmitter(copy);
        }
    }
    for (PUObserver* observer : _observers)
    {
        if (PUObserver* copy =
                PUObserverManager::Instance()->createObserver(observer->getObserverType()))
        {
            observer->copyAttributesTo(copy);
            system->addObserver(copy);
        }
    }
    for (PUBehaviour* behaviour : _behaviourTemplates)
        system->addBehaviourTemplate(behaviour->clone());
    system->_emittedEmitterQuota = _emittedEmitterQuota;
    system->_emittedSystemQuota = _emittedSystemQuota;
    system->_particleSystemScaleVelocity = _particleSystemScaleVelocity;
    system->_defaultWidth = _defaultWidth;
    system->_defaultHeight = _defaultHeight;
    system->_defaultDepth = _defaultDepth;
    system->_maxVelocity = _maxVelocity;
    system->_maxVelocitySet = _maxVelocitySet;
    system->_materialName = _materialName;
    system->_isMarkedForEmission = _isMarkedForEmission;
    system->_parentParticleSystem = _parentParticleSystem;
    system->_prepared = false;
}

} // namespace kite
