/*
 * Checks a scene's size, its drawing order, its physics world and its list of cameras. The fixture
 * runs scenes and steps frames without a director. Scenes and nodes come from the autorelease
 * pool, so a test that follows an object past its owner's end retains it first. The camera list
 * follows changes in the tree at once, but is put in depth order at the next render.
 */
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

using SceneTest = test::SceneWithoutDirector;
using Journal = std::vector<std::string>;

TEST_F(SceneTest, ScenesAreSizedByTheWindowUnlessGivenASize)
{
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), winSize());
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->getPhysicsWorld(), nullptr);

    Scene* sized = Scene::createWithSize(Size(320, 480));
    EXPECT_EQ(sized->getContentSize(), Size(320, 480));
    // The anchor is ignored, so a sized scene still maps its origin to the window's.
    EXPECT_EQ(PointApplyTransform(Vec2(0, 0), sized->getNodeToParentTransform()), Vec2(0, 0));

    Scene* physical = Scene::createWithPhysics();
    ASSERT_NE(physical, nullptr);
    EXPECT_NE(physical->getPhysicsWorld(), nullptr);
}

TEST_F(SceneTest, TheRunningSceneIsDrawnEveryFrame)
{
    Journal journal;
    Scene* scene = Scene::create();
    // Added first but with the higher z, so the journal shows that z decides the order and not the
    // order of adding.
    scene->addChild(test::JournalNode::create("front", &journal), 1);
    scene->addChild(test::JournalNode::create("back", &journal), -1);
    runWithScene(scene);
    stepFrames(2);
    EXPECT_EQ(journal, (Journal{"back", "front", "back", "front"}));
}

TEST_F(SceneTest, ADestroyedSceneTakesItsWorldAndLeavesSurvivingBodiesOutsideIt)
{
    Scene* scene = Scene::createWithPhysics();
    // The scene and the node each get a reference of the test's own, so the scene's end can be
    // timed and the node outlives it.
    scene->retain();
    Node* node = Node::create();
    node->retain();
    node->setPhysicsBody(PhysicsBody::create());
    scene->addChild(node);
    ASSERT_NE(node->getPhysicsBody()->getWorld(), nullptr);

    // Drops the pool's references, which makes the release below the scene's last one and destroys
    // it there.
    PoolManager::getInstance()->getCurrentPool()->clear();
    scene->release();
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getPhysicsBody()->getWorld(), nullptr);
    // Leaving a world that no longer exists must do no harm.
    node->removeFromPhysicsWorld();
    node->release();
}

TEST_F(SceneTest, CamerasAnywhereInTheRunningTreeJoinAndLeaveTheScene)
{
    EXPECT_EQ(Camera::getDefaultCamera(), nullptr) << "no scene runs";
    Scene* scene = Scene::create();
    Node* holder = Node::create();
    scene->addChild(holder);
    Camera* camera = Camera::createPerspective(60, 1, 1, 100);
    // Keeps the camera alive while it has no parent.
    camera->retain();
    holder->addChild(camera);
    runWithScene(scene);
    stepFrames(1);
    Camera* defaultCamera = scene->getDefaultCamera();
    // The camera was added below a holder before the scene ran and is still found. Its initial
    // depth is -1, so it sorts before the default camera.
    EXPECT_EQ(scene->getCameras(), (std::vector<Camera*>{camera, defaultCamera}))
        << "depth -1 draws first";

    camera->removeFromParent();
    EXPECT_EQ(scene->getCameras(), std::vector<Camera*>{defaultCamera});
    holder->addChild(camera);
    // Joining again puts the camera at the end in spite of its depth, since no render has sorted
    // the list yet.
    EXPECT_EQ(scene->getCameras(), (std::vector<Camera*>{defaultCamera, camera}))
        << "appended again";

    // The list is sorted by depth at the next render, equal depths keeping their order.
    camera->setDepth(0);
    Camera* last = Camera::createOrthographic(10, 10, -1, 1);
    scene->addChild(last);
    stepFrames(1);
    // Before the render the list is default, camera, last. The new camera has depth -1 and moves
    // to the front, while the two at depth 0 stay in that order.
    EXPECT_EQ(scene->getCameras(), (std::vector<Camera*>{last, defaultCamera, camera}));
    camera->release();
}

} // namespace
