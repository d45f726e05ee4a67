#pragma once

#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsMaterial.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vector.h"

#include <vector>

struct cpBody;

namespace kite {

class Node;
class PhysicsJoint;
class PhysicsShape;
class PhysicsWorld;

// The rigid body a node carries. It owns one library body, holds the shapes that give it geometry
// and mass, and translates between the node's conventions (points, degrees clockwise, offsets) and
// the library's (radians counter-clockwise, doubles). The node retains the body, the world retains
// it while it is a member, and the body retains its shapes.
class PhysicsBody : public Ref
{
public:
    // What a body needs of its node, installed by the scene graph so this folder never includes it.
    struct NodeOperations
    {
        Vec2 (*worldPosition)(Node* node) = nullptr;
        void (*setWorldPosition)(Node* node, const Vec2& position) = nullptr;
        float (*worldRotation)(Node* node) = nullptr;
    };
    static void installNodeOperations(const NodeOperations& operations);

    static PhysicsBody* create();
    static PhysicsBody* create(float mass);
    static PhysicsBody* create(float mass, float moment);
    static PhysicsBody*
    createCircle(float radius, const PhysicsMaterial& material = PHYSICS_BODY_DEFAULT_MATERIAL,
                 const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size,
                                  const PhysicsMaterial& material = PHYSICS_BODY_DEFAULT_MATERIAL,
                                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody*
    createPolygon(const Vec2* points, int count,
                  const PhysicsMaterial& material = PHYSICS_BODY_DEFAULT_MATERIAL,
                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody*
    createEdgeSegment(const Vec2& a, const Vec2& b,
                      const PhysicsMaterial& material = PHYSICS_BODY_DEFAULT_MATERIAL,
                      float border = 1.0f);
    static PhysicsBody*
    createEdgeBox(const Size& size, const PhysicsMaterial& material = PHYSICS_BODY_DEFAULT_MATERIAL,
                  float border = 1.0f, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody*
    createEdgePolygon(const Vec2* points, int count,
                      const PhysicsMaterial& material = PHYSICS_BODY_DEFAULT_MATERIAL,
                      float border = 1.0f);
    static PhysicsBody*
    createEdgeChain(const Vec2* points, int count,
                    const PhysicsMaterial& material = PHYSICS_BODY_DEFAULT_MATERIAL,
                    float border = 1.0f);

    ~PhysicsBody() override;

    Node* getNode() const { return _node; }
    void setNode(Node* node) { _node = node; }
    PhysicsWorld* getWorld() const { return _world; }
    // For the world only.
    void setWorld(PhysicsWorld* world) { _world = world; }
    cpBody* getCPBody() const { return _cpBody; }
    void removeFromWorld();

    // ---- joints ----
    // The joints tied to the body, in the order they were made. The body deletes those still
    // listed when it goes.
    const std::vector<PhysicsJoint*>& getJoints() const { return _joints; }
    // Places the body, and its node when it has one, at a point of the scene.
    void moveWithNodeTo(const Vec2& position);

    // ---- shapes ----
    // Returns the shape, or null for null. The shape leaves the body it was in.
    virtual PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    void removeShape(PhysicsShape* shape, bool reduceMassAndMoment = true);
    void removeShape(int tag, bool reduceMassAndMoment = true);
    void removeAllShapes(bool reduceMassAndMoment = true);
    const Vector<PhysicsShape*>& getShapes() const { return _shapes; }
    PhysicsShape* getFirstShape() const { return _shapes.empty() ? nullptr : _shapes.front(); }
    PhysicsShape* getShape(int tag) const;

    // ---- mass ----
    void addMass(float mass);
    void addMoment(float moment);
    void setMass(float mass);
    void setMoment(float moment);
    float getMass() const { return _mass; }
    float getMoment() const { return _moment; }

    // ---- motion ----
    virtual void applyForce(const Vec2& force, const Vec2& offset = Vec2::ZERO);
    virtual void resetForces();
    virtual void applyImpulse(const Vec2& impulse, const Vec2& offset = Vec2::ZERO);
    virtual void applyTorque(float torque);
    virtual void setVelocity(const Vec2& velocity);
    virtual Vec2 getVelocity();
    virtual void setAngularVelocity(float velocity);
    virtual float getAngularVelocity();
    virtual Vec2 getVelocityAtLocalPoint(const Vec2& point);
    virtual Vec2 getVelocityAtWorldPoint(const Vec2& point);
    virtual void setVelocityLimit(float limit);
    virtual float getVelocityLimit() { return _velocityRule.velocityLimit; }
    virtual void setAngularVelocityLimit(float limit);
    virtual float getAngularVelocityLimit() { return _velocityRule.angularVelocityLimit; }
    void setLinearDamping(float damping);
    float getLinearDamping() const { return _linearDamping; }
    void setAngularDamping(float damping);
    float getAngularDamping() const { return _angularDamping; }

    bool isDynamic() const { return _dynamic; }
    void setDynamic(bool dynamic);
    bool isRotationEnabled() const { return _rotationEnabled; }
    void setRotationEnable(bool enable);
    bool isGravityEnabled() const { return _velocityRule.gravity; }
    void setGravityEnable(bool enable);
    bool isEnabled() const { return _enabled; }
    void setEnable(bool enable);
    // Rest acts only on an enabled dynamic body in a world's space; elsewhere it logs and does nothing.
    void setResting(bool rest);
    bool isResting() const;

    // ---- placement, in the node's conventions ----
    const Vec2& getPosition();
    float getRotation();
    // False until a rotation is given: until then the body turns as its node does.
    bool isRotationSet() const { return !_rotationNotSet; }
    virtual void setPosition(const Vec2& position);
    virtual void setRotation(float rotation);
    virtual void setScale(float scaleX, float scaleY);
    const Vec2& getPositionOffset() const { return _positionOffset; }
    void setPositionOffset(const Vec2& offset);
    float getRotationOffset() const { return _rotationOffset; }
    void setRotationOffset(float offset);
    Vec2 world2Local(const Vec2& point);
    Vec2 local2World(const Vec2& point);

    // The position the owner node last exchanged with the body.
    const Vec2& getRecordedPosition() const { return _recordedPosition; }
    void setRecordedPosition(const Vec2& position) { _recordedPosition = position; }

    // ---- filtering: written into every shape the body has now ----
    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const;
    void setContactTestBitmask(int bitmask);
    int getContactTestBitmask() const;
    void setCollisionBitmask(int bitmask);
    int getCollisionBitmask() const;
    void setGroup(int group);
    int getGroup() const;

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Run by the world after every step: a body that ran away stops, then the body's own damping.
    void update(float delta);

protected:
    PhysicsBody() = default;
    // A joint lists itself with both its bodies as it is made, and leaves as it is deleted.
    friend class PhysicsJoint;
    void linkJoint(PhysicsJoint* joint);
    void unlinkJoint(PhysicsJoint* joint);
    bool init(float mass, float moment);
    // Builds a body around one shape; edge shapes make it static.
    static PhysicsBody* createWith(PhysicsShape* shape, bool edge);

    // Hands the library the mass, moment and kind the body's switches and amounts call for.
    void applyMassToLibrary();
    void applyMomentToLibrary();
    // Whether the library body is in its world's space now.
    bool isInSpace() const;
    // Runs now, or when the world's space is unlocked again.
    void whenUnlocked(std::function<void()> change);
    // A static body moved in a space must be told to the space's index.
    void reindexIfStatic();

    Node* _node = nullptr;
    Vector<PhysicsShape*> _shapes;
    std::vector<PhysicsJoint*> _joints;
    PhysicsWorld* _world = nullptr;
    cpBody* _cpBody = nullptr;
    ChipmunkAdapter::VelocityRule _velocityRule;
    bool _dynamic = true;
    bool _enabled = true;
    bool _rotationEnabled = true;
    bool _massDefault = true;
    bool _momentDefault = true;
    float _mass = 1.0f;
    float _area = 0.0f;
    float _density = 0.0f;
    float _moment = 200.0f;
    bool _dampingOn = false;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.0f;
    int _tag = 0;
    bool _positionNotSet = true;
    bool _rotationNotSet = true;
    Vec2 _recordedPosition;
    Vec2 _latestPosition;
    Vec2 _positionOffset;
    float _rotationOffset = 0.0f;
    float _recordedRotation = 0.0f;
    double _recordedAngle = 0.0;
};

} // namespace kite
