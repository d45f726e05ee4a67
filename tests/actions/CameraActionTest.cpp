/*
 * Checks how camera actions turn an eye, centre and up vector into a node's additional transform.
 * The orbit derives its eye from a radius and two angles that move with progress, and the results
 * are compared as matrices or as drawn pixels. That transform stays on the node after an action,
 * so tests that reuse a node clear it first.
 */
#include "kite/actions/ActionCamera.h"
#include "kite/actions/OrbitCamera.h"
#include "kite/runtime/Mat4.h"
#include "kite/scene/Sprite.h"
#include "tests/scene/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace kite;
using namespace kite::test;

namespace {

using CameraActionTest = SpriteFixture;

void expectMatrixNear(const Mat4& actual, const Mat4& expected)
{
    for (int index = 0; index < 16; ++index)
        EXPECT_NEAR(actual.m[index], expected.m[index], 1e-4) << "element " << index;
}

TEST_F(CameraActionTest, AFreshCameraLooksDownFromJustInFront)
{
    auto* camera = new ActionCamera();
    // The eye sits a hair in front of the centre, because a look-at with both at one point has no
    // direction.
    EXPECT_EQ(camera->getEye(), Vec3(0, 0, FLT_EPSILON));
    EXPECT_EQ(camera->getCenter(), Vec3(0, 0, 0));
    EXPECT_EQ(camera->getUp(), Vec3(0, 1, 0));
    EXPECT_EQ(camera->getDuration(), 0);
    // Without a target the vector is only stored.
    camera->setEye(1, 2, 3);
    EXPECT_EQ(camera->getEye(), Vec3(1, 2, 3));
    ActionCamera* copy = camera->clone();
    EXPECT_EQ(copy->getEye(), Vec3(0, 0, FLT_EPSILON)) << "a copy is a default camera";
    EXPECT_EQ(copy->getDuration(), 0);
    camera->release();
    EXPECT_NE(dynamic_cast<OrbitCamera*>(OrbitCamera::create(2, 1, 0, 0, 90, 0, 0)->clone()),
              nullptr);

    float radius = -1, zenith = -1, azimuth = -1;
    // The default eye is FLT_EPSILON away from the centre and gives radius 1, so radii count in
    // units of FLT_EPSILON.
    OrbitCamera::create(1, 1, 0, 0, 0, 0, 0)->sphericalRadius(radius, zenith, azimuth);
    EXPECT_FLOAT_EQ(radius, 1);
    EXPECT_FLOAT_EQ(zenith, 0);
    EXPECT_FLOAT_EQ(azimuth, 0);
}

// Half a turn of the zenith shows the picture from behind: mirrored left to right about its anchor.
TEST_F(CameraActionTest, HalfAnOrbitTurnsThePictureAboutItsVerticalAxis)
{
    Sprite* sprite = Sprite::create(kPicture);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 24);
    OrbitCamera* orbit = OrbitCamera::create(1, 1, 0, 0, 180, 0, 0);
    orbit->startWithTarget(sprite);
    // The first step only starts the clock; the next one, of 1 s, takes the orbit to its end.
    orbit->step(0);
    orbit->step(1);
    ASSERT_TRUE(orbit->isDone());
    drawFrame(sprite);
    // The samples lie 4 pixels either side of the sprite's position (32, 24), one in each quarter
    // of the picture.
    EXPECT_EQ(readPixelRGBA(28, 28), kGreen);
    EXPECT_EQ(readPixelRGBA(36, 28), kRed);
    EXPECT_EQ(readPixelRGBA(28, 20), kWhite);
    EXPECT_EQ(readPixelRGBA(36, 20), kBlue);
    EXPECT_EQ(readPixelRGBA(20, 24), kBlack) << "still in place about its anchor";
}

TEST_F(CameraActionTest, ANodeWithoutAnAnchorOffsetGetsTheLookAtAlone)
{
    Node* node = Node::create();
    node->setContentSize(Size(20, 10));
    node->setAnchorPoint(Vec2(0, 0));
    node->setPosition(5, 6);
    const Mat4 plain = node->getNodeToParentTransform();
    OrbitCamera* orbit = OrbitCamera::create(1, 1, 0, 30, 40, 10, 20);
    orbit->startWithTarget(node);
    orbit->update(0.5f);
    Mat4 lookAt;
    Mat4::createLookAt(orbit->getEye(), orbit->getCenter(), orbit->getUp(), &lookAt);
    expectMatrixNear(node->getNodeToParentTransform(), plain * lookAt);

    // With an anchor offset, the look-at pivots about the anchor point.
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Clears the look-at left by the first run, which would otherwise be part of the anchored
    // matrix.
    node->setAdditionalTransform(nullptr);
    const Mat4 anchored = node->getNodeToParentTransform();
    orbit->startWithTarget(node);
    orbit->update(0.5f);
    Mat4 to, back;
    Mat4::createTranslation(10, 5, 0, &to);
    Mat4::createTranslation(-10, -5, 0, &back);
    // Read from the right: the anchor at (0.5 x 20, 0.5 x 10) = (10, 5) moves to the origin, the
    // look-at turns, and the anchor moves back. The look-at is reused because progress 0.5 gives
    // the same camera.
    expectMatrixNear(node->getNodeToParentTransform(), anchored * to * lookAt * back);
}

TEST_F(CameraActionTest, NotANumberStartsFromTheCurrentCamera)
{
    Node* node = Node::create();
    OrbitCamera* orbit = OrbitCamera::create(1, 1, 0, NAN, 0, 0, 0);
    // An eye on the x axis has zenith 90 degrees, so the angle given as NaN must have been read
    // from here.
    orbit->setEye(FLT_EPSILON, 0, 0);
    orbit->startWithTarget(node);
    orbit->update(0);
    float radius, zenith, azimuth;
    orbit->sphericalRadius(radius, zenith, azimuth);
    EXPECT_NEAR(zenith * 57.29578f, 90, 1e-3);
    EXPECT_NEAR(radius, 1, 1e-4);
}

TEST_F(CameraActionTest, TheReverseStartsWhereTheOrbitEnds)
{
    Node* node = Node::create();
    // Radius goes from 2 to 3, zenith from 10 to 70 and azimuth from 0 to 90 degrees; the reverse
    // has to begin at 3, 70 and 90.
    OrbitCamera* orbit = OrbitCamera::create(1, 2, 1, 10, 60, 0, 90);
    ActionInterval* reversed = orbit->reverse();
    ASSERT_NE(reversed, nullptr);
    orbit->startWithTarget(node);
    orbit->update(1);
    const Vec3 end = orbit->getEye();
    const Mat4 endTransform = node->getNodeToParentTransform();

    node->setAdditionalTransform(nullptr);
    reversed->startWithTarget(node);
    reversed->update(0);
    expectMatrixNear(node->getNodeToParentTransform(), endTransform);
    // Guards against both runs leaving the default camera in place, which would make the matrices
    // agree for nothing.
    EXPECT_NE(end, Vec3(0, 0, FLT_EPSILON));
}

} // namespace
