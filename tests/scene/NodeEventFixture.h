#pragma once

#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scene/Node.h"
#include "tests/runtime/ScriptEngineDouble.h"
#include "tests/support/SceneWithoutDirector.h"

#include <map>
#include <string>
#include <vector>

namespace kite::test {

// The services nodes are made with, with no Director, and a script-engine double installed first
// (nodes record the engine's script type when they are made), which hears the node events of
// labelled nodes.
class NodeEventFixture : public SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        engine = kite::testing::ScriptEngineDouble::install();
    }
    void TearDown() override
    {
        SceneWithoutDirector::TearDown();
        ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
    }

    template <typename T>
    T* label(T* node, const std::string& name)
    {
        labels[node] = name;
        return node;
    }

    // The node events heard since the last call, as "label:code".
    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> heard;
        for (const auto& event : engine->events)
        {
            if (event.kind == ScriptEventKind::NODE)
                heard.push_back(labels[static_cast<Node*>(event.node)] + ":"
                                + std::to_string(event.action));
        }
        engine->events.clear();
        return heard;
    }

    kite::testing::ScriptEngineDouble* engine = nullptr;
    std::map<Node*, std::string> labels;
};

} // namespace kite::test
