#pragma once

#include "kite/particle3d/Particle3DPool.h"
#include "kite/render/BlendProtocol.h"
#include "kite/render/GroupCommand.h"
#include "kite/scene/Node.h"

#include <memory>
#include <vector>

namespace kite {

class GroupCommandManager;
class Particle3DAffector;
class Particle3DEmitter;
class Particle3DRender;

// A node that runs a pool of 3D particles through one emitter and a list of affectors and draws them
// with one render. It never makes a particle itself: subclasses build and fill the pool.
class ParticleSystem3D : public Node, public BlendProtocol
{
public:
    enum class State
    {
        STOP = 0,
        RUNNING = 1,
        PAUSE = 2,
    };

    ParticleSystem3D() = default;
    ~ParticleSystem3D() override;

    void update(float delta) override;
    // Under a flat parent the system draws at its place in the flat scene's order, as a sprite
    // there would: its commands go into a group of their own at that place, where they keep the 3D
    // order among themselves. Under a 3D parent they join the scene's 3D commands.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    void setBlendFunc(const BlendFunc& blendFunc) override { _blend = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blend; }

    virtual void startParticleSystem();
    virtual void stopParticleSystem();
    virtual void pauseParticleSystem();
    virtual void resumeParticleSystem();
    virtual int getAliveParticleCount() const { return 0; }

    State getState() const { return _state; }

    // The system holds one reference to each; the same object again changes nothing.
    void setEmitter(Particle3DEmitter* emitter);
    void setRender(Particle3DRender* render);
    void addAffector(Particle3DAffector* affector);
    void removeAffector(int index);
    void removeAllAffector();

    Particle3DEmitter* getEmitter() const { return _emitter; }
    Particle3DRender* getRender() const { return _render; }
    const std::vector<Particle3DAffector*>& getAffectors() const { return _affectors; }
    Particle3DAffector* getAffector(int index) const;
    Particle3DPool& getParticlePool() { return _particlePool; }

    void setParticleQuota(unsigned int quota) { _particleQuota = quota; }
    unsigned int getParticleQuota() const { return _particleQuota; }
    void setKeepLocal(bool keepLocal) { _keepLocal = keepLocal; }
    bool isKeepLocal() const { return _keepLocal; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

protected:
    State _state = State::STOP;
    Particle3DEmitter* _emitter = nullptr;
    std::vector<Particle3DAffector*> _affectors;
    Particle3DRender* _render = nullptr;
    Particle3DPool _particlePool;
    unsigned int _particleQuota = 0;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool _keepLocal = false;
    bool _isEnabled = true;

private:
    // The group of a flat visit, made for the renderer that visits: a group's queue belongs to
    // one renderer, known here by its group manager, which the group holds (so no other manager
    // can take its address while the group lives).
    std::unique_ptr<GroupCommand> _flatGroup;
    const GroupCommandManager* _flatGroupManager = nullptr;
};

} // namespace kite
