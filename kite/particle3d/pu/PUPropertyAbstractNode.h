#pragma once

#include "kite/particle3d/pu/PUAbstractNode.h"

namespace kite {

// A statement of a compiled script without a braced body: a keyword and its values.
class PUPropertyAbstractNode : public PUAbstractNode
{
public:
    explicit PUPropertyAbstractNode(PUAbstractNode* parentNode);
    ~PUPropertyAbstractNode() override;

    PUAbstractNode* clone() const override;
    const std::string& getValue() const override { return name; }

    std::string name;
    uint32_t id = 0;
    PUAbstractNodeList values;
};

} // namespace kite
