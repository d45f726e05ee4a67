#pragma once

#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUListener.h"

#include <string>

namespace kite {

// Emits one particle for every particle a master emitter of a sibling technique emits, at that
// particle's position and direction; the new particle's slave behaviours then follow it.
class PUSlaveEmitter : public PUEmitter, public PUListener
{
public:
    static PUSlaveEmitter* create() { return createAutoreleased<PUSlaveEmitter>(); }
    ~PUSlaveEmitter() override;

    PUEmitter* clone() override { return cloneAs<PUSlaveEmitter>(); }
    void copyAttributesTo(PUEmitter* emitter) override;
    void notifyStart() override;
    void prepare() override;
    void unPrepare() override;
    void initParticlePosition(PUParticle3D* particle) override;
    void initParticleDirection(PUParticle3D* particle) override;
    // A slave is disabled between its emissions, yet must leave its master when unprepared.
    bool unPreparesWhenDisabled() const override { return true; }

    void particleEmitted(PUParticleSystem3D* particleSystem, PUParticle3D* particle) override;
    void particleExpired(PUParticleSystem3D* particleSystem, PUParticle3D* particle) override {}

    // Told by a master system that goes away while this slave still listens to it.
    void forgetMaster(PUParticleSystem3D* master);

    const std::string& getMasterTechniqueName() const { return _masterTechniqueName; }
    void setMasterTechniqueName(const std::string& name) { _masterTechniqueName = name; }
    const std::string& getMasterEmitterName() const { return _masterEmitterName; }
    void setMasterEmitterName(const std::string& name);

private:
    PUParticleSystem3D* findMasterSystem() const;
    void leaveMaster();

    PUParticle3D* _masterParticle = nullptr;
    std::string _masterTechniqueName;
    std::string _masterEmitterName;
    Vec3 _masterPosition;
    Vec3 _masterDirection;
    bool _masterEmitterNameSet = false;
    // The system this slave listens to; not owned.
    PUParticleSystem3D* _masterSystem = nullptr;
};

} // namespace kite
