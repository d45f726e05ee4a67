/*
 * Runs scenes under a Director and checks two things its frames must keep true: a physics body
 * follows the position its node was given, and a scene's default camera outlives the removal of
 * the scene's children. Each test hands a scene to runWithScene and steps one frame before going
 * on, because the scene's cameras join only once it runs.
 */
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;

namespace {

// A scene the Director runs.
using DirectorSceneTest = test::DirectorFixture;

TEST_F(DirectorSceneTest, TheDirectorsFramesMoveBodiesToTheirNodes)
{
    Scene* scene = Scene::createWithPhysics();
    Node* node = Node::create();
    node->setPhysicsBody(PhysicsBody::create());
    scene->addChild(node);
    director->runWithScene(scene);
    stepFrames(1);

    // The body still has its old place here; the move only flags the world, and the next frame
    // carries (30, 40) across.
    node->setPosition(30, 40);
    EXPECT_TRUE(scene->getPhysicsWorld()->isUpdateBodyTransform())
        << "moving a node with a body tells its world";
    stepFrames(1);
    EXPECT_EQ(node->getPhysicsBody()->getPosition(), Vec2(30, 40));
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
}

TEST_F(DirectorSceneTest, ASceneKeepsItsDefaultCameraThroughRemoveAllChildren)
{
    Scene* scene = Scene::create();
    Camera* camera = scene->getDefaultCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(scene->getChildren().size(), 1);
    EXPECT_EQ(scene->getChildren().at(0), camera);
    EXPECT_TRUE(scene->getCameras().empty()) << "cameras join when the scene runs";

    director->runWithScene(scene);
    stepFrames(1);
    EXPECT_EQ(Camera::getDefaultCamera(), camera);
    EXPECT_EQ(scene->getCameras(), std::vector<Camera*>{camera});

    // A second child makes removeAllChildren do real work: two children go in, and the camera
    // alone must remain.
    scene->addChild(Node::create());
    scene->removeAllChildren();
    ASSERT_EQ(scene->getChildren().size(), 1);
    EXPECT_EQ(scene->getChildren().at(0), camera);
    EXPECT_EQ(scene->getCameras(), std::vector<Camera*>{camera});
    EXPECT_TRUE(camera->isRunning());
}

} // namespace
