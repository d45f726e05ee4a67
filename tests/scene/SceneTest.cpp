#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/frame/Director.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

using SceneTest = test::DirectorFixture;
using Journal = std::vector<std::string>;

TEST_F(SceneTest, ScenesAreSizedByTheWindowUnlessGivenASize)
{
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), director->getWinSize());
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
    scene->addChild(test::JournalNode::create("front", &journal), 1);
    scene->addChild(test::JournalNode::create("back", &journal), -1);
    director->runWithScene(scene);
    stepFrames(2);
    EXPECT_EQ(journal, (Journal{"back", "front", "back", "front"}));
}

TEST_F(SceneTest, TheDirectorsFramesMoveBodiesToTheirNodes)
{
    Scene* scene = Scene::createWithPhysics();
    Node* node = Node::create();
    node->setPhysicsBody(PhysicsBody::create());
    scene->addChild(node);
    director->runWithScene(scene);
    stepFrames(1);

    node->setPosition(30, 40);
    EXPECT_TRUE(scene->getPhysicsWorld()->isUpdateBodyTransform())
        << "moving a node with a body tells its world";
    stepFrames(1);
    EXPECT_EQ(node->getPhysicsBody()->getPosition(), Vec2(30, 40));
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
}

TEST_F(SceneTest, ADestroyedSceneTakesItsWorldAndLeavesSurvivingBodiesOutsideIt)
{
    Scene* scene = Scene::createWithPhysics();
    scene->retain();
    Node* node = Node::create();
    node->retain();
    node->setPhysicsBody(PhysicsBody::create());
    scene->addChild(node);
    ASSERT_NE(node->getPhysicsBody()->getWorld(), nullptr);

    PoolManager::getInstance()->getCurrentPool()->clear();
    scene->release();
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getPhysicsBody()->getWorld(), nullptr);
    node->removeFromPhysicsWorld();
    node->release();
}

TEST_F(SceneTest, ASceneKeepsItsDefaultCameraThroughRemoveAllChildren)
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

    scene->addChild(Node::create());
    scene->removeAllChildren();
    ASSERT_EQ(scene->getChildren().size(), 1);
    EXPECT_EQ(scene->getChildren().at(0), camera);
    EXPECT_EQ(scene->getCameras(), std::vector<Camera*>{camera});
    EXPECT_TRUE(camera->isRunning());
}

TEST_F(SceneTest, CamerasAnywhereInTheRunningTreeJoinAndLeaveTheScene)
{
    EXPECT_EQ(Camera::getDefaultCamera(), nullptr) << "no scene runs";
    Scene* scene = Scene::create();
    Node* holder = Node::create();
    scene->addChild(holder);
    Camera* camera = Camera::createPerspective(60, 1, 1, 100);
    camera->retain();
    holder->addChild(camera);
    director->runWithScene(scene);
    stepFrames(1);
    Camera* defaultCamera = scene->getDefaultCamera();
    EXPECT_EQ(scene->getCameras(), (std::vector<Camera*>{camera, defaultCamera}))
        << "depth -1 draws first";

    camera->removeFromParent();
    EXPECT_EQ(scene->getCameras(), std::vector<Camera*>{defaultCamera});
    holder->addChild(camera);
    EXPECT_EQ(scene->getCameras(), (std::vector<Camera*>{defaultCamera, camera}))
        << "appended again";

    // The list is sorted by depth at the next render, equal depths keeping their order.
    camera->setDepth(0);
    Camera* last = Camera::createOrthographic(10, 10, -1, 1);
    scene->addChild(last);
    stepFrames(1);
    EXPECT_EQ(scene->getCameras(), (std::vector<Camera*>{last, defaultCamera, camera}));
    camera->release();
}

} // namespace
