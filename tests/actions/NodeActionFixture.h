#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/scene/Node.h"
#include "tests/support/SceneWithoutDirector.h"

#include <initializer_list>

namespace kite::test {

// Services with no Director and one node the tests apply actions to by hand: start, then
// progress values.
class NodeActionFixture : public SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        node = Node::create();
        node->retain();
    }
    void TearDown() override
    {
        node->release();
        SceneWithoutDirector::TearDown();
    }

    // Starts the action on the node and applies the given progress values.
    void apply(ActionInterval* action, std::initializer_list<float> progress)
    {
        action->startWithTarget(node);
        for (float time : progress)
            action->update(time);
    }

    Node* node = nullptr;
};

} // namespace kite::test
