/*
 * Checks how ColliderDetector moves contour vertices by a matrix, which contours its bodies hold,
 * and where isSpriteContainPoint() draws the edge of a sprite. The detector tests start from a
 * triangle in one body and read the calculated vertices back through calculated(). The fixture's
 * objects are autoreleased and stay valid until TearDown() clears the pool.
 */
#include "kite/editor-support/studio/armature/ColliderDetector.h"
#include "kite/editor-support/studio/armature/SpriteContainPoint.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Sprite.h"
#include "tests/scene/SpriteTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace studio;
using kite::Mat4;
using kite::Vec2;

namespace {

class ColliderDetectorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        contour = ContourData::create();
        for (const Vec2& vertex : {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10)})
            contour->addVertex(vertex);
        // The body is made after the triangle is complete, so it has room for three vertices;
        // later additions to the contour do not enlarge it.
        detector = ColliderDetector::create(nullptr);
        detector->addContourData(contour);
    }
    void TearDown() override { kite::PoolManager::getInstance()->getCurrentPool()->clear(); }

    // Mat4 is stored by columns, so elements 12 and 13 carry the x and y shift.
    static Mat4 translation(float x, float y)
    {
        Mat4 matrix = Mat4::IDENTITY;
        matrix.m[12] = x;
        matrix.m[13] = y;
        return matrix;
    }
    // Returns the body's own list, not a copy, so it shows the latest update. The body index must
    // exist.
    std::vector<Vec2>& calculated(int body = 0)
    {
        return detector->getColliderBodyList().at(body)->getCalculatedVertexList();
    }

    ContourData* contour = nullptr;
    ColliderDetector* detector = nullptr;
};

TEST_F(ColliderDetectorTest, OnlyAnActiveDetectorMovesItsContours)
{
    Mat4 moved = translation(5, 5);
    ASSERT_EQ(calculated().size(), 3u);
    detector->updateTransform(moved);
    // The list has its full size from the start, and the ignored update leaves it at zeros.
    EXPECT_EQ(calculated(), std::vector<Vec2>(3, Vec2::ZERO));

    detector->setActive(true);
    detector->updateTransform(moved);
    EXPECT_EQ(calculated(), (std::vector<Vec2>{Vec2(5, 5), Vec2(15, 5), Vec2(15, 15)}));

    // Switched off, it keeps the last vertices it computed.
    detector->setActive(false);
    Mat4 elsewhere = translation(100, 0);
    detector->updateTransform(elsewhere);
    // An update that went through would have put the first vertex at (100, 0).
    EXPECT_EQ(calculated().front(), Vec2(5, 5));
}

TEST_F(ColliderDetectorTest, BodiesComputeNoMoreVerticesThanTheyHold)
{
    // The fourth vertex comes after the body was made, so only three are computed. The null
    // contour still gets a body, with an empty list.
    contour->addVertex(Vec2(0, 10));
    detector->addContourData(nullptr);
    detector->setActive(true);
    Mat4 moved = translation(1, 2);
    detector->updateTransform(moved);
    EXPECT_EQ(calculated(0), (std::vector<Vec2>{Vec2(1, 2), Vec2(11, 2), Vec2(11, 12)}));
    EXPECT_TRUE(calculated(1).empty());
    EXPECT_EQ(detector->getColliderBodyList().at(1)->getContourData(), nullptr);
}

TEST_F(ColliderDetectorTest, BodiesHoldTheirContoursUntilRemoved)
{
    const uint32_t held = contour->getReferenceCount();
    kite::Vector<ContourData*> contours{contour, ContourData::create()};
    detector->addContourDataList(contours);
    EXPECT_EQ(detector->getColliderBodyList().size(), 3);
    EXPECT_EQ(contour->getReferenceCount(), held + 2); // the list above and one more body

    detector->init();
    EXPECT_TRUE(detector->getColliderBodyList().empty());
    // The count was taken with one body holding the contour. The list and the second body add two,
    // then init() drops both bodies while the list still lives, so held + 2 - 2 remains.
    EXPECT_EQ(contour->getReferenceCount(), held);
}

class SpriteContainPointTest : public kite::test::SpriteFixture
{};

TEST_F(SpriteContainPointTest, AllFourEdgesAreInside)
{
    kite::Sprite* sprite = kite::Sprite::create(kPicture, kite::Rect(0, 0, 8, 8));
    ASSERT_NE(sprite, nullptr);
    // With the anchor at the corner, the 8 x 8 sprite covers x 20 to 28 and y 10 to 18, borders
    // included. The misses lie half a unit outside.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(Vec2(20, 10));

    struct Case
    {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {Vec2(20, 10), true},     {Vec2(28, 12), true},     {Vec2(22, 18), true},
        {Vec2(28, 18), true},     {Vec2(28.5f, 12), false}, {Vec2(22, 18.5f), false},
        {Vec2(19.5f, 12), false}, {Vec2(22, 9.5f), false},
    };
    for (const Case& c : cases)
    {
        Vec2 local;
        EXPECT_EQ(isSpriteContainPoint(sprite, c.point, local), c.inside)
            << c.point.x << ", " << c.point.y;
        // The local point is filled in for misses as well as hits.
        EXPECT_EQ(local, c.point - Vec2(20, 10));
    }

    // The capture has to exist before the call whose message it should catch.
    kite::test::LogCapture log;
    Vec2 local(1, 1);
    EXPECT_FALSE(isSpriteContainPoint(nullptr, Vec2::ZERO, local));
    EXPECT_TRUE(log.contains("isSpriteContainPoint")) << log.text();
}

} // namespace
