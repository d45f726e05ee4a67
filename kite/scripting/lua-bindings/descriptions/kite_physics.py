# Script classes of the physics engine, in the module "kt": the body, its shapes, the world, the
# joints, contacts with their pre- and post-solve views, the contact listeners and the debug draw.
#
# One row per Lua method in registration order, as in kite_core.py. The world, the joints, the
# contact views and the debug draw are not reference counted: they reach scripts as plain handles
# that do not keep them alive, and the engine empties a handle when it deletes the object. Point
# lists, the world's queries and contact handlers take Lua tables of any length or Lua functions
# and are hand-written (lua_kite_physics_manual.cpp).

module(
    name="kite_physics",
    lua_module="kt",
    register_all="register_all_kite_physics",
    headers=[
        "kite/scripting/lua-bindings/generated/register_all_kite_physics.h",
        "kite/scene/Node.h",
    ],
    position_prefix=True,
    lua_types={"Node": "kt.Node"},
    order="""PhysicsBody PhysicsWorld PhysicsJoint PhysicsJointLimit PhysicsJointFixed
        EventListenerPhysicsContact EventListenerPhysicsContactWithGroup PhysicsShape
        PhysicsShapePolygon PhysicsShapeBox PhysicsJointMotor PhysicsJointRatchet
        PhysicsJointDistance PhysicsShapeCircle PhysicsShapeEdgePolygon PhysicsJointPin
        PhysicsContactPreSolve PhysicsDebugDraw PhysicsShapeEdgeChain PhysicsShapeEdgeSegment
        PhysicsJointGear PhysicsContact EventListenerPhysicsContactWithBodies
        PhysicsJointRotarySpring PhysicsContactPostSolve PhysicsJointGroove PhysicsShapeEdgeBox
        PhysicsJointRotaryLimit PhysicsJointSpring EventListenerPhysicsContactWithShapes""".split(),
)

# Bodies turn clockwise in degrees, as nodes do; their spin and the joints count in the physics
# library's radians, counter-clockwise.
SPIN_RATE = "counter-clockwise radians a second"
DAMPING = "per second: each step takes that share of the spin times the step's seconds"
BETWEEN_BODIES = "counter-clockwise radians, body B's angle less body A's"
RATCHET = "radians between clicks, of body B's angle less body A's"
MOTOR_RATE = "radians a second; a positive rate turns body B clockwise against body A"

BODY_MATERIAL = "const PhysicsMaterial& material = kite::PHYSICS_BODY_DEFAULT_MATERIAL"
SHAPE_MATERIAL = "const PhysicsMaterial& material = kite::PHYSICS_SHAPE_DEFAULT_MATERIAL"
OFFSET = "const Vec2& offset = kite::Vec2::ZERO"

cls("PhysicsBody", "kite/physics/PhysicsBody.h", base="kt.Ref",
    includes=["kite/physics/PhysicsShape.h", "kite/physics/PhysicsWorld.h"], methods=[
    method("isGravityEnabled", "bool()"),
    method("resetForces", "void()"),
    method("getVelocityLimit", "float()"),
    method("setGroup", "void(int group)"),
    method("getMass", "float()"),
    method("getCollisionBitmask", "int()"),
    method("getRotationOffset", "float()", units={"return": CLOCKWISE_DEGREES}),
    method("getRotation", "float()", units={"return": CLOCKWISE_DEGREES}),
    method("getMoment", "float()"),
    method("applyImpulse", [
        "void(const Vec2& impulse, const Vec2& offset)",
        "void(const Vec2& impulse)",
    ], count=1),
    method("setRotationOffset", "void(float rotation)", units={"rotation": CLOCKWISE_DEGREES}),
    method("applyForce", [
        "void(const Vec2& force, const Vec2& offset)",
        "void(const Vec2& force)",
    ], count=1),
    method("addShape", "PhysicsShape*(PhysicsShape* shape, bool addMassAndMoment = true)"),
    method("applyTorque", "void(float torque)", units={"torque": "counter-clockwise"}),
    method("getAngularVelocityLimit", "float()", units={"return": "radians a second, either way"}),
    method("setAngularVelocityLimit", "void(float limit)", units={"limit": "radians a second, either way"}),
    method("getVelocity", "Vec2()"),
    method("getLinearDamping", "float()"),
    method("removeAllShapes", "void(bool reduceMassAndMoment = true)"),
    method("setAngularDamping", "void(float damping)", units={"damping": DAMPING}),
    method("setVelocityLimit", "void(float limit)"),
    method("setResting", "void(bool rest)"),
    method("getPositionOffset", "Vec2()"),
    method("setCategoryBitmask", "void(int bitmask)"),
    method("getWorld", "PhysicsWorld*()"),
    method("getAngularVelocity", "float()", units={"return": SPIN_RATE}),
    method("getPosition", "Vec2()"),
    method("setEnable", "void(bool enable)"),
    method("setGravityEnable", "void(bool enable)"),
    method("getGroup", "int()"),
    method("setMoment", "void(float moment)"),
    method("getTag", "int()"),
    method("local2World", "Vec2(const Vec2& point)"),
    method("getCategoryBitmask", "int()"),
    method("setDynamic", "void(bool dynamic)"),
    method("getFirstShape", "PhysicsShape*()"),
    method("getShapes", "Vector<PhysicsShape*>()"),
    method("getContactTestBitmask", "int()"),
    method("setAngularVelocity", "void(float velocity)", units={"velocity": SPIN_RATE}),
    method("world2Local", "Vec2(const Vec2& point)"),
    method("isEnabled", "bool()"),
    # A number is a tag first: "3" and 3 both remove the shape tagged 3.
    method("removeShape", [
        "void(int tag)",
        "void(int tag, bool reduceMassAndMoment)",
        "void(PhysicsShape* shape)",
        "void(PhysicsShape* shape, bool reduceMassAndMoment)",
    ], count=1),
    method("setMass", "void(float mass)"),
    method("addMoment", "void(float moment)"),
    method("setVelocity", "void(const Vec2& velocity)"),
    method("setLinearDamping", "void(float damping)"),
    method("setCollisionBitmask", "void(int bitmask)"),
    method("setPositionOffset", "void(const Vec2& position)"),
    method("setRotationEnable", "void(bool enable)"),
    method("isRotationEnabled", "bool()"),
    # The library's body has no script form: the call gives back the body itself.
    method("getCPBody", "void()", discard_result=True),
    method("getAngularDamping", "float()", units={"return": DAMPING}),
    method("getVelocityAtLocalPoint", "Vec2(const Vec2& point)"),
    method("isResting", "bool()"),
    method("addMass", "void(float mass)"),
    method("getShape", "PhysicsShape*(int tag)"),
    method("setTag", "void(int tag)"),
    method("getVelocityAtWorldPoint", "Vec2(const Vec2& point)"),
    method("setContactTestBitmask", "void(int bitmask)"),
    method("removeFromWorld", "void()"),
    method("isDynamic", "bool()"),
    method("getNode", "Node*()"),
    static("createBox", "PhysicsBody*(const Size& size, %s, %s)" % (BODY_MATERIAL, OFFSET)),
    static("createEdgeSegment", "PhysicsBody*(const Vec2& pointA, const Vec2& pointB, %s, "
                                "float border = 1)" % BODY_MATERIAL),
    static("create", [
        "PhysicsBody*()",
        "PhysicsBody*(float mass)",
        "PhysicsBody*(float mass, float moment)",
    ], count=2),
    static("createEdgeBox", "PhysicsBody*(const Size& size, %s, float border = 1, %s)"
                            % (BODY_MATERIAL, OFFSET)),
    static("createCircle", "PhysicsBody*(float radius, %s, %s)" % (BODY_MATERIAL, OFFSET)),
])

# The world's ray cast, rectangle and point queries and its scene are hand-written.
cls("PhysicsWorld", "kite/physics/PhysicsWorld.h", base="", includes=["kite/physics/PhysicsJoint.h"], methods=[
    method("setGravity", "void(const Vec2& gravity)"),
    method("getAllBodies", "Vector<PhysicsBody*>()"),
    method("getDebugDrawMask", "int()"),
    method("setSubsteps", "void(int steps)"),
    method("setAutoStep", "void(bool autoStep)"),
    method("addJoint", "void(PhysicsJoint* joint)"),
    method("removeAllJoints", "void(bool destroy = true)"),
    method("isAutoStep", "bool()"),
    method("removeBody", [
        "void(int tag)",
        "void(nonnull PhysicsBody* body)",
    ], count=1),
    method("removeJoint", "void(PhysicsJoint* joint, bool destroy = true)"),
    method("getShapes", "Vector<PhysicsShape*>(const Vec2& point)"),
    method("step", "void(float delta)"),
    method("setDebugDrawMask", "void(int mask)"),
    method("getGravity", "Vec2()"),
    method("setUpdateRate", "void(int rate)"),
    method("getSubsteps", "int()"),
    method("getSpeed", "float()"),
    method("getUpdateRate", "int()"),
    method("removeAllBodies", "void()"),
    method("setSpeed", "void(float speed)"),
    method("getShape", "PhysicsShape*(const Vec2& point)"),
    method("getBody", "PhysicsBody*(int tag)"),
    method("setBodyLimit", "void(int limit)"),
    method("getBodyLimit", "int()"),
])

# recenterPoints and getPolyonCenter, which take point lists, are hand-written.
cls("PhysicsShape", "kite/physics/PhysicsShape.h", base="kt.Ref", methods=[
    method("getFriction", "float()"),
    method("setGroup", "void(int group)"),
    method("setDensity", "void(float density)"),
    method("getMass", "float()"),
    method("getMaterial", "PhysicsMaterial()"),
    method("getCollisionBitmask", "int()"),
    method("getArea", "float()"),
    method("setCategoryBitmask", "void(int bitmask)"),
    method("getGroup", "int()"),
    method("setMoment", "void(float moment)"),
    method("containsPoint", "bool(const Vec2& point)"),
    method("getCategoryBitmask", "int()"),
    method("getType", "PhysicsShape::Type()"),
    method("getContactTestBitmask", "int()"),
    method("getCenter", "Vec2()"),
    method("getDensity", "float()"),
    method("setMass", "void(float mass)"),
    method("getTag", "int()"),
    method("calculateDefaultMoment", "float()"),
    method("setCollisionBitmask", "void(int bitmask)"),
    method("getMoment", "float()"),
    method("getOffset", "Vec2()"),
    method("getRestitution", "float()"),
    method("setFriction", "void(float friction)"),
    method("setMaterial", "void(const PhysicsMaterial& material)"),
    method("setTag", "void(int tag)"),
    method("setContactTestBitmask", "void(int bitmask)"),
    method("setRestitution", "void(float restitution)"),
    method("getBody", "PhysicsBody*()"),
    static("setVertexLimit", "void(int limit)"),
    static("getVertexLimit", "int()"),
])

# getPoints, create, calculateArea and calculateMoment take or give point lists: hand-written.
cls("PhysicsShapePolygon", "kite/physics/PhysicsShapePolygon.h", base="PhysicsShape", methods=[
    method("getPointsCount", "int()"),
    # An index outside the vertices gives nil without asking the shape.
    method("getPoint", "std::optional<kite::Vec2>(int index)",
           call="kite::luabinding::vertexAt(*{self}, {0})"),
])

cls("PhysicsShapeBox", "kite/physics/PhysicsShapeBox.h", base="PhysicsShapePolygon", methods=[
    method("getSize", "Size()"),
    static("create", "PhysicsShapeBox*(const Size& size, %s, %s)" % (SHAPE_MATERIAL, OFFSET)),
])

cls("PhysicsShapeCircle", "kite/physics/PhysicsShapeCircle.h", base="PhysicsShape", methods=[
    method("getRadius", "float()"),
    static("create", "PhysicsShapeCircle*(float radius, %s, %s)" % (SHAPE_MATERIAL, OFFSET)),
    static("calculateArea", "float(float radius)"),
    static("calculateMoment", "float(float mass, float radius, %s)" % OFFSET),
])

cls("PhysicsShapeEdgePolygon", "kite/physics/PhysicsShapeEdgePolygon.h", base="PhysicsShape", methods=[
    method("getPointsCount", "int()"),
])

cls("PhysicsShapeEdgeChain", "kite/physics/PhysicsShapeEdgeChain.h", base="PhysicsShape", methods=[
    method("getPointsCount", "int()"),
])

cls("PhysicsShapeEdgeSegment", "kite/physics/PhysicsShapeEdgeSegment.h", base="PhysicsShape", methods=[
    method("getPointB", "Vec2()"),
    method("getPointA", "Vec2()"),
    static("create", "PhysicsShapeEdgeSegment*(const Vec2& pointA, const Vec2& pointB, %s, "
                     "float border = 1)" % SHAPE_MATERIAL),
])

cls("PhysicsShapeEdgeBox", "kite/physics/PhysicsShapeEdgeBox.h", base="PhysicsShapeEdgePolygon", methods=[
    static("create", "PhysicsShapeEdgeBox*(const Size& size, %s, float border = 0, %s)"
                     % (SHAPE_MATERIAL, OFFSET)),
])

BODIES = "nonnull PhysicsBody* bodyA, nonnull PhysicsBody* bodyB"

cls("PhysicsJoint", "kite/physics/PhysicsJoint.h", base="", methods=[
    method("getBodyA", "PhysicsBody*()"),
    method("getBodyB", "PhysicsBody*()"),
    method("getMaxForce", "float()"),
    method("setMaxForce", "void(float force)"),
    method("isEnabled", "bool()"),
    method("setEnable", "void(bool enable)"),
    method("setCollisionEnable", "void(bool enable)"),
    method("getWorld", "PhysicsWorld*()"),
    method("setTag", "void(int tag)"),
    method("removeFormWorld", "void()"),
    method("isCollisionEnabled", "bool()"),
    method("getTag", "int()"),
])

cls("PhysicsJointLimit", "kite/physics/PhysicsJointLimit.h", base="PhysicsJoint", methods=[
    method("setAnchr2", "void(const Vec2& anchr)"),
    method("setAnchr1", "void(const Vec2& anchr)"),
    method("setMax", "void(float max)"),
    method("getAnchr2", "Vec2()"),
    method("getAnchr1", "Vec2()"),
    method("createConstraints", "bool()"),
    method("getMin", "float()"),
    method("getMax", "float()"),
    method("setMin", "void(float min)"),
    static("construct", [
        "PhysicsJointLimit*(%s, const Vec2& anchr1, const Vec2& anchr2)" % BODIES,
        "PhysicsJointLimit*(%s, const Vec2& anchr1, const Vec2& anchr2, float min, float max)" % BODIES,
    ], count=4),
])

cls("PhysicsJointFixed", "kite/physics/PhysicsJointFixed.h", base="PhysicsJoint", methods=[
    method("createConstraints", "bool()"),
    static("construct", "PhysicsJointFixed*(%s, const Vec2& anchr)" % BODIES),
])

cls("EventListenerPhysicsContact", "kite/physics/EventListenerPhysicsContact.h",
    base="kt.EventListenerCustom", methods=[
    static("create", "EventListenerPhysicsContact*()"),
])

cls("EventListenerPhysicsContactWithGroup", "kite/physics/EventListenerPhysicsContactWithGroup.h",
    base="EventListenerPhysicsContact", methods=[
    method("hitTest", "bool(nonnull PhysicsShape* shapeA, nonnull PhysicsShape* shapeB)"),
    static("create", "EventListenerPhysicsContactWithGroup*(int group)"),
])

cls("PhysicsJointMotor", "kite/physics/PhysicsJointMotor.h", base="PhysicsJoint", methods=[
    method("setRate", "void(float rate)", units={"rate": MOTOR_RATE}),
    method("getRate", "float()", units={"return": MOTOR_RATE}),
    method("createConstraints", "bool()"),
    static("construct", "PhysicsJointMotor*(%s, float rate)" % BODIES, units={"rate": MOTOR_RATE}),
])

cls("PhysicsJointRatchet", "kite/physics/PhysicsJointRatchet.h", base="PhysicsJoint", methods=[
    method("getAngle", "float()", units={"return": COUNTER_CLOCKWISE_RADIANS}),
    method("setAngle", "void(float angle)", units={"angle": COUNTER_CLOCKWISE_RADIANS}),
    method("createConstraints", "bool()"),
    method("setPhase", "void(float phase)", units={"phase": COUNTER_CLOCKWISE_RADIANS}),
    method("getPhase", "float()", units={"return": COUNTER_CLOCKWISE_RADIANS}),
    method("setRatchet", "void(float ratchet)", units={"ratchet": RATCHET}),
    method("getRatchet", "float()", units={"return": RATCHET}),
    static("construct", "PhysicsJointRatchet*(%s, float phase, float ratchet)" % BODIES,
           units={"phase": COUNTER_CLOCKWISE_RADIANS, "ratchet": RATCHET}),
])

cls("PhysicsJointDistance", "kite/physics/PhysicsJointDistance.h", base="PhysicsJoint", methods=[
    method("createConstraints", "bool()"),
    method("setDistance", "void(float distance)"),
    method("getDistance", "float()"),
    static("construct", "PhysicsJointDistance*(%s, const Vec2& anchr1, const Vec2& anchr2)" % BODIES),
])

cls("PhysicsJointPin", "kite/physics/PhysicsJointPin.h", base="PhysicsJoint", methods=[
    method("createConstraints", "bool()"),
    static("construct", [
        "PhysicsJointPin*(%s, const Vec2& pivot)" % BODIES,
        "PhysicsJointPin*(%s, const Vec2& anchr1, const Vec2& anchr2)" % BODIES,
    ], count=3),
])

# A view of the contact being solved, valid only inside the handler it is handed to.
cls("PhysicsContactPreSolve", "kite/physics/PhysicsContactPreSolve.h", base="", methods=[
    method("getFriction", "float()"),
    method("getRestitution", "float()"),
    method("setFriction", "void(float friction)"),
    method("ignore", "void()"),
    method("getSurfaceVelocity", "Vec2()"),
    method("setSurfaceVelocity", "void(const Vec2& velocity)"),
    method("setRestitution", "void(float restitution)"),
])

# Known to scripts only as a type: the world's mask turns its drawing on and off.
cls("PhysicsDebugDraw", "kite/physics/PhysicsDebugDraw.h", base="", methods=[])

cls("PhysicsJointGear", "kite/physics/PhysicsJointGear.h", base="PhysicsJoint", methods=[
    method("setRatio", "void(float ratio)"),
    method("getPhase", "float()", units={"return": COUNTER_CLOCKWISE_RADIANS}),
    method("setPhase", "void(float phase)", units={"phase": COUNTER_CLOCKWISE_RADIANS}),
    method("createConstraints", "bool()"),
    method("getRatio", "float()"),
    static("construct", "PhysicsJointGear*(%s, float phase, float ratio)" % BODIES,
           units={"phase": COUNTER_CLOCKWISE_RADIANS}),
])

cls("PhysicsContact", "kite/physics/PhysicsContact.h", base="kt.EventCustom", methods=[
    method("getContactData", "const PhysicsContactData*()"),
    method("getEventCode", "PhysicsContact::EventCode()"),
    method("getPreContactData", "const PhysicsContactData*()"),
    method("getShapeA", "PhysicsShape*()"),
    method("getShapeB", "PhysicsShape*()"),
])

cls("EventListenerPhysicsContactWithBodies", "kite/physics/EventListenerPhysicsContactWithBodies.h",
    base="EventListenerPhysicsContact", methods=[
    method("hitTest", "bool(nonnull PhysicsShape* shapeA, nonnull PhysicsShape* shapeB)"),
    static("create", "EventListenerPhysicsContactWithBodies*(PhysicsBody* bodyA, PhysicsBody* bodyB)"),
])

cls("PhysicsJointRotarySpring", "kite/physics/PhysicsJointRotarySpring.h", base="PhysicsJoint", methods=[
    method("getDamping", "float()"),
    method("setRestAngle", "void(float restAngle)", units={"restAngle": BETWEEN_BODIES}),
    method("getStiffness", "float()"),
    method("createConstraints", "bool()"),
    method("setStiffness", "void(float stiffness)"),
    method("setDamping", "void(float damping)"),
    method("getRestAngle", "float()", units={"return": BETWEEN_BODIES}),
    static("construct", "PhysicsJointRotarySpring*(%s, float stiffness, float damping)" % BODIES),
])

cls("PhysicsContactPostSolve", "kite/physics/PhysicsContactPostSolve.h", base="", methods=[
    method("getFriction", "float()"),
    method("getSurfaceVelocity", "Vec2()"),
    method("getRestitution", "float()"),
])

cls("PhysicsJointGroove", "kite/physics/PhysicsJointGroove.h", base="PhysicsJoint", methods=[
    method("setAnchr2", "void(const Vec2& anchr2)"),
    method("setGrooveA", "void(const Vec2& grooveA)"),
    method("setGrooveB", "void(const Vec2& grooveB)"),
    method("getGrooveA", "Vec2()"),
    method("getGrooveB", "Vec2()"),
    method("getAnchr2", "Vec2()"),
    method("createConstraints", "bool()"),
    static("construct", "PhysicsJointGroove*(%s, const Vec2& grooveA, const Vec2& grooveB, "
                        "const Vec2& anchr2)" % BODIES),
])

cls("PhysicsJointRotaryLimit", "kite/physics/PhysicsJointRotaryLimit.h", base="PhysicsJoint", methods=[
    method("getMax", "float()", units={"return": BETWEEN_BODIES}),
    method("createConstraints", "bool()"),
    method("setMin", "void(float min)", units={"min": BETWEEN_BODIES}),
    method("setMax", "void(float max)", units={"max": BETWEEN_BODIES}),
    method("getMin", "float()", units={"return": BETWEEN_BODIES}),
    static("construct", [
        "PhysicsJointRotaryLimit*(%s)" % BODIES,
        "PhysicsJointRotaryLimit*(%s, float min, float max)" % BODIES,
    ], count=4, units={"min": BETWEEN_BODIES, "max": BETWEEN_BODIES}),
])

cls("PhysicsJointSpring", "kite/physics/PhysicsJointSpring.h", base="PhysicsJoint", methods=[
    method("setAnchr2", "void(const Vec2& anchr)"),
    method("setAnchr1", "void(const Vec2& anchr)"),
    method("getDamping", "float()"),
    method("setStiffness", "void(float stiffness)"),
    method("getRestLength", "float()"),
    method("getAnchr2", "Vec2()"),
    method("getAnchr1", "Vec2()"),
    method("getStiffness", "float()"),
    method("createConstraints", "bool()"),
    method("setRestLength", "void(float restLength)"),
    method("setDamping", "void(float damping)"),
    static("construct", "PhysicsJointSpring*(%s, const Vec2& anchr1, const Vec2& anchr2, "
                        "float stiffness, float damping)" % BODIES),
])

cls("EventListenerPhysicsContactWithShapes", "kite/physics/EventListenerPhysicsContactWithShapes.h",
    base="EventListenerPhysicsContact", methods=[
    method("hitTest", "bool(PhysicsShape* shapeA, PhysicsShape* shapeB)"),
    static("create", "EventListenerPhysicsContactWithShapes*(PhysicsShape* shapeA, PhysicsShape* shapeB)"),
])
