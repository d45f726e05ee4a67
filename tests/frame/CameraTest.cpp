/*
 * Checks the camera's matrices against matrices built here and against the Director's own
 * projection, in a 960 x 640 design space. The default camera takes its type, position and
 * projection from the mode in force, so tests call setProjection before Camera::create. Later
 * tests move, turn or reparent a camera and read its view and frustum again, so a matrix kept from
 * before the change would fail them.
 */
#include "kite/runtime/AABB.h"
#include "kite/platform/GLView.h"
#include "kite/frame/Director.h"
#include "kite/runtime/Vec4.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kite;

namespace {

// The tolerance is absolute and applies to each element, since products and inverses of float
// matrices need not match bit for bit.
void expectMatNear(const Mat4& actual, const Mat4& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

void expectVec3Near(const Vec3& actual, const Vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Mat4 translation(const Vec3& offset)
{
    Mat4 mat;
    Mat4::createTranslation(offset, &mat);
    return mat;
}

// Translation applies to the result, so a direction has to be taken as the difference of two
// transformed points, as the lookAt test does.
Vec3 transformPoint(const Mat4& mat, const Vec3& point)
{
    Vec3 result;
    mat.transformPoint(point, &result);
    return result;
}

// A 960 x 640 window, the size the camera's worked cases use.
class CameraTest : public test::DirectorViewFixture
{
protected:
    void SetUp() override
    {
        DirectorViewFixture::SetUp();
        director->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::EXACT_FIT);
        // The pixel numbers in the cases hold only for this size; a fatal failure in SetUp keeps
        // the test body from running.
        ASSERT_EQ(director->getWinSize(), Size(960, 640));
    }
};

TEST_F(CameraTest, TheDefaultCameraMatchesTheDirectorsTwoDProjection)
{
    director->setProjection(Director::ProjectionMode::TWO_D);
    Camera* camera = Camera::create();

    Mat4 orthographic;
    // The planes at -1024 and 1024 put z = 0 in the middle of the depth range, so the camera can
    // stay at the origin and still show content on both sides of that plane.
    Mat4::createOrthographicOffCenter(0, 960, 0, 640, -1024, 1024, &orthographic);
    EXPECT_EQ(camera->getProjectionMatrix(), orthographic);
    EXPECT_EQ(camera->getType(), Camera::Type::ORTHOGRAPHIC);
    EXPECT_EQ(camera->getPosition3D(), Vec3(0, 0, 0));
    EXPECT_EQ(camera->getDepth(), 0);
    EXPECT_EQ(camera->getCameraFlag(), 1);
    expectMatNear(camera->getViewProjectionMatrix(),
                  director->getMatrix(MatrixStackType::PROJECTION), 1e-6f);
}

TEST_F(CameraTest, TheDefaultCameraMatchesTheDirectorsThreeDProjection)
{
    director->setProjection(Director::ProjectionMode::THREE_D);
    Camera* camera = Camera::create();

    const float zEye = director->getZEye();
    Mat4 perspective;
    // The aspect is 960 / 640 = 1.5. The eye stands zEye in front of the z = 0 plane, so the far
    // plane lies 320, half the window height, behind it.
    Mat4::createPerspective(60, 1.5f, 10, zEye + 320, &perspective);
    EXPECT_EQ(camera->getProjectionMatrix(), perspective);
    EXPECT_EQ(camera->getType(), Camera::Type::PERSPECTIVE);
    EXPECT_EQ(camera->getPosition3D(), Vec3(480, 320, zEye));
    // Looking straight down at (480, 320, 0).
    expectVec3Near(camera->getRotation3D(), Vec3(0, 0, 0), 1e-4f);
    EXPECT_EQ(camera->getDepth(), 0);
    // The Director's own 3D projection is the same perspective looking at the same point.
    expectMatNear(camera->getViewProjectionMatrix(),
                  director->getMatrix(MatrixStackType::PROJECTION), 1e-4f);
}

TEST_F(CameraTest, CreatorsBuildTheirProjectionAndStayAtDepthMinusOne)
{
    Camera* perspective = Camera::createPerspective(45, 2, 1, 500);
    Mat4 expected;
    Mat4::createPerspective(45, 2, 1, 500, &expected);
    EXPECT_EQ(perspective->getProjectionMatrix(), expected);
    EXPECT_EQ(perspective->getType(), Camera::Type::PERSPECTIVE);
    // A default camera has depth 0; one from a creator starts at -1.
    EXPECT_EQ(perspective->getDepth(), -1);

    Camera* orthographic = Camera::createOrthographic(320, 240, -5, 5);
    Mat4::createOrthographicOffCenter(0, 320, 0, 240, -5, 5, &expected);
    EXPECT_EQ(orthographic->getProjectionMatrix(), expected);
    EXPECT_EQ(orthographic->getType(), Camera::Type::ORTHOGRAPHIC);
    EXPECT_EQ(orthographic->getDepth(), -1);
    EXPECT_EQ(orthographic->getCameraFlag(), 1);
}

TEST_F(CameraTest, ProjectMapsTheWorldPlaneOntoTheWindowWithYDownward)
{
    struct Case
    {
        Vec3 world;
        Vec2 screen;
    };
    // World y runs up and screen y down, so y becomes 640 - y: (240, 480) lands on (240, 160). The
    // points all lie at z = 0, where both projections show one unit per pixel.
    const Case cases[] = {
        {Vec3(480, 320, 0), Vec2(480, 320)},
        {Vec3(0, 0, 0), Vec2(0, 640)},
        {Vec3(960, 640, 0), Vec2(960, 0)},
        {Vec3(240, 480, 0), Vec2(240, 160)},
    };
    // The 3D eye distance uses a rounded factor, so the perspective view is within a pixel of exact.
    const struct
    {
        Director::ProjectionMode projection;
        float tolerance;
    } views[] = {{Director::ProjectionMode::TWO_D, 1e-3f},
                 {Director::ProjectionMode::THREE_D, 1.0f}};
    for (const auto& view : views)
    {
        director->setProjection(view.projection);
        // Created after the mode is set, so that each pass tests a camera of its own projection.
        Camera* camera = Camera::create();
        for (const Case& c : cases)
        {
            Vec2 screen = camera->project(c.world);
            EXPECT_NEAR(screen.x, c.screen.x, view.tolerance)
                << "projection " << int(view.projection);
            EXPECT_NEAR(screen.y, c.screen.y, view.tolerance)
                << "projection " << int(view.projection);
        }
    }
}

TEST_F(CameraTest, UnprojectUndoesProjectAtThePointsDepth)
{
    director->setProjection(Director::ProjectionMode::THREE_D);
    Camera* camera = Camera::create();
    for (const Vec3& world :
         {Vec3(100, 200, 0), Vec3(480, 320, -50), Vec3(10, 600, 30), Vec3(900, 40, -300)})
    {
        Vec4 clip = camera->getViewProjectionMatrix() * Vec4(world.x, world.y, world.z, 1);
        Vec2 screen = camera->project(world);
        // unproject takes window x and y with a depth from 0 to 1. Clip z / w runs from -1 to 1,
        // so adding 1 and halving converts it: 0 becomes 0.5. Each point needs its own depth,
        // since a pixel alone only fixes a line through the scene.
        Vec3 back = camera->unproject(Vec3(screen.x, screen.y, (clip.z / clip.w + 1) / 2));
        expectVec3Near(back, world, 0.05f);
    }
}

// Wherever the camera stands, its view puts the target straight ahead on -z and the up direction on +y.
TEST_F(CameraTest, LookAtTurnsTheViewTowardsTheTarget)
{
    struct Case
    {
        Vec3 position;
        Vec3 target;
        Vec3 up;
    };
    // The fourth case looks along y, so its up is z: an up parallel to the view direction would
    // leave nothing to compare. The fifth rolls the camera a quarter turn, the sixth passes an up
    // of length 2, and in the last one up is not at right angles to the view.
    const Case cases[] = {
        {Vec3(0, 0, 10), Vec3(0, 0, 0), Vec3(0, 1, 0)},
        {Vec3(10, 0, 5), Vec3(0, 0, 0), Vec3(0, 1, 0)},
        {Vec3(0, 0, -10), Vec3(0, 0, 0), Vec3(0, 1, 0)},
        {Vec3(0, -10, 0), Vec3(0, 0, 0), Vec3(0, 0, 1)},
        {Vec3(0, 0, 10), Vec3(0, 0, 0), Vec3(1, 0, 0)},
        {Vec3(30, 40, 50), Vec3(30, 40, 0), Vec3(0, 2, 0)},
        {Vec3(3, -4, 12), Vec3(-1, 2, 0), Vec3(0, 0, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from (" << c.position.x << ", " << c.position.y << ", "
                                        << c.position.z << ")");
        Camera* camera = Camera::createPerspective(60, 1, 1, 100);
        camera->setPosition3D(c.position);
        camera->lookAt(c.target, c.up);
        EXPECT_EQ(camera->getPosition3D(), c.position) << "lookAt only turns the camera";

        const Mat4& view = camera->getViewMatrix();
        // In the last case target - position is (-4, 6, -12), of length 14, so the target lands at
        // (0, 0, -14) in view space, while getDepthInView reports the same distance as a positive
        // 14.
        const float distance = (c.target - c.position).length();
        expectVec3Near(transformPoint(view, c.target), Vec3(0, 0, -distance), 1e-3f);
        EXPECT_NEAR(camera->getDepthInView(translation(c.target)), distance, 1e-3f);

        Vec3 viewDirection = c.target - c.position;
        viewDirection.normalize();
        Vec3 up = c.up;
        up.normalize();
        // Removes the part of up that lies along the view direction; only the rest can appear as
        // +y. In the last case the dot product is -12/14, which leaves a length of about 0.515.
        Vec3 upAcrossView = up - viewDirection * up.dot(viewDirection);
        // Subtracting the transformed position cancels the translation and leaves the rotation
        // alone.
        Vec3 upInView =
            transformPoint(view, c.position + upAcrossView) - transformPoint(view, c.position);
        expectVec3Near(upInView, Vec3(0, upAcrossView.length(), 0), 1e-3f);
    }
}

TEST_F(CameraTest, TheViewFollowsTheCamerasWorldMatrix)
{
    Camera* camera = Camera::createPerspective(60, 1.5f, 1, 1000);
    EXPECT_EQ(camera->getViewMatrix(), Mat4::IDENTITY);

    camera->setPosition3D(Vec3(10, 20, 30));
    // The view is the inverse of the world matrix, hence the flipped signs.
    expectMatNear(camera->getViewMatrix(), translation(Vec3(-10, -20, -30)), 1e-5f);

    Node* parent = Node::create();
    parent->addChild(camera);
    parent->setPosition(100, 0);
    // Only the parent moved, yet the view has to change: its 100 adds to the camera's own 10.
    expectMatNear(camera->getViewMatrix(), translation(Vec3(-110, -20, -30)), 1e-5f);
    expectMatNear(camera->getViewProjectionMatrix(),
                  camera->getProjectionMatrix() * camera->getViewMatrix(), 1e-5f);
    // The camera stands at z = 30 and looks towards -z, so an object at z = -70 is 100 ahead.
    EXPECT_NEAR(camera->getDepthInView(translation(Vec3(0, 0, -70))), 100, 1e-4f);
}

TEST_F(CameraTest, BoxesOutsideTheViewAreNotVisible)
{
    director->setProjection(Director::ProjectionMode::TWO_D);
    Camera* camera = Camera::create();
    // The view spans 0 to 960 in x, 0 to 640 in y and -1024 to 1024 in z. A box that merely
    // overlaps a corner counts as visible; one at z = 2000 falls outside the depth range.
    const AABB inside(Vec3(100, 100, 0), Vec3(200, 200, 0));
    const AABB acrossTheEdge(Vec3(-50, -50, 0), Vec3(50, 50, 0));
    const AABB leftOfTheView(Vec3(-300, 100, 0), Vec3(-200, 200, 0));
    const AABB beyondTheFarPlane(Vec3(100, 100, 2000), Vec3(200, 200, 2100));
    EXPECT_TRUE(camera->isVisibleInFrustum(&inside));
    EXPECT_TRUE(camera->isVisibleInFrustum(&acrossTheEdge));
    EXPECT_FALSE(camera->isVisibleInFrustum(&leftOfTheView));
    EXPECT_FALSE(camera->isVisibleInFrustum(&beyondTheFarPlane));
    Frustum withoutDepth;
    withoutDepth.initFrustum(camera);
    withoutDepth.setClipZ(false);
    EXPECT_FALSE(withoutDepth.isOutOfFrustum(beyondTheFarPlane)) << "near and far planes left out";
    EXPECT_TRUE(withoutDepth.isOutOfFrustum(leftOfTheView));

    // The frustum is rebuilt once the camera moves.
    camera->setPosition(-500, 0);
    // The view now spans x from -500 to 460, which takes in the box at -300 to -200. The box at
    // 600 to 700 would have been visible before the move.
    EXPECT_TRUE(camera->isVisibleInFrustum(&leftOfTheView));
    const AABB rightOfTheMovedView(Vec3(600, 100, 0), Vec3(700, 200, 0));
    EXPECT_FALSE(camera->isVisibleInFrustum(&rightOfTheMovedView));
}

TEST_F(CameraTest, AProjectionChangeResetsTheScenesDefaultCamera)
{
    director->setProjection(Director::ProjectionMode::THREE_D);
    Scene* scene = Scene::create();
    Camera* camera = scene->getDefaultCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getType(), Camera::Type::PERSPECTIVE);

    director->setProjection(Director::ProjectionMode::TWO_D);
    // The camera is reset in place, so a pointer to it stays valid across the change.
    EXPECT_EQ(scene->getDefaultCamera(), camera);
    EXPECT_EQ(camera->getType(), Camera::Type::ORTHOGRAPHIC);
    // The perspective position (480, 320, zEye) has to go as well, or the orthographic view would
    // be shifted by it.
    EXPECT_EQ(camera->getPosition3D(), Vec3(0, 0, 0));
    expectMatNear(camera->getViewProjectionMatrix(),
                  director->getMatrix(MatrixStackType::PROJECTION), 1e-6f);
}

} // namespace
