/*
 * Runs whole frames to check that nodes and their physics bodies agree on place and turn, and that
 * the drawn pixels follow. A test puts a body on a node, adds the node to a scene and calls
 * stepFrames(), then reads the node, the body or the rendered view. The order of attaching,
 * rotating and running matters, because a body joins the world during a frame, and the frame that
 * brings it in need not step.
 */
#include "kite/physics/PhysicsShapeBox.h"
#include "kite/physics/PhysicsShapePolygon.h"
#include "tests/scene/physics/PhysicsSceneFixture.h"
#include "tests/scene/SolidSprites.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

using PhysicsSceneTest = test::PhysicsSceneFixture;

TEST_F(PhysicsSceneTest, AMirroredPolygonStillRestsOnAFloor)
{
    place(PhysicsBody::createEdgeSegment(Vec2(-100, 0), Vec2(200, 0)), Vec2::ZERO);
    // These points run clockwise, so the mirroring by setScale(-1, 1) turns them
    // counter-clockwise. A signed area would change sign with them, which the area check below
    // would catch.
    const Vec2 wedge[] = {Vec2(-5, -5), Vec2(-5, 5), Vec2(5, -5)};
    PhysicsBody* body = PhysicsBody::createPolygon(wedge, 3);
    body->getFirstShape()->setScale(-1, 1);
    EXPECT_GT(static_cast<PhysicsShapePolygon*>(body->getFirstShape())->calculateArea(), 0);
    Node* node = place(body, Vec2(32, 30));
    // Three seconds leave time to settle, as the fall of about 24 points takes some 0.7 s under
    // gravity 98. The lowest corners lie 5 below the origin, so a height between 3 and 6 means the
    // wedge rests on the floor.
    stepFrames(180);
    EXPECT_GT(node->getPositionY(), 3);
    EXPECT_LT(node->getPositionY(), 6);
}

// A node rotated before the world has ever stepped keeps its turn, however its body, its parent
// and its scene come together; one rotated once the world runs keeps it as well.
TEST_F(PhysicsSceneTest, ARotationGivenBeforeTheFirstStepIsKept)
{
    enum class Start
    {
        BEFORE_RUN, // the scene is filled, then run
        AFTER_RUN, // the scene runs, then is filled before its first frame
        AFTER_ENTERING, // filled after the scene's first frame, which does not step
        AFTER_STEPPING, // filled once the world has stepped
    };
    const struct
    {
        const char* name;
        Start start;
        bool rotateFirst;
        bool underLayer;
        bool isStatic;
    } cases[] = {
        {"rotated then attached, before the run", Start::BEFORE_RUN, true, false, false},
        {"attached then rotated, before the run", Start::BEFORE_RUN, false, false, false},
        {"rotated then attached, after the run", Start::AFTER_RUN, true, false, false},
        {"attached then rotated, after the run", Start::AFTER_RUN, false, false, false},
        {"after the scene entered", Start::AFTER_ENTERING, false, false, false},
        {"under a turned layer", Start::AFTER_RUN, false, true, false},
        {"static", Start::BEFORE_RUN, true, false, true},
        {"static under a turned layer", Start::AFTER_RUN, false, true, true},
        {"spawned mid-game", Start::AFTER_STEPPING, false, false, false},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        restart();
        // The fixture already runs `scene`, so a BEFORE_RUN row needs a second scene to fill while
        // it is not running. AFTER_RUN takes no branch: it fills `scene` before any frame.
        Scene* target = scene;
        if (row.start == Start::BEFORE_RUN)
            target = Scene::createWithPhysics();
        else if (row.start == Start::AFTER_ENTERING)
            stepFrames(1);
        else if (row.start == Start::AFTER_STEPPING)
            stepFrames(3);

        Node* parent = target;
        if (row.underLayer)
        {
            parent = Node::create();
            parent->setPosition(10, 5);
            parent->setRotation(10);
            target->addChild(parent);
        }
        PhysicsBody* body = PhysicsBody::createBox(Size(4, 4));
        body->setDynamic(!row.isStatic);
        // Without gravity the body stays at its start, so the position checks below can expect 30,
        // 20 on each frame.
        body->setGravityEnable(false);
        Node* node = Node::create();
        node->setPosition(30, 20);
        if (row.rotateFirst)
            node->setRotation(30);
        node->setPhysicsBody(body);
        parent->addChild(node);
        if (!row.rotateFirst)
            node->setRotation(30);
        if (row.start == Start::BEFORE_RUN)
            runWithScene(target);

        // A node's rotation is relative to its parent, while the body's is in scene coordinates:
        // 10 for the layer plus 30 for the node gives 40.
        const float sceneRotation = row.underLayer ? 40.0f : 30.0f;
        // One frame would not be enough: it may bring the body in without stepping, and a lost
        // turn shows once a step has written the body back to the node.
        for (int frame = 1; frame <= 3; ++frame)
        {
            stepFrames(1);
            EXPECT_NEAR(node->getRotation(), 30.0f, 1e-3f) << "frame " << frame;
            EXPECT_NEAR(body->getRotation(), sceneRotation, 1e-3f) << "frame " << frame;
            EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f) << "frame " << frame;
            EXPECT_NEAR(node->getPositionY(), 20.0f, 1e-3f) << "frame " << frame;
        }
    }
}

using PhysicsPixelTest = test::PhysicsViewFixture;

TEST_F(PhysicsPixelTest, AFallingSpriteIsDrawnWhereTheSimulationPutsIt)
{
    Sprite* sprite = test::pixelSprite(std::vector<std::uint32_t>(16, test::kOpaqueWhite), 4, 4);
    sprite->setPosition(32, 40);
    sprite->setPhysicsBody(PhysicsBody::createBox(Size(4, 4)));
    scene->addChild(sprite);
    // The first frame brings the body in; thirty steps follow, the first of which moves nothing.
    stepFrames(31);
    // The thirty steps move 0 + 1 + ... + 29 = 435 times 98 / 3600, about 11.84 points, and 40 -
    // 11.84 = 28.16.
    EXPECT_NEAR(sprite->getPositionY(), 28.16f, 0.01f);
    // The 4 x 4 sprite now spans y 26.16 to 30.16, which covers the centres of rows 26 to 29.
    for (int row = 26; row <= 29; ++row)
    {
        for (int column = 30; column <= 33; ++column)
            EXPECT_EQ(test::readPixelRGBA(column, row), test::kOpaqueWhite)
                << column << ", " << row;
    }
    // These rows are where the sprite began, around y = 40, so black here shows that nothing is
    // still drawn at the old place.
    for (int row = 38; row <= 41; ++row)
        EXPECT_EQ(test::readPixelRGBA(32, row), test::kOpaqueBlack) << "row " << row;
}

} // namespace
} // namespace kite
