// A program that links the engine as an ordinary static library and never makes a Director: the
// linker then drops the frame layer's start-up code, as it does for any tool built on the scene
// graph alone. Nodes must still work: made with services of their own, sorted, transformed,
// running actions. Prints each failed check and exits 1 on any.
#include "kite/actions/MoveBy.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/Vec2.h"
#include "kite/scene/Node.h"
#include "kite/scene/NodeServices.h"

#include <cmath>
#include <cstdio>

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok)
    {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

bool near(const kite::Vec2& point, float x, float y)
{
    return std::fabs(point.x - x) < 1e-4f && std::fabs(point.y - y) < 1e-4f;
}

} // namespace

int main()
{
    using namespace kite;

    Node* root = Node::create();
    check(root != nullptr, "Node::create() makes a node");
    if (!root)
        return 1;
    root->retain();
    check(NodeServices::peek() == nullptr,
          "no frame loop was started: the frame layer is not linked in");
    check(root->getScheduler() && root->getActionManager() && root->getEventDispatcher(),
          "the node has a scheduler, an action manager and an event dispatcher");

    // Children sort by local Z; equal orders keep the order they were added in.
    Node* front = Node::create();
    Node* back = Node::create();
    Node* alsoFront = Node::create();
    root->addChild(front, 3);
    root->addChild(back, -1);
    root->addChild(alsoFront, 3);
    root->sortAllChildren();
    const auto& children = root->getChildren();
    check(children.size() == 3, "three children");
    check(children.size() == 3 && children.at(0) == back && children.at(1) == front
              && children.at(2) == alsoFront,
          "children sorted by local Z, ties in the order added");
    check(front->getParent() == root, "a child knows its parent");

    // Parent at (10, 20) scaled by 2, child at (5, 5): the child's (1, 1) is (22, 32) in the world.
    root->setPosition(Vec2(10, 20));
    root->setScale(2);
    front->setPosition(Vec2(5, 5));
    check(near(front->convertToWorldSpace(Vec2(1, 1)), 22, 32),
          "convertToWorldSpace goes through the parent's position and scale");
    check(near(front->convertToNodeSpace(Vec2(22, 32)), 1, 1), "convertToNodeSpace undoes it");

    // The node's own scheduler runs its actions (an action's first step starts its clock).
    root->onEnter();
    back->runAction(MoveBy::create(1.0f, Vec2(30, 0)));
    for (int step = 0; step < 3; ++step)
        back->getScheduler()->update(0.5f);
    check(near(back->getPosition(), 30, 0), "an action runs on the node's own scheduler");
    root->onExit();

    root->release();
    if (failures == 0)
        std::printf("nodes work without a Director\n");
    return failures == 0 ? 0 : 1;
}
