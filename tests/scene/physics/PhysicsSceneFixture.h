#pragma once

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/scene/Scene.h"
#include "tests/support/SceneWithoutDirector.h"

namespace kite::test {

// A running scene with physics, stepped at a fixed 1/60 s by the fixture it is built on, which
// runs a scene with runWithScene().
template <typename Base>
class PhysicsSceneOn : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        world = scene->getPhysicsWorld();
        this->runWithScene(scene);
    }

    // A node carrying the body, placed in the scene (or under `parent`).
    Node* place(PhysicsBody* body, const Vec2& position, Node* parent = nullptr)
    {
        Node* node = Node::create();
        node->setPosition(position);
        node->setPhysicsBody(body);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    // Steps the world alone, as a frame does once.
    void stepWorld(int steps)
    {
        for (int i = 0; i < steps; ++i)
            world->update(1.0f / 60);
    }

    // Runs the next row of a table on fresh services and a fresh scene.
    void restart()
    {
        this->TearDown();
        this->SetUp();
    }

    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

// A physics scene with no Director, on the shared 64 x 48 view (one point to a pixel), which draws
// and hands its touches to the scene's dispatcher.
using PhysicsSceneFixture = PhysicsSceneOn<SceneWithoutDirector>;
using PhysicsViewFixture = PhysicsSceneFixture;

} // namespace kite::test
