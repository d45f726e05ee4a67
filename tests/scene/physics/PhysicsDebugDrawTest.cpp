/*
 * Draws a physics world's debug picture into a 64 x 48 headless view and reads single pixels back
 * to judge it. Each test builds bodies and joints, sets the world's draw mask, steps some frames
 * so that the picture reaches the screen, and then probes points worked out from the shapes'
 * geometry. The colours tell the parts apart: red for shapes, blue for a joint's line, green for
 * its anchors. Bodies are static or free of gravity, so the expected coordinates hold from frame
 * to frame.
 */
#include "kite/physics/PhysicsJointDistance.h"
#include "kite/physics/PhysicsJointFixed.h"
#include "kite/physics/PhysicsJointGear.h"
#include "kite/scene/DrawNode.h"
#include "tests/scene/physics/PhysicsSceneFixture.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kite::physics_debug_draw_test {

struct Pixel
{
    int r, g, b;
};

Pixel pixelAt(int x, int y)
{
    // Red sits in the top byte and alpha in the lowest, which is dropped: 0xFF000080 gives {255,
    // 0, 0}.
    const std::uint32_t rgba = test::readPixelRGBA(x, y);
    return {int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF)};
}

bool isRed(int x, int y)
{
    // The floor of 200 tells an outline from a shape's dimmer fill: a fill of about 77 is neither
    // red nor black to these helpers.
    const Pixel p = pixelAt(x, y);
    return p.r >= 200 && p.g <= 8 && p.b <= 8;
}

bool isBlack(int x, int y)
{
    const Pixel p = pixelAt(x, y);
    return p.r == 0 && p.g == 0 && p.b == 0;
}

bool isGreen(int x, int y)
{
    const Pixel p = pixelAt(x, y);
    return p.r <= 8 && p.g >= 247 && p.b <= 8;
}

bool isBlue(int x, int y)
{
    const Pixel p = pixelAt(x, y);
    return p.r <= 8 && p.g <= 8 && p.b >= 247;
}

bool frameIsBlack()
{
    for (std::uint32_t rgba : test::readFrameRGBA(64, 48))
    {
        // The shift drops alpha, so opaque black, 0x000000FF, counts as black too.
        if ((rgba >> 8) != 0)
            return false;
    }
    return true;
}

// The shared 64 x 48 view, one point to a pixel, with no gravity.
class PhysicsDebugDrawTest : public test::PhysicsViewFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the next line already uses `world`.
        test::PhysicsViewFixture::SetUp();
        world->setGravity(Vec2::ZERO);
        // The first frame after a start has no time in it, and a visit without a step would read a
        // turn given before it back from the body.
        stepFrames(1);
    }

    // Returns the body so that a call can be chained onto it, as the disabled-body row does with
    // setEnable(false).
    PhysicsBody* still(PhysicsBody* body, const Vec2& position)
    {
        body->setDynamic(false);
        place(body, position);
        return body;
    }

    // A static 20 x 10 box at (20, 24), a static circle of radius 8 at (48, 24) and a distance joint
    // between two small bodies at (8, 8) and (56, 8).
    void buildScene()
    {
        still(PhysicsBody::createBox(Size(20, 10)), Vec2(20, 24));
        still(PhysicsBody::createCircle(8), Vec2(48, 24));
        PhysicsBody* left = PhysicsBody::createBox(Size(2, 2));
        PhysicsBody* right = PhysicsBody::createBox(Size(2, 2));
        place(left, Vec2(8, 8));
        place(right, Vec2(56, 8));
        // Bodies take their nodes' places in a step, so the joint is made between bodies that
        // already stand 48 points apart.
        stepFrames(1);
        world->addJoint(PhysicsJointDistance::construct(left, right, Vec2::ZERO, Vec2::ZERO));
    }

    DrawNode* drawNode() const
    {
        // Looks through the scene's direct children only and gives the first DrawNode, or null
        // when there is none. Tests use that to tell "node gone" from "node there but nothing
        // drawn".
        for (Node* child : scene->getChildren())
        {
            if (auto* node = dynamic_cast<DrawNode*>(child))
                return node;
        }
        return nullptr;
    }
};

TEST_F(PhysicsDebugDrawTest, TheMaskChoosesWhatIsDrawn)
{
    buildScene();
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_SHAPE);
    // The box covers x 10 to 30 and y 19 to 29, so its outermost pixels are columns 10 and 29 and
    // rows 19 and 28, which are the four points probed.
    stepFrames(2);
    for (auto [x, y] : {std::pair(10, 24), std::pair(29, 24), std::pair(20, 19), std::pair(20, 28)})
        EXPECT_TRUE(isRed(x, y)) << x << ", " << y;
    const Pixel fill = pixelAt(20, 24);
    EXPECT_NEAR(fill.r, 77, 8);
    EXPECT_EQ(fill.g + fill.b, 0);
    // Centre x 48 plus radius 8 gives 56.
    EXPECT_TRUE(isRed(56, 24)) << "the circle's first point";
    EXPECT_TRUE(isBlack(20, 35));
    EXPECT_TRUE(isBlack(32, 8)) << "no joints";

    // A new mask replaces the old one, so the shapes have to vanish as the joint appears. (32, 8)
    // is the middle of the line from (8, 8) to (56, 8).
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_JOINT);
    stepFrames(1);
    EXPECT_TRUE(isBlue(32, 8));
    EXPECT_TRUE(isGreen(8, 8));
    EXPECT_TRUE(isGreen(56, 8));
    EXPECT_TRUE(isBlack(20, 24)) << "no shapes";

    // None of the four bodies touch, so there is no contact to draw: the node exists and the frame
    // is still black.
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_CONTACT);
    stepFrames(1);
    EXPECT_NE(drawNode(), nullptr);
    EXPECT_TRUE(frameIsBlack());

    // Off: the node leaves the scene at once.
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_SHAPE);
    stepFrames(1);
    ASSERT_TRUE(isRed(10, 24));
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_NONE);
    // Checked before any further frame, because the node must go within the call that sets the
    // mask.
    EXPECT_EQ(drawNode(), nullptr);
    EXPECT_EQ(world->getDebugDraw(), nullptr);
    stepFrames(1);
    EXPECT_TRUE(frameIsBlack());
}

TEST_F(PhysicsDebugDrawTest, TheLastPictureStaysWhenTheLastBodyLeaves)
{
    buildScene();
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    stepFrames(2);
    ASSERT_TRUE(isRed(10, 24));
    std::vector<Node*> carriers;
    // The nodes are collected first, since removing one takes its body out of the world's list,
    // which must not change while it is walked.
    for (PhysicsBody* body : world->getAllBodies())
        carriers.push_back(body->getNode());
    for (Node* node : carriers)
        node->removeFromParent();
    stepFrames(2);
    EXPECT_TRUE(world->getAllBodies().empty());
    EXPECT_TRUE(isRed(10, 24));
    EXPECT_TRUE(isBlue(32, 8));
}

// A draw node the scene let go of is kept and comes back with the next picture.
TEST_F(PhysicsDebugDrawTest, TheViewSurvivesASceneEmptiedOfItsChildren)
{
    still(PhysicsBody::createBox(Size(20, 10)), Vec2(20, 24));
    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    stepFrames(2);
    ASSERT_TRUE(isRed(10, 24));
    scene->removeAllChildren();
    // Drops the references still pending in the pool, so that what outlives the removal does so
    // because something holds it.
    PoolManager::getInstance()->getCurrentPool()->clear();
    still(PhysicsBody::createBox(Size(20, 10)), Vec2(20, 24));
    stepFrames(3);
    EXPECT_NE(drawNode(), nullptr);
    EXPECT_TRUE(isRed(10, 24));
}

TEST_F(PhysicsDebugDrawTest, ShapesAndJointsAreDrawnWhereTheLibraryHasThem)
{
    // One row of the table: `build` fills a fresh world, `mask` is then set, and `check` probes
    // the frame three steps later.
    struct Case
    {
        const char* name;
        int mask;
        std::function<void()> build;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a circle off its body's centre, the body turned a quarter clockwise",
         PhysicsWorld::DEBUGDRAW_SHAPE,
         [this] {
             Node* node =
                 place(PhysicsBody::createCircle(4, PHYSICS_BODY_DEFAULT_MATERIAL, Vec2(5, 0)),
                       Vec2(32, 24));
             // The quarter turn takes the offset (5, 0) to (0, -5), so the circle is centred on
             // (32, 19). Left unturned it would be centred on (37, 24), which must be black.
             node->setRotation(90);
         },
         [] {
             EXPECT_NEAR(pixelAt(32, 19).r, 77, 8) << "filled around (32, 19)";
             EXPECT_TRUE(isBlack(37, 24));
         }},
        {"an edge segment of border 0", PhysicsWorld::DEBUGDRAW_SHAPE,
         [this] {
             place(PhysicsBody::createEdgeSegment(Vec2(10, 30), Vec2(50, 30),
                                                  PHYSICS_BODY_DEFAULT_MATERIAL, 0),
                   Vec2::ZERO);
         },
         [] {
             EXPECT_TRUE(isRed(30, 30));
             EXPECT_TRUE(isBlack(30, 33));
         }},
        {"a gear shows nothing, a fixed joint its anchors", PhysicsWorld::DEBUGDRAW_JOINT,
         [this] {
             PhysicsBody* a = PhysicsBody::createBox(Size(2, 2));
             PhysicsBody* b = PhysicsBody::createBox(Size(2, 2));
             PhysicsBody* c = PhysicsBody::createBox(Size(2, 2));
             PhysicsBody* d = PhysicsBody::createBox(Size(2, 2));
             // The geared pair stands at y 40 and the fixed pair at y 10, so that neither joint's
             // drawing can be taken for the other's.
             place(a, Vec2(16, 40)), place(b, Vec2(48, 40));
             place(c, Vec2(16, 10)), place(d, Vec2(48, 10));
             world->addJoint(PhysicsJointGear::construct(a, b, 0, 1));
             world->addJoint(PhysicsJointFixed::construct(c, d, Vec2(32, 10)));
         },
         [] {
             EXPECT_TRUE(isGreen(32, 10));
             for (auto [x, y] : {std::pair(16, 40), std::pair(48, 40), std::pair(32, 40)})
                 EXPECT_TRUE(isBlack(x, y)) << x << ", " << y;
         }},
        {"a disabled body", PhysicsWorld::DEBUGDRAW_SHAPE,
         [this] {
             still(PhysicsBody::createBox(Size(20, 10)), Vec2(20, 24))->setEnable(false);
             still(PhysicsBody::createCircle(8), Vec2(48, 24));
         },
         [] {
             EXPECT_TRUE(isBlack(10, 24));
             // The enabled circle shows that shapes were drawn at all, so the black box edge means
             // the body was skipped.
             EXPECT_TRUE(isRed(56, 24));
         }},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Comes before `build`, which places its bodies through the fixture and so needs the new
        // scene in position.
        restart();
        row.build();
        world->setDebugDrawMask(row.mask);
        stepFrames(3);
        row.check();
    }
}

} // namespace kite::physics_debug_draw_test
