#pragma once

#include "kite/particles/ParticleRecord.h"
#include "kite/render/TextureProtocol.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vec2.h"
#include "kite/scene/Node.h"

#include <string>
#include <vector>

namespace kite {

class ParticleBatchNode;

// A node that emits and simulates many small 2D particles. It holds an effect's configuration (how
// many particles, how often and how long, how they move, how colour, size and spin change) and every
// live particle, packed at the front of its slots. It draws nothing itself: ParticleSystemQuad turns
// the particles into quads. Main thread only.
class ParticleSystem : public Node, public TextureProtocol
{
public:
    // How a particle moves: with a velocity that accelerations change, or about the emitter at
    // a radius and angle that change at constant rates.
    enum class EmitterMode
    {
        GRAVITY = 0,
        RADIUS = 1,
    };

    // Where live particles stay when the emitter moves.
    enum class PositionType
    {
        // In the world: born particles do not follow the emitter.
        FREE = 0,
        // Relative to the emitter's parent: they follow moves of the parent, not of the emitter.
        RELATIVE = 1,
        // Attached to the emitter.
        GROUPED = 2,
    };

    // Duration of an effect that emits forever.
    static constexpr float DURATION_INFINITY = -1.0f;
    // An end size or end radius equal to the start.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    // Particle counts are bounded by what one batch atlas, and 16-bit quad indices, can address.
    static constexpr int MAX_PARTICLES = 16384;

    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);

    ~ParticleSystem() override;

    // 150 particles.
    bool init() override;
    // False, with a log line, for a count outside 0 .. MAX_PARTICLES or when memory runs out.
    virtual bool initWithTotalParticles(int numberOfParticles);
    // False, with a log line naming the file, when the plist cannot be read or parsed or lacks
    // "maxParticles"; otherwise as initWithDictionary.
    bool initWithFile(const std::string& plistFile);
    // dirname ends in "/": relative texture names are looked for there.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname);
    bool initWithDictionary(const ValueMap& dictionary);

    // ---- life (emission and update) ----
    // False when the system is full; otherwise a particle is born in the next free slot.
    bool addParticle();
    bool isFull() const { return _particleCount == _totalParticles; }
    void stopSystem();
    // Emits again from elapsed 0; every live particle dies at the next update.
    void resetSystem();
    void update(float dt) override;
    virtual void updateWithNoTime();
    // After the particles of an update wrote their quads.
    virtual void postStep() {}
    virtual void updateParticleQuad(ParticleRecord* particle, const Vec2& newPosition) {}
    void onEnter() override;
    void onExit() override;

    // ---- gravity mode ----
    virtual const Vec2& getGravity() const { return _gravity; }
    virtual void setGravity(const Vec2& gravity) { _gravity = gravity; }
    virtual float getSpeed() const { return _speed; }
    virtual void setSpeed(float speed) { _speed = speed; }
    virtual float getSpeedVar() const { return _speedVar; }
    virtual void setSpeedVar(float speedVar) { _speedVar = speedVar; }
    virtual float getTangentialAccel() const { return _tangentialAccel; }
    virtual void setTangentialAccel(float t) { _tangentialAccel = t; }
    virtual float getTangentialAccelVar() const { return _tangentialAccelVar; }
    virtual void setTangentialAccelVar(float t) { _tangentialAccelVar = t; }
    virtual float getRadialAccel() const { return _radialAccel; }
    virtual void setRadialAccel(float t) { _radialAccel = t; }
    virtual float getRadialAccelVar() const { return _radialAccelVar; }
    virtual void setRadialAccelVar(float t) { _radialAccelVar = t; }
    virtual bool getRotationIsDir() const { return _rotationIsDir; }
    virtual void setRotationIsDir(bool t) { _rotationIsDir = t; }

    // ---- radius mode ----
    virtual float getStartRadius() const { return _startRadius; }
    virtual void setStartRadius(float startRadius) { _startRadius = startRadius; }
    virtual float getStartRadiusVar() const { return _startRadiusVar; }
    virtual void setStartRadiusVar(float startRadiusVar) { _startRadiusVar = startRadiusVar; }
    virtual float getEndRadius() const { return _endRadius; }
    virtual void setEndRadius(float endRadius) { _endRadius = endRadius; }
    virtual float getEndRadiusVar() const { return _endRadiusVar; }
    virtual void setEndRadiusVar(float endRadiusVar) { _endRadiusVar = endRadiusVar; }
    virtual float getRotatePerSecond() const { return _rotatePerSecond; }
    virtual void setRotatePerSecond(float degrees) { _rotatePerSecond = degrees; }
    virtual float getRotatePerSecondVar() const { return _rotatePerSecondVar; }
    virtual void setRotatePerSecondVar(float degrees) { _rotatePerSecondVar = degrees; }

    // ---- configuration shared by both modes ----
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& pos) { _sourcePosition = pos; }
    const Vec2& getPosVar() const { return _posVar; }
    void setPosVar(const Vec2& pos) { _posVar = pos; }
    // The emission rate is not recomputed.
    float getLife() const { return _life; }
    void setLife(float life) { _life = life; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float lifeVar) { _lifeVar = lifeVar; }
    float getAngle() const { return _angle; }
    void setAngle(float angle) { _angle = angle; }
    float getAngleVar() const { return _angleVar; }
    void setAngleVar(float angleVar) { _angleVar = angleVar; }
    EmitterMode getEmitterMode() const { return _emitterMode; }
    void setEmitterMode(EmitterMode mode) { _emitterMode = mode; }
    float getStartSize() const { return _startSize; }
    void setStartSize(float startSize) { _startSize = startSize; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setStartSizeVar(float sizeVar) { _startSizeVar = sizeVar; }
    float getEndSize() const { return _endSize; }
    void setEndSize(float endSize) { _endSize = endSize; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setEndSizeVar(float sizeVar) { _endSizeVar = sizeVar; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpin(float spin) { _startSpin = spin; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setStartSpinVar(float pinVar) { _startSpinVar = pinVar; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpin(float endSpin) { _endSpin = endSpin; }
    float getEndSpinVar() const { return _endSpinVar; }
    void setEndSpinVar(float endSpinVar) { _endSpinVar = endSpinVar; }
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    virtual int getTotalParticles() const { return _totalParticles; }
    // Refused, with a log line, outside 0 .. MAX_PARTICLES, above the slots allocated, or, while
    // batched, for any count but the current one (the system owns exactly its atlas region).
    virtual void setTotalParticles(int totalParticles);
    int getParticleCount() const { return _particleCount; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    int getAtlasIndex() const { return _atlasIndex; }
    void setAtlasIndex(int index) { _atlasIndex = index; }
    virtual bool isAutoRemoveOnFinish() const { return _isAutoRemoveOnFinish; }
    virtual void setAutoRemoveOnFinish(bool var) { _isAutoRemoveOnFinish = var; }
    virtual bool isActive() const { return _isActive; }
    int getYCoordFlipped() const { return _yCoordFlipped; }
    void setYCoordFlipped(int flipped) { _yCoordFlipped = flipped; }
    const std::string& getPlistPath() const { return _plistFile; }
    float getElapsed() const { return _elapsed; }
    float getEmitCounter() const { return _emitCounter; }
    int getUpdateIndex() const { return _updateIndex; }
    int getAllocatedCount() const { return _allocatedCount; }
    // Slots 0 .. particleCount - 1 are the live particles.
    const ParticleRecord* getParticles() const { return _particles.data(); }

    // ---- batch node ----
    virtual ParticleBatchNode* getBatchNode() const { return _batchNode; }
    // Only the batch node that holds this system as a child may take it; null takes a system that
    // is still a batch node's child out of it as removeChild does. Refusals are logged.
    virtual void setBatchNode(ParticleBatchNode* batchNode);

    // ---- texture and blending ----
    Texture2D* getTexture() const override { return _texture; }
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    virtual bool isBlendAdditive() const;
    virtual void setBlendAdditive(bool value);
    void setOpacityModifyRGB(bool value) override { _opacityModifyRGB = value; }
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

protected:
    friend class ParticleBatchNode;

    ParticleSystem() = default;

    // Derives the blend function and opacityModifyRGB from the texture's premultiplied alpha.
    virtual void updateBlendFunc();
    // Moves the system between standalone and batched drawing; the batch node's own calls come
    // here without the checks of setBatchNode.
    virtual void switchBatchNode(ParticleBatchNode* batchNode);
    // Whether a new total is allowed; a refusal is logged.
    bool acceptsTotalParticles(int count) const;
    // Gives slots 0 .. totalParticles - 1 their slot number as atlas index.
    void numberAtlasSlots();
    // Whether quads may be written for this system now: always when standalone, and only inside
    // the region the batch node gave it when batched. Logs once per bad region.
    bool checkBatchRegion();
    // Sets the texture named by the dictionary, or decoded from its embedded image; false when the
    // embedded image cannot be decoded.
    bool loadTextureFromDictionary(const ValueMap& dictionary, const std::string& dirname);

    bool _isAutoRemoveOnFinish = false;
    std::string _plistFile;
    float _elapsed = 0.0f;

    Vec2 _gravity;
    float _speed = 0.0f;
    float _speedVar = 0.0f;
    float _tangentialAccel = 0.0f;
    float _tangentialAccelVar = 0.0f;
    float _radialAccel = 0.0f;
    float _radialAccelVar = 0.0f;
    bool _rotationIsDir = false;

    float _startRadius = 0.0f;
    float _startRadiusVar = 0.0f;
    float _endRadius = 0.0f;
    float _endRadiusVar = 0.0f;
    float _rotatePerSecond = 0.0f;
    float _rotatePerSecondVar = 0.0f;

    std::vector<ParticleRecord> _particles;
    std::string _configName;
    float _emitCounter = 0.0f;
    int _updateIndex = 0;
    ParticleBatchNode* _batchNode = nullptr;
    int _atlasIndex = 0;
    int _allocatedCount = 0;
    bool _isActive = true;
    int _particleCount = 0;
    float _duration = 0.0f;
    Vec2 _sourcePosition;
    Vec2 _posVar;
    float _life = 0.0f;
    float _lifeVar = 0.0f;
    float _angle = 0.0f;
    float _angleVar = 0.0f;
    EmitterMode _emitterMode = EmitterMode::GRAVITY;
    float _startSize = 0.0f;
    float _startSizeVar = 0.0f;
    float _endSize = 0.0f;
    float _endSizeVar = 0.0f;
    Color4F _startColor;
    Color4F _startColorVar;
    Color4F _endColor;
    Color4F _endColorVar;
    float _startSpin = 0.0f;
    float _startSpinVar = 0.0f;
    float _endSpin = 0.0f;
    float _endSpinVar = 0.0f;
    float _emissionRate = 0.0f;
    int _totalParticles = 0;
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _opacityModifyRGB = false;
    int _yCoordFlipped = 1;
    PositionType _positionType = PositionType::FREE;
    // The atlas index whose region was found wrong and logged, so a bad region logs once.
    int _refusedAtlasIndex = -1;

private:
    // One birth into the slot at particleCount.
    void initParticle(ParticleRecord* particle);
    // Advances the live particles by dt; false when the system removed itself and must not be
    // touched again.
    bool advanceParticles(float dt);
};

} // namespace kite
