#pragma once

#include "kite/3d/ModelData.h"
#include "kite/runtime/Mat4.h"

#include <memory>
#include <string>
#include <vector>

namespace kite {

// One node of a model's node tree; owns its children and its model parts.
class NodeData
{
public:
    virtual ~NodeData() { NodeData::resetData(); }

    // Clears the id and transform, then deletes the children before the model parts.
    virtual void resetData()
    {
        id.clear();
        transform = Mat4();
        children.clear();
        modelParts.clear();
    }

    std::string id;
    // Relative to the parent.
    Mat4 transform;
    // Empty for a node that only carries a transform (a bone or an empty node).
    std::vector<std::unique_ptr<ModelData>> modelParts;
    std::vector<std::unique_ptr<NodeData>> children;
};

} // namespace kite
