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
    const Vec2 wedge[] = {Vec2(-5, -5), Vec2(-5, 5), Vec2(5, -5)};
    PhysicsBody* body = PhysicsBody::createPolygon(wedge, 3);
    body->getFirstShape()->setScale(-1, 1);
    EXPECT_GT(static_cast<PhysicsShapePolygon*>(body->getFirstShape())->calculateArea(), 0);
    Node* node = place(body, Vec2(32, 30));
    stepFrames(180);
    EXPECT_GT(node->getPositionY(), 3);
    EXPECT_LT(node->getPositionY(), 6);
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
    EXPECT_NEAR(sprite->getPositionY(), 28.16f, 0.01f);
    for (int row = 26; row <= 29; ++row)
    {
        for (int column = 30; column <= 33; ++column)
            EXPECT_EQ(test::readPixelRGBA(column, row), test::kOpaqueWhite)
                << column << ", " << row;
    }
    for (int row = 38; row <= 41; ++row)
        EXPECT_EQ(test::readPixelRGBA(32, row), test::kOpaqueBlack) << "row " << row;
}

} // namespace
} // namespace kite
