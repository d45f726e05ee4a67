/*
 * Tests the physics bindings by running Lua in a live physics scene: which classes and methods
 * exist, how values convert, how bodies, shapes, joints, queries and contacts behave, and what a
 * kept handle does once its object is gone. PhysicsScriptTest supplies the scene, the world and
 * Lua helpers; PhysicsContactScriptTest adds a floor, a ball and a contact listener. Bodies and
 * joints enter the world at an update, so tests step frames before they ask the world about them.
 * State passes from one script to the next through Lua globals.
 */
#include "kite/physics/PhysicsContactData.h"
#include "kite/physics/PhysicsRayCastInfo.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "tests/scripting/lua-bindings/ClassShapeScript.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

// Scripts on the player's Lua engine, in a running scene made with physics ("scene", "world"),
// stepped by the Director at 1/60 s. Lua helpers: `box(x, y, w, h, dynamic)` puts a node with a box
// body into the scene and returns the body; `xy(point)` writes a point as "x,y".
class PhysicsScriptTest : public test::ManualBindingTest
{
protected:
    // scene and world stay global, since the tests and the helpers use them by name.
    // material(shape) writes density, restitution and friction in that order; %g prints a zero as
    // "0", so a shape without material values reads "0 0 0".
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        run(R"(
            scene = kt.Scene:createWithPhysics()
            kt.Director:getInstance():runWithScene(scene)
            world = scene:getPhysicsWorld()
            function box(x, y, w, h, dynamic)
                local node = kt.Node:create()
                local body = kt.PhysicsBody:createBox({width = w, height = h})
                body:setDynamic(dynamic)
                node:setPhysicsBody(body)
                node:setPosition(x, y)
                scene:addChild(node)
                return body
            end
            function xy(p) return string.format('%g,%g', p.x, p.y) end
            function material(shape)
                return string.format('%g %g %g', shape:getDensity(), shape:getRestitution(),
                                     shape:getFriction())
            end
        )");
        // One frame runs with the new scene before the test body starts to add to it.
        stepFrames(1);
    }

    // The number of Lua functions held under handler ids.
    int handlerIds()
    {
        // The table is keyed by handler id and may have gaps, so the entries are counted with
        // pairs() instead of #. Tests compare two readings with each other, not with a fixed
        // number.
        return std::stoi(eval("local n = 0 for _ in pairs(debug.getregistry()"
                              "['toluafix_refid_function_mapping']) do n = n + 1 end return n"));
    }
};

// Each class with its base and exactly its methods, generated and hand-written together.
TEST_F(PhysicsScriptTest, ClassesAreRegisteredWithTheirBasesMethodsAndConstants)
{
    // An empty base stands for a class without a registered parent. Both method lists are sorted
    // before they are compared, so the order of the words is free, but one word too many or too
    // few fails the test.
    struct Expected
    {
        const char* luaType;
        const char* base;
        const char* methods;
    };
    // Spellings such as setAnchr1, removeFormWorld and getPolyonCenter are the registered names,
    // so a corrected word here would no longer match. Each row lists what the class's own table
    // holds: getPoints stands under both PhysicsShapePolygon and PhysicsShapeBox because both
    // register it, while other inherited methods appear only in the base's row.
    const std::vector<Expected> classes = {
        {"kt.PhysicsBody", "kt.Ref",
         "isGravityEnabled resetForces getVelocityLimit setGroup getMass getCollisionBitmask "
         "getRotationOffset getRotation getMoment applyImpulse setRotationOffset applyForce "
         "addShape "
         "applyTorque getAngularVelocityLimit setAngularVelocityLimit getVelocity getLinearDamping "
         "removeAllShapes setAngularDamping setVelocityLimit setResting getPositionOffset "
         "setCategoryBitmask getWorld getAngularVelocity getPosition setEnable setGravityEnable "
         "getGroup setMoment getTag local2World getCategoryBitmask setDynamic getFirstShape "
         "getShapes "
         "getContactTestBitmask setAngularVelocity world2Local isEnabled removeShape setMass "
         "addMoment "
         "setVelocity setLinearDamping setCollisionBitmask setPositionOffset setRotationEnable "
         "isRotationEnabled getCPBody getAngularDamping getVelocityAtLocalPoint isResting addMass "
         "getShape setTag getVelocityAtWorldPoint setContactTestBitmask removeFromWorld isDynamic "
         "getNode createBox createEdgeSegment create createEdgeBox createCircle "
         "getJoints createPolygon createEdgeChain createEdgePolygon"},
        {"kt.PhysicsWorld", "",
         "setGravity getAllBodies getDebugDrawMask setSubsteps setAutoStep addJoint "
         "removeAllJoints "
         "isAutoStep removeBody removeJoint getShapes step setDebugDrawMask getGravity "
         "setUpdateRate "
         "getSubsteps getSpeed getUpdateRate removeAllBodies setSpeed getShape getBody "
         "setBodyLimit getBodyLimit getScene queryPoint queryRect rayCast"},
        {"kt.PhysicsJoint", "",
         "getBodyA getBodyB getMaxForce setMaxForce isEnabled setEnable setCollisionEnable "
         "getWorld "
         "setTag removeFormWorld isCollisionEnabled getTag"},
        {"kt.PhysicsJointLimit", "kt.PhysicsJoint",
         "setAnchr2 setAnchr1 setMax getAnchr2 getAnchr1 createConstraints getMin getMax setMin "
         "construct"},
        {"kt.PhysicsJointFixed", "kt.PhysicsJoint", "createConstraints construct"},
        {"kt.EventListenerPhysicsContact", "kt.EventListenerCustom",
         "create registerScriptHandler"},
        {"kt.EventListenerPhysicsContactWithGroup", "kt.EventListenerPhysicsContact",
         "hitTest create"},
        {"kt.PhysicsJointMotor", "kt.PhysicsJoint", "setRate getRate createConstraints construct"},
        {"kt.PhysicsJointRatchet", "kt.PhysicsJoint",
         "getAngle setAngle createConstraints setPhase getPhase setRatchet getRatchet construct"},
        {"kt.PhysicsJointDistance", "kt.PhysicsJoint",
         "createConstraints setDistance getDistance construct"},
        {"kt.PhysicsJointPin", "kt.PhysicsJoint", "createConstraints construct"},
        {"kt.PhysicsContactPreSolve", "",
         "getFriction getRestitution setFriction ignore getSurfaceVelocity setSurfaceVelocity "
         "setRestitution"},
        {"kt.PhysicsDebugDraw", "", ""},
        {"kt.PhysicsJointGear", "kt.PhysicsJoint",
         "setRatio getPhase setPhase createConstraints getRatio construct"},
        {"kt.PhysicsContact", "kt.EventCustom",
         "getContactData getEventCode getPreContactData getShapeA getShapeB"},
        {"kt.EventListenerPhysicsContactWithBodies", "kt.EventListenerPhysicsContact",
         "hitTest create"},
        {"kt.PhysicsJointRotarySpring", "kt.PhysicsJoint",
         "getDamping setRestAngle getStiffness createConstraints setStiffness setDamping "
         "getRestAngle construct"},
        {"kt.PhysicsContactPostSolve", "", "getFriction getSurfaceVelocity getRestitution"},
        {"kt.PhysicsJointGroove", "kt.PhysicsJoint",
         "setAnchr2 setGrooveA setGrooveB getGrooveA getGrooveB getAnchr2 createConstraints "
         "construct"},
        {"kt.PhysicsJointRotaryLimit", "kt.PhysicsJoint",
         "getMax createConstraints setMin setMax getMin construct"},
        {"kt.PhysicsJointSpring", "kt.PhysicsJoint",
         "setAnchr2 setAnchr1 getDamping setStiffness getRestLength getAnchr2 getAnchr1 "
         "getStiffness "
         "createConstraints setRestLength setDamping construct"},
        {"kt.EventListenerPhysicsContactWithShapes", "kt.EventListenerPhysicsContact",
         "hitTest create"},
        {"kt.PhysicsShape", "kt.Ref",
         "getFriction setGroup setDensity getMass getMaterial getCollisionBitmask getArea "
         "setCategoryBitmask getGroup setMoment containsPoint getCategoryBitmask getType "
         "getContactTestBitmask getCenter getDensity setMass getTag calculateDefaultMoment "
         "setCollisionBitmask getMoment getOffset getRestitution setFriction setMaterial setTag "
         "setContactTestBitmask setRestitution getBody setVertexLimit getVertexLimit "
         "recenterPoints getPolyonCenter"},
        {"kt.PhysicsShapePolygon", "kt.PhysicsShape",
         "getPointsCount getPoint getPoints create calculateArea calculateMoment"},
        {"kt.PhysicsShapeBox", "kt.PhysicsShapePolygon", "getSize create getPoints"},
        {"kt.PhysicsShapeCircle", "kt.PhysicsShape",
         "getRadius create calculateArea calculateMoment"},
        {"kt.PhysicsShapeEdgePolygon", "kt.PhysicsShape", "getPointsCount getPoints create"},
        {"kt.PhysicsShapeEdgeChain", "kt.PhysicsShape", "getPointsCount getPoints create"},
        {"kt.PhysicsShapeEdgeSegment", "kt.PhysicsShape", "getPointB getPointA create"},
        {"kt.PhysicsShapeEdgeBox", "kt.PhysicsShapeEdgePolygon", "create getPoints"},
    };
    // This script supplies baseOf, methodsOf and sortedWords, so it has to run before the loop.
    run(test::classShapeScript());
    for (const Expected& expected : classes)
    {
        // substr(3) drops the leading "kt.": for "kt.PhysicsBody" the field PhysicsBody of kt is
        // compared with the registry entry "kt.PhysicsBody". rawequal demands that both are one
        // table, so a method added through either is seen through the other.
        const std::string type = expected.luaType;
        const std::string table = "debug.getregistry()['" + type + "']";
        EXPECT_EQ(eval("return tostring(rawequal(kt." + type.substr(3) + ", " + table + "))"),
                  "true")
            << type;
        EXPECT_EQ(eval("return baseOf(" + table + ")"), expected.base) << type;
        EXPECT_EQ(eval("return methodsOf(" + table + ")"),
                  eval(std::string("return sortedWords('") + expected.methods + "')"))
            << type;
    }
    // Two maps lead from native names to Lua classes: one by the mangled typeid name, in which 12
    // is the length of PhysicsShape, and one by the plain class name.
    EXPECT_EQ(luaTypeByTypeidName["N4kite12PhysicsShapeE"], "kt.PhysicsShape");
    EXPECT_EQ(luaTypeByClassName["PhysicsJointGear"], "kt.PhysicsJointGear");
    // The five debug-draw constants are joined into one string: 0 for none, the bits 1, 2 and 4,
    // and 7 for all, which is 1 + 2 + 4.
    expectResults({
        {"return kt.PhysicsWorld.DEBUGDRAW_NONE .. kt.PhysicsWorld.DEBUGDRAW_SHAPE "
         ".. kt.PhysicsWorld.DEBUGDRAW_JOINT .. kt.PhysicsWorld.DEBUGDRAW_CONTACT "
         ".. kt.PhysicsWorld.DEBUGDRAW_ALL",
         "01247"},
        {"return PHYSICS_INFINITY == math.huge", "true"},
        {"return tolua.type(kt.Scene:createWithPhysics():getPhysicsWorld())", "kt.PhysicsWorld"},
    });
}

// How every generated method takes and gives values, seen on bodies and shapes.
TEST_F(PhysicsScriptTest, BodiesAndShapesFollowTheBindingConventions)
{
    run("body = kt.PhysicsBody:create() shape = kt.PhysicsShapeCircle:create(5)");
    // 4294967295 is held at 2147483647, the largest signed 32-bit int, and does not wrap to -1; -1
    // itself passes through and is also what a new shape starts with. The string '12' is taken as
    // a number, and a field missing from a vector counts as 0, so {x = 1} reads back as "1,0".
    expectResults({
        // A setter returns its object, so calls chain.
        {"return tostring(rawequal(body:setMass(2):setMoment(5), body)) .. ' ' .. body:getMass() "
         ".. ' ' .. body:getMoment()",
         "true 2 5"},
        // Called with a dot, the class table's slot takes the 5: the form without arguments runs.
        {"return kt.PhysicsBody.create(5):getMass()", "1"},
        {"return body:setMass('12'):getMass()", "12"},
        {"body:setVelocity({x = 1}) return xy(body:getVelocity())", "1,0"},
        {"return shape:getCategoryBitmask() .. ' ' .. shape:getCollisionBitmask() .. ' ' "
         ".. shape:getContactTestBitmask()",
         "-1 -1 0"},
        {"return shape:setCategoryBitmask(4294967295):getCategoryBitmask()", "2147483647"},
        {"return shape:setCategoryBitmask(-1):getCategoryBitmask()", "-1"},
        // Objects keep one handle; values are new tables each time.
        {"body:addShape(shape) return rawequal(body:getFirstShape(), body:getFirstShape())",
         "true"},
        {"return rawequal(body:getPosition(), body:getPosition())", "false"},
    });
    // A nil argument adds a remark to the message. A value of another wrong type, such as a number
    // in place of a vector, gets the message without it.
    expectErrorsWithPosition({
        {"body:setTag(nil)",
         "invalid arguments in function 'lua_kite_physics_PhysicsBody_setTag' (argument 1 is nil)"},
        {"body:setVelocity(3)",
         "invalid arguments in function 'lua_kite_physics_PhysicsBody_setVelocity'"},
    });
}

// A body whose node was removed and released: its handle is refused instead of reaching freed
// memory.
TEST_F(PhysicsScriptTest, ABodyFreedWithItsNodeRefusesLaterCalls)
{
    // held is global so that the handle survives this script. The frame lets the body join the
    // world before its node is taken away.
    run("local body = box(100, 100, 10, 10, true) held = body");
    stepFrames(1);
    run("held:getNode():removeFromParent()");
    stepFrames(2);
    // The message names the same type as found and as expected: the handle still carries its class
    // name but no longer leads to an object, so the check of argument 1 fails.
    EXPECT_EQ(errorAfterPosition("held:getMass()"),
              "error in function 'lua_kite_physics_PhysicsBody_getMass'.\n     argument #1 is "
              "'kt.PhysicsBody'; 'kt.PhysicsBody' expected.\n");
}

TEST_F(PhysicsScriptTest, BodiesAndShapesAnswerTheirEdgeCases)
{
    // threeShapes() gives each circle a tag equal to its radius, 1 to 3; addShape returns the
    // shape, so setTag can follow it directly. tags() lists the tags that are left, so "1,3" tells
    // at once that shape 2 went.
    run(R"(
        size = {width = 100, height = 100}
        function threeShapes()
            local body = kt.PhysicsBody:create()
            for tag = 1, 3 do
                body:addShape(kt.PhysicsShapeCircle:create(tag)):setTag(tag)
            end
            return body
        end
        function tags(body)
            local list = {}
            for _, shape in ipairs(body:getShapes()) do list[#list + 1] = shape:getTag() end
            return table.concat(list, ',')
        end
    )");
    // Shapes made directly have zero material values, while those made through kt.PhysicsBody get
    // 0.1, 0.5 and 0.5. removeShape takes a tag, a shape or a tag written as a string, and nil
    // removes nothing. getPoint counts from 0, unlike Lua lists: a box has points 0 to 3, so 4 and
    // -1 give nil. Point 0 of a 40 x 20 box is the corner half a size away from the centre, (-20,
    // -10).
    expectResults({
        {"return material(kt.PhysicsShapeCircle:create(10))", "0 0 0"},
        {"return string.format('%.2f %.2f %.2f', "
         "kt.PhysicsBody:createCircle(10):getFirstShape():getDensity(), "
         "kt.PhysicsBody:createCircle(10):getFirstShape():getRestitution(), "
         "kt.PhysicsBody:createCircle(10):getFirstShape():getFriction())",
         "0.10 0.50 0.50"},
        // The shape's border is 0 and the body's 1: a point half a unit outside the right edge.
        {"return kt.PhysicsShapeEdgeBox:create(size):containsPoint({x = 50.5, y = 0})", "false"},
        {"return kt.PhysicsBody:createEdgeBox(size):getFirstShape():containsPoint({x = 50.5, y = "
         "0})",
         "true"},
        {"local b = threeShapes() b:removeShape(3) return tags(b)", "1,2"},
        {"local b = threeShapes() b:removeShape(b:getShape(2)) return tags(b)", "1,3"},
        {"local b = threeShapes() b:removeShape('3') return tags(b)", "1,2"},
        {"local b = threeShapes() b:removeShape(nil) return tags(b)", "1,2,3"},
        {"return tostring(kt.PhysicsBody:create():addShape(nil))", "nil"},
        {"local b = kt.PhysicsBody:create() return rawequal(b:getCPBody(), b)", "true"},
        {"local b = kt.PhysicsBody:create() return #b:getShapes() .. ' ' .. "
         "tostring(b:getFirstShape())",
         "0 nil"},
        {"return kt.PhysicsShapeCircle:calculateMoment(1, 2)", "2"},
        {"return tostring(kt.PhysicsShapeBox:create({width = 40, height = 20}):getPoint(4))",
         "nil"},
        {"return tostring(kt.PhysicsShapeBox:create({width = 40, height = 20}):getPoint(-1))",
         "nil"},
        {"return xy(kt.PhysicsShapeBox:create({width = 40, height = 20}):getPoint(0))", "-20,-10"},
    });
    // The first row passes a second argument of the wrong type and gets the message about the
    // count, not one about invalid arguments.
    expectErrorsWithPosition({
        {"kt.PhysicsBody:create():applyImpulse({x = 1, y = 0}, 'x')",
         "kt.PhysicsBody:applyImpulse has wrong number of arguments: 2, was expecting 1 \n"},
        {"kt.PhysicsShapeCircle:calculateMoment(1, 2, {x = 0, y = 0}, 4)",
         "kt.PhysicsShapeCircle:calculateMoment has wrong number of arguments: 4, was expecting "
         "2\n "},
    });

    // A body joins the world with its node, at the next update.
    run("loose = kt.PhysicsBody:createBox({width = 10, height = 10}) "
        "holder = kt.Node:create() holder:setPhysicsBody(loose)");
    // The body has a node, but the node is not in the scene yet, so there is no world to report.
    EXPECT_EQ(eval("return tostring(loose:getWorld())"), "nil");
    run("scene:addChild(holder)");
    stepFrames(1);
    // rawequal asks for the very handle that getPhysicsWorld() gives, not merely an equal one.
    EXPECT_EQ(eval("return rawequal(loose:getWorld(), scene:getPhysicsWorld())"), "true");
}

TEST_F(PhysicsScriptTest, TheWorldAnswersItsEdgeCases)
{
    // Values the world turns down leave the old setting in place: speed -1 and update rate 0
    // change nothing. Speed 0 is accepted and stays set after its row, which is why the next
    // script sets the speed back to 1 before it drops anything. A point with no shape and an
    // unknown tag both give nil.
    expectResults({
        {"local before = world:getSpeed() world:setSpeed(-1) return world:getSpeed() == before",
         "true"},
        {"return world:setSpeed(0):getSpeed()", "0"},
        {"local before = world:getUpdateRate() world:setUpdateRate(0) "
         "return world:getUpdateRate() == before",
         "true"},
        {"return #world:getAllBodies() .. ' ' .. tostring(world:getShape({x = 5, y = 5})) .. ' ' "
         ".. tostring(world:getBody(99))",
         "0 nil nil"},
    });
    run("world:setSpeed(1) falling = box(100, 300, 10, 10, true) tagged = box(300, 300, 10, 10, "
        "true) "
        "tagged:setTag(5)");
    stepFrames(2);
    // Stepping by hand changes nothing while the Director steps the world.
    EXPECT_EQ(eval("local before = xy(falling:getPosition()) world:step(1 / 60) "
                   "return xy(falling:getPosition()) == before"),
              "true");
    // removeBody is given a tag here: of the two boxes the one tagged 5 goes, so one body is left
    // and a lookup by 5 finds nothing.
    EXPECT_EQ(eval("world:removeBody(5) return #world:getAllBodies() .. ' ' .. "
                   "tostring(world:getBody(5))"),
              "1 nil");
    // An argument of the wrong type is reported through the count message, hence "1, was expecting
    // 1". A nil adds its remark before the end of the line.
    expectErrorsWithPosition({
        {"world:removeBody('x')",
         "kt.PhysicsWorld:removeBody has wrong number of arguments: 1, was expecting 1 \n"},
        {"world:removeBody(nil)", "kt.PhysicsWorld:removeBody has wrong number of arguments: 1, "
                                  "was expecting 1 (argument 1 is nil) \n"},
    });
}

// The world of a scene that was replaced and destroyed: the kept handle is refused.
TEST_F(PhysicsScriptTest, AWorldHandleOutlivingItsSceneIsRefused)
{
    // oldWorld keeps the handle on purpose, while the globals scene and world are cleared so that
    // they no longer refer to what is about to go.
    run("oldWorld = world kt.Director:getInstance():replaceScene(kt.Scene:create()) scene = nil "
        "world = nil");
    // These frames give the Director time to switch scenes and let go of the old one, whose world
    // goes with it.
    stepFrames(3);
    EXPECT_EQ(errorAfterPosition("oldWorld:getSpeed()"),
              "error in function 'lua_kite_physics_PhysicsWorld_getSpeed'.\n     argument #1 is "
              "'kt.PhysicsWorld'; 'kt.PhysicsWorld' expected.\n");
}

TEST_F(PhysicsScriptTest, HandWrittenCreatorsAndPointListsAnswerTheirEdgeCases)
{
    // square has side 2 and a corner at the origin, so its centre is (1, 1), which the expected
    // values below build on. points() joins a list into one string so that a whole outline can be
    // compared at once.
    run(R"(
        triangle = {{x = 0, y = 0}, {x = 50, y = 0}, {x = 50, y = 50}}
        square = {{x = 0, y = 0}, {x = 2, y = 0}, {x = 2, y = 2}, {x = 0, y = 2}}
        line = {{x = 0, y = 0}, {x = 50, y = 0}, {x = 100, y = 0}}
        function points(list)
            local out = {}
            for _, p in ipairs(list) do out[#out + 1] = xy(p) end
            return table.concat(out, ' ')
        end
    )");
    // recenterPoints takes the centre off each point and adds the optional second argument: the
    // corner (0, 0) becomes (-1, -1), and with (5, 5) it becomes (4, 4). Fields missing from a
    // material table count as 0, so {density = 2} reads "2 0 0". With a border of 3 a point 2 off
    // the chain is inside; with the default border it is not.
    expectResults({
        {"local body = kt.PhysicsBody:createPolygon(triangle) "
         "return #body:getShapes() .. ' ' .. string.format('%.2f %.2f %.2f', "
         "body:getFirstShape():getDensity(), "
         "body:getFirstShape():getRestitution(), body:getFirstShape():getFriction()) .. ' ' "
         ".. xy(body:getFirstShape():getOffset())",
         "1 0.10 0.50 0.50 0,0"},
        {"return material(kt.PhysicsShapePolygon:create(triangle))", "0 0 0"},
        {"return material(kt.PhysicsShapePolygon:create(triangle, {density = 2}))", "2 0 0"},
        // The border seen from a point 2 off the line.
        {"return kt.PhysicsBody:createEdgeChain(line, {}, 3):getFirstShape():containsPoint({x = "
         "25, y = 2})",
         "true"},
        {"return kt.PhysicsBody:createEdgeChain(line, {}):getFirstShape():containsPoint({x = 25, y "
         "= 2})",
         "false"},
        {"local corners = kt.PhysicsShapeBox:create({width = 4, height = 2}):getPoints() "
         "local tables = 0 for _, p in ipairs(corners) do "
         "if type(p) == 'table' and p.x and p.y then tables = tables + 1 end end "
         "return #corners .. ' ' .. tables",
         "4 4"},
        {"return points(kt.PhysicsShape:recenterPoints(square))", "-1,-1 1,-1 1,1 -1,1"},
        {"return points(kt.PhysicsShape:recenterPoints(square, {x = 5, y = 5}))",
         "4,4 6,4 6,6 4,6"},
        {"return xy(kt.PhysicsShape:getPolyonCenter(square))", "1,1"},
        {"return select('#', kt.PhysicsShapePolygon:calculateMoment('x', square))", "0"},
        {"return points(kt.PhysicsShapeEdgeChain:create(line):getPoints())", "0,0 50,0 100,0"},
        // Clockwise outlines have a positive area.
        {"return kt.PhysicsShapePolygon:calculateArea({{x = 0, y = 0}, {x = 0, y = 2}, {x = 2, y = "
         "2}, "
         "{x = 2, y = 0}})",
         "4"},
    });
    // These messages give the bare method name, without the class that the messages in the earlier
    // tables put in front.
    expectErrorsAfterPosition({
        {"kt.PhysicsBody:createPolygon(triangle, {}, {x = 0, y = 0}, 4)",
         "createPolygon has wrong number of arguments: 4, was expecting 1\n "},
        {"kt.PhysicsShapeBox:create({width = 4, height = 2}):getPoints(1)",
         "getPoints has wrong number of arguments: 1, was expecting 0 \n"},
        {"world:getScene(1)", "getScene has wrong number of arguments: 1, was expecting 0 \n"},
    });
    // A list that yields no points: the two lines, and no result.
    for (const char* call : {"kt.PhysicsBody:createPolygon('x')",
                             "kt.PhysicsBody:createPolygon({{x = 0, y = 0}, 5, {x = 1, y = 1}})"})
    {
        // Each call gets a capture of its own, so a line logged for the first cannot satisfy the
        // check for the second. In the second list the number between two valid points is enough
        // to spoil the whole list.
        test::LogCapture log;
        EXPECT_EQ(eval(std::string("return select('#', ") + call + ")"), "0") << call;
        EXPECT_TRUE(log.contains("lua: ERROR: File ") && log.contains("Invalid Native Object"))
            << call << "\n"
            << log.text();
        EXPECT_TRUE(log.contains("lua_kite_physics_PhysicsBody_createPolygon")) << log.text();
    }
    // An empty list is logged, then the engine refuses the outline.
    EXPECT_EQ(eval("return tostring(kt.PhysicsBody:createPolygon({}))"), "nil");
    // The "and" passes the type name on only if both handles are the same, so one string confirms
    // identity and class together; another handle would give "false".
    EXPECT_EQ(eval("return rawequal(world:getScene(), scene) and tolua.type(world:getScene())"),
              "kt.Scene");
}

TEST_F(PhysicsScriptTest, QueriesCallTheirHandlerPerShapeAndReturnTheWorld)
{
    // Two static boxes of side 20 stay centred at x = 100 and x = 200 on the height y = 100. The
    // frame that follows puts them into the world, without which the queries would find nothing.
    run("box(100, 100, 20, 20, false) box(200, 100, 20, 20, false)");
    stepFrames(1);
    // The end point is stored as "ended" because end is a reserved word in Lua; the record also
    // shows that no field exists under the plain name. A fraction strictly between 0 and 1 means
    // the hit lies inside the ray's segment.
    run(R"(
        calls = {}
        function record(w, info)
            calls[#calls + 1] = string.format('%s %s %s %s', tostring(w == world),
                tostring(info.fraction > 0 and info.fraction < 1), xy(info.ended),
                tostring(info['end']))
        end
    )");
    // The handler's answer steers the search: true asks for the next shape, so the ray reports
    // both boxes, while no answer ends it after the first. The world is returned even when nothing
    // is hit. The last rectangle spans x 50 to 250 and y 50 to 150 and so takes in both boxes.
    expectResults({
        {"calls = {} local r = world:rayCast(function(w, info) record(w, info) return true end, "
         "{x = 0, y = 100}, {x = 300, y = 100}) "
         "return rawequal(r, world) and table.concat(calls, ';')",
         "true true 300,100 nil;true true 300,100 nil"},
        {"calls = {} local r = world:rayCast(function(w, info) record(w, info) end, "
         "{x = 0, y = 100}, {x = 300, y = 100}) return rawequal(r, world) and #calls",
         "1"},
        {"local n = 0 local r = world:queryRect(function() n = n + 1 return true end, "
         "{x = 400, y = 400, width = 10, height = 10}) return rawequal(r, world) and n",
         "0"},
        {"local n = 0 local r = world:queryPoint(function() n = n + 1 return true end, "
         "{x = 400, y = 400}) return rawequal(r, world) and n",
         "0"},
        {"local found = {} world:queryPoint(function(w, shape) found[#found + 1] = "
         "tolua.type(shape) "
         "return true end, {x = 100, y = 100}) return table.concat(found, ' ')",
         "kt.PhysicsShapeBox"},
        {"local n = 0 world:queryRect(function() n = n + 1 return true end, "
         "{x = 50, y = 50, width = 200, height = 100}) return n",
         "2"},
    });
    expectErrorsAfterPosition({
        {"world:rayCast(function() end, {x = 0, y = 0})",
         "rayCast has wrong number of arguments: 2, was expecting 3 \n"},
    });
    // 'x' is no rectangle, so the query fails after a function has been passed with it. Equal
    // counts show that this function is not left behind under a handler id.
    const int before = handlerIds();
    EXPECT_EQ(eval("return select('#', world:queryRect(function() end, 'x'))"), "0");
    EXPECT_EQ(handlerIds(), before);
}

// The physics records as tables, and back.
TEST_F(PhysicsScriptTest, PhysicsRecordsConvertAsTables)
{
    // The starting depth is kept so that each part can set the stack back to it and count pushed
    // values from there.
    const int depth = lua_gettop(L);
    // Starting every field at 7 tells a field that was set to 0 apart from one that was left
    // alone: after {density = 2} the other two must read 0.
    PhysicsMaterial material(7, 7, 7);
    luaL_dostring(L, "return {density = 2}");
    EXPECT_TRUE(luaval_to_physics_material(L, -1, &material));
    EXPECT_EQ(material.density, 2);
    EXPECT_EQ(material.restitution, 0);
    EXPECT_EQ(material.friction, 0);
    // A number is no material: the conversion returns false and leaves the target as it was, so
    // density is still 2.
    lua_pushnumber(L, 3);
    EXPECT_FALSE(luaval_to_physics_material(L, -1, &material));
    EXPECT_EQ(material.density, 2);
    lua_settop(L, depth);

    // Pushing the same record twice grows the stack by two separate tables, so a script that
    // changes one does not alter the other.
    physics_material_to_luaval(L, PhysicsMaterial(1, 2, 3));
    physics_material_to_luaval(L, PhysicsMaterial(1, 2, 3));
    EXPECT_EQ(lua_gettop(L), depth + 2);
    EXPECT_FALSE(lua_rawequal(L, -1, -2));
    lua_setglobal(L, "written");
    lua_settop(L, depth);
    EXPECT_EQ(eval("return written.density .. written.restitution .. written.friction"), "123");

    // Only three fields are filled in, so the rest shows what a new record holds: no shape, and
    // zero vectors for contact and normal. 0.5 has an exact binary form and prints the same after
    // its way through a float.
    PhysicsRayCastInfo info;
    info.start = Vec2(1, 2);
    info.end = Vec2(3, 4);
    info.fraction = 0.5f;
    physics_raycastinfo_to_luaval(L, info);
    EXPECT_EQ(lua_gettop(L), depth + 1);
    lua_setglobal(L, "hit");
    EXPECT_EQ(
        eval("return tostring(hit.shape) .. ' ' .. xy(hit.start) .. ' ' .. xy(hit.ended) .. ' ' "
             ".. xy(hit.contact) .. ' ' .. xy(hit.normal) .. ' ' .. hit.fraction"),
        "nil 1,2 3,4 0,0 0,0 0.5");
}

// Contacts through Lua handlers: a floor and balls dropped onto it, both with contact-test masks
// set, and one contact listener, which the dispatcher takes once a handler is registered.
class PhysicsContactScriptTest : public PhysicsScriptTest
{
protected:
    // The floor is a line at y = 100, and drop() places a ball of radius 10 at (200, 140), so
    // there are 30 units of free fall before they touch. drop() first removes the ball before it,
    // so a test can call it again and again with one ball in the scene. The listener is made here
    // but joins the dispatcher only when a test calls listen().
    void SetUp() override
    {
        PhysicsScriptTest::SetUp();
        run(R"(
            floorBody = kt.PhysicsBody:createEdgeSegment({x = 0, y = 100}, {x = 400, y = 100})
            floorBody:setContactTestBitmask(1)
            local floor = kt.Node:create()
            floor:setPhysicsBody(floorBody)
            scene:addChild(floor)
            function drop()
                if ball then ball:getNode():removeFromParent() end
                local node = kt.Node:create()
                ball = kt.PhysicsBody:createCircle(10)
                ball:setContactTestBitmask(1)
                node:setPhysicsBody(ball)
                node:setPosition(200, 140)
                scene:addChild(node)
            end
            listener = kt.EventListenerPhysicsContact:create()
            function listen()
                kt.Director:getInstance():getEventDispatcher()
                    :addEventListenerWithSceneGraphPriority(listener, scene)
            end
        )");
    }

    // Where a ball dropped now is a second later: on the floor (y about 111) or through it.
    std::string dropAndWatch()
    {
        // Sixty steps of 1/60 s make the second. The limit of 105 lies between the resting height
        // and the floor line at 100, so a ball that sinks in slightly still counts as resting.
        run("drop()");
        stepFrames(60);
        return eval("return ball:getPosition().y > 105 and 'rests' or 'falls through'");
    }
};

TEST_F(PhysicsContactScriptTest, ABeginHandlerDecidesWhetherABallRestsOnTheFloor)
{
    // A first handler is registered before listen(), because the dispatcher takes the listener
    // only then. 53 is the type of the begin handler. The cases below swap the function while the
    // listener stays in place.
    run("listener:registerScriptHandler(function() return true end, 53) listen()");
    const struct
    {
        const char* handler;
        const char* outcome;
    } cases[] = {
        {"function() return false end", "falls through"},
        // No answer counts as false.
        {"function() print('touched') end", "falls through"},
        {"function() return true end", "rests"},
    };
    // The handler is Lua source pasted into the call, so each round replaces the function of the
    // round before. The accepting case has to stay last: the post-solve check after the loop
    // relies on a begin handler that returns true.
    for (const auto& tested : cases)
    {
        run(std::string("listener:registerScriptHandler(") + tested.handler + ", 53)");
        EXPECT_EQ(dropAndWatch(), tested.outcome) << tested.handler;
    }
    // A post-solve handler's answer changes nothing.
    run("listener:registerScriptHandler(function() return false end, 55)");
    // Type 55 stands beside type 53 and does not replace it. Begin still accepts the contact, so
    // only the false from the post-solve handler could let the ball through.
    EXPECT_EQ(dropAndWatch(), "rests");
}

// A handler replaced on the same type is released; a type outside 53..56 changes nothing.
TEST_F(PhysicsContactScriptTest, ALaterHandlerOfTheSameTypeReplacesTheFirst)
{
    run("calls = '' listener:registerScriptHandler(function() calls = calls .. 'f' return true "
        "end, 53) "
        "listen()");
    // Read once the first handler is in place: an equal count later means that the new function
    // gained an id and the old one gave its id back.
    const int withF = handlerIds();
    run("listener:registerScriptHandler(function() calls = calls .. 'g' return true end, 53)");
    EXPECT_EQ(handlerIds(), withF);
    // 57 lies just past the valid types: the call returns nothing, and the function passed to it
    // takes up no id.
    EXPECT_EQ(
        eval("return select('#', listener:registerScriptHandler(function() calls = calls .. 'h' "
             "end, 57))"),
        "0");
    EXPECT_EQ(handlerIds(), withF);
    EXPECT_EQ(dropAndWatch(), "rests");
    // A single "g" shows that the first function is gone, that the one for type 57 was not called,
    // and that begin ran once for the ball's one landing.
    EXPECT_EQ(eval("return calls"), "g");
    expectErrorsAfterPosition({
        {"listener:registerScriptHandler(function() end)",
         "'registerScriptHandler' has wrong number of arguments: 1, was expecting 2\n"},
    });
}

// A begin handler that is released, or given a value that is not a function, leaves the listener
// without a begin callback, so contacts take effect, instead of rejecting every one.
TEST_F(PhysicsContactScriptTest, AReleasedOrClearedBeginHandlerLetsContactsTakeEffect)
{
    // The accepting handler comes first to show that a ball rests in this setup before anything is
    // taken away.
    run("listener:registerScriptHandler(function() return true end, 53) listen()");
    EXPECT_EQ(dropAndWatch(), "rests");
    // The handler is dropped through the manager, not through the listener. A begin callback left
    // in place without its function could give no answer, and no answer counts as false, so the
    // ball would fall through.
    run("ScriptHandlerMgr:getInstance():unregisterScriptHandler(listener, 53)");
    EXPECT_EQ(dropAndWatch(), "rests");

    // A rejecting handler is put in first, so that the rest expected at the end can only come from
    // its removal.
    run("listener:registerScriptHandler(function() return false end, 53)");
    EXPECT_EQ(dropAndWatch(), "falls through");
    test::LogCapture log;
    // nil is logged and still clears the slot: had the rejecting handler stayed, the ball would
    // fall through once more.
    run("listener:registerScriptHandler(nil, 53)");
    EXPECT_TRUE(log.contains("not a function")) << log.text();
    EXPECT_EQ(dropAndWatch(), "rests");
}

// What a begin handler is handed, and the views of the solve handlers, which die with their call.
TEST_F(PhysicsContactScriptTest, HandlersSeeTheContactAndTheirViewsOnlyDuringTheCall)
{
    // The "or" keeps the first contact's record in seen and the first view in kept, however often
    // the handlers run. Both are globals so that later scripts can look at them. The handler of
    // type 54 gets the view as its second argument, after the contact. Both handlers return true,
    // so the ball comes to rest.
    run(R"(
        seen = nil
        listener:registerScriptHandler(function(contact)
            local data = contact:getContactData()
            seen = seen or string.format('%s %s %d %d %s %s', tolua.type(contact),
                tostring(contact:getPreContactData()), contact:getEventCode(), data.POINT_MAX,
                tostring(#data.points >= 1 and #data.points <= 2), tolua.type(contact:getShapeA()))
            return true
        end, 53)
        listener:registerScriptHandler(function(contact, solve)
            kept = kept or solve
            solveType = tolua.type(solve)
            return true
        end, 54)
        listen()
    )");
    EXPECT_EQ(dropAndWatch(), "rests");
    // In order: the contact's class, no pre-contact data during begin, event code 1, POINT_MAX 4,
    // one or two contact points, and the class of shape A, which is the ball's circle.
    EXPECT_EQ(eval("return seen"), "kt.PhysicsContact nil 1 4 true kt.PhysicsShapeCircle");
    EXPECT_EQ(eval("return solveType"), "kt.PhysicsContactPreSolve");
    // The call that handed out kept is long over, so the view is refused. A script that needs its
    // numbers later has to read them inside the handler.
    EXPECT_EQ(
        errorAfterPosition("kept:getFriction()"),
        "error in function 'lua_kite_physics_PhysicsContactPreSolve_getFriction'.\n     "
        "argument #1 is 'kt.PhysicsContactPreSolve'; 'kt.PhysicsContactPreSolve' expected.\n");
}

TEST_F(PhysicsContactScriptTest, ListenersAnswerTheirEdgeCases)
{
    // The shapes need neither a body nor a world, since hitTest is called directly and no contact
    // takes place.
    run("a = kt.PhysicsShapeCircle:create(5) b = kt.PhysicsShapeCircle:create(5)");
    // For the listener on two shapes a nil is an ordinary answer: it matches neither shape, so the
    // result is false. The listener on two bodies, in the table below, raises an error for the
    // same call.
    expectResults({
        {"return kt.EventListenerPhysicsContactWithShapes:create(a, b):hitTest(nil, b)", "false"},
        {"return kt.EventListenerPhysicsContactWithShapes:create(a, b):hitTest(a, b)", "true"},
        {"return tolua.type(kt.EventListenerPhysicsContactWithGroup:create(3))",
         "kt.EventListenerPhysicsContactWithGroup"},
    });
    // In the last row create(nil, nil) goes through and the error comes from hitTest, as the
    // function name in the message shows.
    expectErrorsWithPosition({
        {"kt.EventListenerPhysicsContactWithGroup:create('x')",
         "invalid arguments in function "
         "'lua_kite_physics_EventListenerPhysicsContactWithGroup_create'"},
        {"kt.EventListenerPhysicsContact:create(1)",
         "kt.EventListenerPhysicsContact:create has wrong number of arguments: 1, was expecting "
         "0\n "},
        {"kt.EventListenerPhysicsContactWithBodies:create(nil, nil):hitTest(nil, b)",
         "invalid arguments in function "
         "'lua_kite_physics_EventListenerPhysicsContactWithBodies_hitTest' (argument 1 is nil)"},
    });
}

TEST_F(PhysicsScriptTest, JointsAnswerTheirEdgeCases)
{
    // Both boxes are global, because the joints below connect these same two bodies. The frame
    // lets them join the world first.
    run("a = box(100, 300, 10, 10, true) b = box(140, 300, 10, 10, true)");
    stepFrames(1);
    // construct comes in forms of different length: the rotary limit takes the bodies alone or
    // with two more numbers, and the gear's last argument is its ratio. setTag returns the joint,
    // so getTag can follow it. removeFormWorld is the registered spelling, and the usual one gives
    // nil.
    expectResults({
        {"return tolua.type(kt.PhysicsJointRotaryLimit:construct(a, b)) .. ' ' "
         ".. tolua.type(kt.PhysicsJointRotaryLimit:construct(a, b, -1, 1))",
         "kt.PhysicsJointRotaryLimit kt.PhysicsJointRotaryLimit"},
        {"local gear = kt.PhysicsJointGear:construct(a, b, 0, 2) "
         "return tolua.type(gear) .. ' ' .. gear:getRatio() .. ' ' .. tostring(gear:getBodyA() == "
         "a) "
         ".. ' ' .. gear:setTag(7):getTag()",
         "kt.PhysicsJointGear 2 true 7"},
        {"return tostring(kt.PhysicsJointFixed:construct(a, b, {x = 0, y = 0}):getWorld())", "nil"},
        {"return type(kt.PhysicsJoint.removeFormWorld) .. ' ' .. "
         "type(kt.PhysicsJoint.removeFromWorld)",
         "function nil"},
    });
    // The rotary limit takes two or four arguments, so three are refused and four are named as
    // expected. A wrong type in third place gives the pin joint's count message, "3, was expecting
    // 3", while the motor reports invalid arguments.
    expectErrorsWithPosition({
        {"kt.PhysicsJointRotaryLimit:construct(a, b, 1)",
         "kt.PhysicsJointRotaryLimit:construct has wrong number of arguments: 3, was expecting 4"},
        {"kt.PhysicsJointPin:construct(a, b, 'x')",
         "kt.PhysicsJointPin:construct has wrong number of arguments: 3, was expecting 3"},
        {"kt.PhysicsJointMotor:construct(a, b, 'x')",
         "invalid arguments in function 'lua_kite_physics_PhysicsJointMotor_construct'"},
        {"kt.PhysicsJointFixed:construct(nil, b, {x = 0, y = 0})",
         "invalid arguments in function 'lua_kite_physics_PhysicsJointFixed_construct' (argument 1 "
         "is nil)"},
    });

    // A joint joins the world at its next update; its body lists it under its own class.
    run("fixed = kt.PhysicsJointFixed:construct(a, b, {x = 120, y = 300}) world:addJoint(fixed)");
    // Between addJoint and the next step the joint only waits, so it has no world yet.
    EXPECT_EQ(eval("return tostring(fixed:getWorld())"), "nil");
    stepFrames(1);
    EXPECT_EQ(eval("return rawequal(fixed:getWorld(), scene:getPhysicsWorld())"), "true");
    // The joint is looked up by identity, so an empty result would mean that getJoints() does not
    // hand out the handle the script already has.
    EXPECT_EQ(eval("local found = '' for _, joint in ipairs(a:getJoints()) do "
                   "if rawequal(joint, fixed) then found = tolua.type(joint) end end return found"),
              "kt.PhysicsJointFixed");
    // A new body has an empty list, not nil, so # and ipairs work on it at once.
    EXPECT_EQ(eval("return #box(300, 300, 10, 10, true):getJoints()"), "0");

    // Removed with the default, the joint is deleted: the kept handle is refused.
    run("world:removeJoint(fixed)");
    stepFrames(1);
    // The found type is the class the joint was made with, and the expected type is the base class
    // that getTag is bound on.
    EXPECT_EQ(errorAfterPosition("fixed:getTag()"),
              "error in function 'lua_kite_physics_PhysicsJoint_getTag'.\n     argument #1 is "
              "'kt.PhysicsJointFixed'; 'kt.PhysicsJoint' expected.\n");
    // Kept by removeJoint(j, false) and removeAllJoints(false), it lives on.
    run("kept = kt.PhysicsJointFixed:construct(a, b, {x = 120, y = 300}) world:addJoint(kept)");
    stepFrames(1);
    // Here the tag is read at once after the removal, in the same script; 0 is the tag of a joint
    // that was given none.
    EXPECT_EQ(eval("world:removeAllJoints(false) return kept:getTag()"), "0");
    stepFrames(1);
    // The second look comes a step later, because a deletion put off to the next update would show
    // only then.
    EXPECT_EQ(eval("return tostring(kept:getWorld()) .. ' ' .. kept:getTag()"), "nil 0");
    // Without an argument, removeAllJoints deletes them.
    run("gone = kt.PhysicsJointPin:construct(a, b, {x = 120, y = 300}) world:addJoint(gone)");
    stepFrames(1);
    run("world:removeAllJoints()");
    stepFrames(1);
    EXPECT_EQ(errorAfterPosition("gone:getTag()"),
              "error in function 'lua_kite_physics_PhysicsJoint_getTag'.\n     argument #1 is "
              "'kt.PhysicsJointPin'; 'kt.PhysicsJoint' expected.\n");
}

// Hostile values from a script: every joint kind, each constructor argument and each setter given
// NaN, the infinities, 1e300 (infinite as a float), -1 and anchors out of reach or a groove of no
// length. The library ended the process on many; now the process lives through 120 steps, every
// body stays finite, and no value that is not finite reaches a joint.
TEST_F(PhysicsScriptTest, EveryJointKindSurvivesHostileValues)
{
    // Without gravity only the joints can move the boxes. pair() gives each pair its own place in
    // a grid of 40 columns, 60 apart: pair 41 stands at x = 1 * 60, y = 1 * 60. For each
    // constructor argument the good list is copied and one entry replaced; a point is tried twice,
    // with the bad number in x and then in y. construct may return nil, so a joint is added and
    // counted only if there is one.
    run(R"(
        world:setGravity({x = 0, y = 0})
        function P(x, y) return {x = x, y = y} end
        local hostile = {0 / 0, math.huge, -math.huge, 1e300, -1, 1e30}
        local spot = 0
        local function pair()
            spot = spot + 1
            local x, y = spot % 40 * 60, math.floor(spot / 40) * 60
            return box(x, y, 10, 10, true), box(x + 20, y, 10, 10, true)
        end
        -- Each kind: its constructor's arguments after the bodies, and its setters.
        kinds = {
            {'PhysicsJointPin', {P(5, 0)}, {}},
            {'PhysicsJointPin', {P(0, 0), P(0, 0)}, {}},
            {'PhysicsJointFixed', {P(10, 0)}, {}},
            {'PhysicsJointDistance', {P(0, 0), P(0, 0)}, {'setDistance'}},
            {'PhysicsJointLimit', {P(0, 0), P(0, 0), 10, 30},
             {'setMin', 'setMax', 'setAnchr1', 'setAnchr2'}},
            {'PhysicsJointSpring', {P(0, 0), P(0, 0), 10, 1},
             {'setRestLength', 'setStiffness', 'setDamping', 'setAnchr1', 'setAnchr2'}},
            {'PhysicsJointGroove', {P(-10, 0), P(10, 0), P(0, 0)},
             {'setGrooveA', 'setGrooveB', 'setAnchr2'}},
            {'PhysicsJointRotarySpring', {10, 1}, {'setRestAngle', 'setStiffness', 'setDamping'}},
            {'PhysicsJointRotaryLimit', {-1, 1}, {'setMin', 'setMax'}},
            {'PhysicsJointRatchet', {0, 0.5}, {'setAngle', 'setPhase', 'setRatchet'}},
            {'PhysicsJointGear', {0, 2}, {'setPhase', 'setRatio'}},
            {'PhysicsJointMotor', {1}, {'setRate'}},
        }
        notFiniteTaken, made = 0, 0
        live = {}
        local function notFinite(v)
            if type(v) == 'table' then return notFinite(v.x) or notFinite(v.y) end
            return v ~= v or v >= 3.5e38 or v <= -3.5e38
        end
        for _, kind in ipairs(kinds) do
            local class, args = kt[kind[1]], kind[2]
            for i, good in ipairs(args) do
                for _, v in ipairs(hostile) do
                    local values = type(good) == 'table' and {P(v, good.y), P(good.x, v)} or {v}
                    for _, value in ipairs(values) do
                        local given = {unpack(args)}
                        given[i] = value
                        local a, b = pair()
                        local joint = class:construct(a, b, unpack(given))
                        if joint then
                            world:addJoint(joint)
                            made = made + 1
                            if notFinite(value) then notFiniteTaken = notFiniteTaken + 1 end
                        end
                    end
                end
            end
            local a, b = pair()
            live[#live + 1] = {class:construct(a, b, unpack(args)), kind[3]}
            world:addJoint(live[#live][1])
        end
        local a, b = pair()
        degenerate = kt.PhysicsJointGroove:construct(a, b, P(5, 5), P(5, 5), P(0, 0))
        if degenerate then world:addJoint(degenerate) end
    )");
    // Counts the joints that were made although the tried value was not finite. The limit of
    // 3.5e38 lies just above the largest float, about 3.4e38, so 1e300 counts as infinite, while
    // 1e30 and -1 are finite and may give a joint. NaN is caught by v ~= v.
    EXPECT_EQ(eval("return notFiniteTaken"), "0");
    // Both ends of this groove are (5, 5), so it has no length and no joint may come of it.
    EXPECT_EQ(eval("return tostring(degenerate)"), "nil");
    // The joints join the world in this step, so the setters below act on joints in use and not on
    // waiting ones.
    stepFrames(1);
    test::LogCapture log;
    // live holds one joint per row of kinds, made with good arguments, together with the names of
    // its setters. Setters with Anchr or Groove in their name take a point, the others a number.
    // live[7] is the groove because its row is the seventh in kinds, so moving the rows changes
    // what this index means. The last call would shrink that groove to no length.
    run(R"(
        for _, entry in ipairs(live) do
            local joint, setters = entry[1], entry[2]
            for _, v in ipairs({0 / 0, math.huge, -math.huge, 1e300, -1, 0}) do
                for _, setter in ipairs(setters) do
                    local point = setter:find('Anchr') or setter:find('Groove')
                    joint[setter](joint, point and P(v, 0) or v)
                end
                joint:setMaxForce(v)
            end
        end
        local groove = live[7][1]
        groove:setGrooveA(groove:getGrooveB())
    )");
    // At least one refusal has to be logged; which values were turned down is not checked here.
    EXPECT_TRUE(log.contains("refused")) << log.text();
    // Two seconds of stepping give a bad number that got through time to spread into positions and
    // speeds, which the next script looks at.
    stepFrames(120);
    // Both strings read the number of bodies from the world, so it need not be known in advance;
    // only the count of bad bodies and the joint part can differ. v == v is false for NaN. #live
    // == 12 shows that the first script went through all twelve rows of kinds.
    EXPECT_EQ(eval(R"(
        local function finite(v) return v == v and v > -math.huge and v < math.huge end
        local bad = 0
        for _, body in ipairs(world:getAllBodies()) do
            local p, v = body:getPosition(), body:getVelocity()
            if not (finite(p.x) and finite(p.y) and finite(v.x) and finite(v.y)
                    and finite(body:getAngularVelocity()) and finite(body:getRotation())) then
                bad = bad + 1
            end
        end
        return #world:getAllBodies() .. ' bodies, ' .. bad .. ' not finite, joints ' ..
            tostring(#live == 12 and made > 0)
    )"),
              eval("return #world:getAllBodies() .. ' bodies, 0 not finite, joints true'"));
}

// The contact-data record as a table.
TEST_F(PhysicsScriptTest, ContactDataConvertsAsATableOfItsPoints)
{
    // A null record becomes nil. The stack then goes back to its depth, as the count after the
    // second conversion starts from there.
    const int depth = lua_gettop(L);
    physics_contactdata_to_luaval(L, nullptr);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_settop(L, depth);
    PhysicsContactData data;
    // Two points are filled in but the count says one, so the list has to stop there: (5, 6) must
    // not appear, and #data.points is 1.
    data.count = 1;
    data.points[0] = Vec2(3, 4);
    data.points[1] = Vec2(5, 6);
    data.normal = Vec2(0, 1);
    physics_contactdata_to_luaval(L, &data);
    EXPECT_EQ(lua_gettop(L), depth + 1);
    lua_setglobal(L, "data");
    // POINT_MAX travels in the same table and reads 4 however many points are in use.
    EXPECT_EQ(
        eval("return #data.points .. ' ' .. xy(data.points[1]) .. ' ' .. xy(data.normal) .. ' ' "
             ".. data.POINT_MAX"),
        "1 3,4 0,1 4");
}

} // namespace
} // namespace kite
