#pragma once

#include "kite/particle3d/ParticleSystem3D.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kite {

class PUAffector;
class PUBehaviour;
class PUEmitter;
class PUListener;
class PUObserver;
class PUParticle3D;
class PURender;

// A 3D particle effect built from a particle script. The script's system is the top node; each of its
// techniques is a child node of this class holding emitters, affectors, observers, behaviour
// templates, a render and a material. Emitters may emit visual particles, clones of a sibling
// emitter or clones of a sibling technique; the clones ride on particles and run from inside the
// emitting technique's step. All particles are made at the first preparation and reused.
class PUParticleSystem3D : public ParticleSystem3D
{
public:
    static PUParticleSystem3D* create();
    // Loads the materials folder beside the script's folder (once per process), then builds the
    // effect; null when the script does not compile or holds nothing.
    static PUParticleSystem3D* create(const std::string& filePath);
    // Loads that one material file, then builds the effect.
    static PUParticleSystem3D* create(const std::string& filePath, const std::string& materialPath);

    PUParticleSystem3D();
    ~PUParticleSystem3D() override;

    bool initWithFilePath(const std::string& fullPath);

    void update(float delta) override;
    void forceUpdate(float delta);
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    void startParticleSystem() override;
    void stopParticleSystem() override;
    void pauseParticleSystem() override;
    void resumeParticleSystem() override;
    // Stops the components and the update and unprepares; only a system with emitters does so.
    void forceStopParticleSystem();
    // Its own live particles, those its emitted systems carry, and those of its technique children.
    int getAliveParticleCount() const override;

    // A new system with these settings and copies of these components, without children.
    virtual PUParticleSystem3D* clone();
    // Replaces the target's components and settings with copies of these; the target is stopped
    // first and builds its pools again. A null target changes nothing.
    virtual void copyAttributesTo(PUParticleSystem3D* system);

    void addEmitter(PUEmitter* emitter);
    void removeAllEmitter();
    PUEmitter* getEmitter(const std::string& name) const;
    const std::vector<PUEmitter*>& getEmitters() const { return _emitters; }
    using ParticleSystem3D::getAffector;
    PUAffector* getAffector(const std::string& name) const;
    void addObserver(PUObserver* observer);
    void removerAllObserver();
    PUObserver* getObserver(const std::string& name) const;
    const std::vector<PUObserver*>& getObservers() const { return _observers; }
    void addBehaviourTemplate(PUBehaviour* behaviour);
    void removeAllBehaviourTemplate();
    const std::vector<PUBehaviour*>& getBehaviourTemplates() const { return _behaviourTemplates; }
    // Listeners are not owned.
    void addListener(PUListener* listener);
    void removeListener(PUListener* listener);
    void removeAllListener();

    // Emits `count` particles from the emitter at once; nothing while disabled or stopped.
    void forceEmission(PUEmitter* emitter, unsigned count);
    // Every live particle back to its pool, telling nobody.
    void clearAllParticles();

    void prepared();
    void unPrepared();
    void preUpdate(float elapsedTime);
    void postUpdate(float elapsedTime);
    void executeEmitParticles(PUEmitter* emitter, unsigned requested, float elapsedTime);

    const Vec3& getDerivedPosition();
    const Quaternion& getDerivedOrientation();
    const Vec3& getDerivedScale();
    void calulateRotationOffset();
    // Turns a position by this system's rotation since the previous step, about its centre.
    void rotationOffset(Vec3& position);

    float getDefaultWidth() const { return _defaultWidth; }
    void setDefaultWidth(float width) { _defaultWidth = width; }
    float getDefaultHeight() const { return _defaultHeight; }
    void setDefaultHeight(float height) { _defaultHeight = height; }
    float getDefaultDepth() const { return _defaultDepth; }
    void setDefaultDepth(float depth) { _defaultDepth = depth; }
    float getMaxVelocity() const { return _maxVelocity; }
    // Also switches the limit on.
    void setMaxVelocity(float maxVelocity);
    bool isMaxVelocitySet() const { return _maxVelocitySet; }
    unsigned int getEmittedEmitterQuota() const { return _emittedEmitterQuota; }
    void setEmittedEmitterQuota(unsigned int quota) { _emittedEmitterQuota = quota; }
    unsigned int getEmittedSystemQuota() const { return _emittedSystemQuota; }
    void setEmittedSystemQuota(unsigned int quota) { _emittedSystemQuota = quota; }
    float getParticleSystemScaleVelocity() const { return _particleSystemScaleVelocity; }
    void setParticleSystemScaleVelocity(float scaleVelocity)
    {
        _particleSystemScaleVelocity = scaleVelocity;
    }
    const std::string& getMaterialName() const { return _materialName; }
    void setMaterialName(const std::string& name) { _materialName = name; }
    bool isMarkedForEmission() const { return _isMarkedForEmission; }
    void setMarkedForEmission(bool marked) { _isMarkedForEmission = marked; }
    PUParticleSystem3D* getParentParticleSystem() const { return _parentParticleSystem; }
    float getTimeElapsedSinceStart() const { return _timeElapsedSinceStart; }
    bool isPrepared() const { return _prepared; }
    const std::map<std::string, Particle3DPool>& getEmittedEmitterParticlePool() const
    {
        return _emittedEmitterParticlePool;
    }
    const std::map<std::string, Particle3DPool>& getEmittedSystemParticlePool() const
    {
        return _emittedSystemParticlePool;
    }
    // Visits every pool: the system's own particles, then those carrying emitters and systems.
    template <class Visit>
    void forEachPool(Visit visit)
    {
        visit(getParticlePool());
        for (auto* pools : {&_emittedEmitterParticlePool, &_emittedSystemParticlePool})
        {
            for (const auto& entry : *pools)
                visit(entry.second);
        }
    }

private:
    // What one processing pass reads of the system once, not per particle.
    struct StepFrame
    {
        PURender* render;
        Vec3 scale;
        bool firstActive;
        bool first;
    };

    void notifyRescaled(const Vec3& scale);
    // The system at the top of this one's techniques: the effect whose budget its pools take.
    PUParticleSystem3D* effect();
    void buildPools();
    void deletePools();
    void emitParticles(float elapsedTime);
    void emitParticlesFromPool(Particle3DPool& pool, PUEmitter* emitter, unsigned count,
                               float elapsedTime);
    void processParticles(float elapsedTime);
    void processParticle(Particle3DPool& pool, StepFrame& frame, float elapsedTime);
    void processLiveParticle(PUParticle3D* particle, StepFrame& frame, float elapsedTime);
    void expireParticle(PUParticle3D* particle, float elapsedTime);
    void applyMotion(PUParticle3D* particle, const StepFrame& frame, float elapsedTime);
    PURender* puRender() const;
    void forEachChildTechnique(const std::function<void(PUParticleSystem3D&)>& visit);

    std::vector<PUEmitter*> _emitters;
    std::vector<PUObserver*> _observers;
    std::map<std::string, Particle3DPool> _emittedEmitterParticlePool;
    std::map<std::string, Particle3DPool> _emittedSystemParticlePool;
    unsigned int _emittedEmitterQuota = 50;
    unsigned int _emittedSystemQuota = 10;
    std::vector<PUBehaviour*> _behaviourTemplates;
    std::vector<PUListener*> _listeners;
    bool _prepared = false;
    bool _poolsBuilt = false;
    float _particleSystemScaleVelocity = 1.0f;
    float _timeElapsedSinceStart = 0.0f;
    Quaternion _rotationOffset;
    Vec3 _rotationCentre;
    float _defaultWidth = 50.0f;
    float _defaultHeight = 50.0f;
    float _defaultDepth = 50.0f;
    float _maxVelocity = 9999.0f;
    bool _maxVelocitySet = false;
    std::string _materialName;
    bool _isMarkedForEmission = false;
    Vec3 _latestPositionDiff;
    Vec3 _latestPosition;
    Quaternion _latestOrientation;
    PUParticleSystem3D* _parentParticleSystem = nullptr;
    // Whether the effect's budget has been told to bite: once per effect.
    bool _budgetReported = false;
    // Caches of the placement getters, returned by reference.
    Vec3 _derivedPosition;
    Quaternion _derivedOrientation;
    Vec3 _derivedScale;
};

} // namespace kite
