#pragma once

#include "kite/frame/Director.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace kite::test {

// A running scene with physics, stepped by the Director at a fixed 1/60 s.
class PhysicsSceneFixture : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        if (withView)
        {
            // Drawing, and the event dispatch a view brings with it.
            attachHeadlessView(director);
            director->setProjection(Director::ProjectionMode::TWO_D);
        }
        scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        world = scene->getPhysicsWorld();
        director->runWithScene(scene);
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

    // Steps the world alone, as the Director does once a frame.
    void stepWorld(int steps)
    {
        for (int i = 0; i < steps; ++i)
            world->update(1.0f / 60);
    }

    // Runs the next row of a table on a fresh Director and scene.
    void restart()
    {
        TearDown();
        SetUp();
    }

    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
    // Set by fixtures that draw or hear contacts before SetUp runs: the shared 64 x 48 view, one
    // point to a pixel.
    bool withView = false;
};

// A physics scene on the shared headless view.
class PhysicsViewFixture : public PhysicsSceneFixture
{
protected:
    PhysicsViewFixture() { withView = true; }
};

} // namespace kite::test
