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
    method("getRotationOffset", "float()"),
    method("getRotation", "float()"),
    method("getMoment", "float()"),
    method("applyImpulse", [
        "void(const Vec2& impulse, const Vec2& offset)",
        "void(const Vec2& impulse)",
    ], count=1),
    method("setRotationOffset", "void(float rotation)"),
    method("applyForce", [
        "void(const Vec2& force, const Vec2& offset)",
        "void(const Vec2& force)",
    ], count=1),
    method("addShape", "PhysicsShape*(PhysicsShape* shape, bool addMassAndMoment = true)"),
    method("applyTorque", "void(float torque)"),
    method("getAngularVelocityLimit", "float()"),
    method("setAngularVelocityLimit", "void(float limit)"),
    method("getVelocity", "Vec2()"),
    method("getLinearDamping", "float()"),
    method("removeAllShapes", "void(bool reduceMassAndMoment = true)"),
    method("setAngularDamping", "void(float damping)"),
    method("setVelocityLimit", "void(float limit)"),
    method("setResting", "void(bool rest)"),
    method("getPositionOffset", "Vec2()"),
    method("setCategoryBitmask", "void(int bitmask)"),
    method("getWorld", "PhysicsWorld*()"),
    method("getAngularVelocity", "float()"),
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
    method("setAngularVelocity", "void(float velocity)"),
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
    method("getAngularDamping", "float()"),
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
cls("PhysicsWorld", "kite/physics/PhysicsWorld.h", base="", methods=[
    method("setGravity", "void(const Vec2& gravity)"),
    method("getAllBodies", "Vector<PhysicsBody*>()"),
    method("setSubsteps", "void(int steps)"),
    method("setAutoStep", "void(bool autoStep)"),
    method("isAutoStep", "bool()"),
    method("removeBody", [
        "void(int tag)",
        "void(nonnull PhysicsBody* body)",
    ], count=1),
    method("getShapes", "Vector<PhysicsShape*>(const Vec2& point)"),
    method("step", "void(float delta)"),
    method("getGravity", "Vec2()"),
    method("setUpdateRate", "void(int rate)"),
    method("getSubsteps", "int()"),
    method("getSpeed", "float()"),
    method("getUpdateRate", "int()"),
    method("removeAllBodies", "void()"),
    method("setSpeed", "void(float speed)"),
    method("getShape", "PhysicsShape*(const Vec2& point)"),
    method("getBody", "PhysicsBody*(int tag)"),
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
