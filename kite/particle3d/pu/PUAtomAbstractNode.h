#pragma once

#include "kite/particle3d/pu/PUAbstractNode.h"

namespace kite {

// A single value of a compiled script: a word, a quoted text (without its quotes), a `$`
// variable as written, or a stray brace.
class PUAtomAbstractNode : public PUAbstractNode
{
public:
    explicit PUAtomAbstractNode(PUAbstractNode* parentNode);

    PUAbstractNode* clone() const override;
    const std::string& getValue() const override { return value; }

    std::string value;
    uint32_t id = 0;
};

} // namespace kite
