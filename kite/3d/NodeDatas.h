#pragma once

#include "kite/3d/NodeData.h"

#include <memory>
#include <vector>

namespace kite {

// The node trees of one model: skeleton roots (bones) and model roots (nodes with parts).
class NodeDatas
{
public:
    ~NodeDatas() { resetData(); }

    void resetData()
    {
        skeleton.clear();
        nodes.clear();
    }

    std::vector<std::unique_ptr<NodeData>> skeleton;
    std::vector<std::unique_ptr<NodeData>> nodes;
};

} // namespace kite
