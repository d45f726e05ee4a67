#pragma once

#include "kite/particle3d/pu/PUAbstractNode.h"

#include <map>

namespace kite {

// An object statement of a compiled script: a header (class keyword, name, further values) and a
// braced body of statements.
class PUObjectAbstractNode : public PUAbstractNode
{
public:
    explicit PUObjectAbstractNode(PUAbstractNode* parentNode);
    ~PUObjectAbstractNode() override;

    PUAbstractNode* clone() const override;
    const std::string& getValue() const override { return cls; }

    // Script variables of the object; kept by clone, filled by no compiler step yet.
    std::map<std::string, std::string> variables;
    // The header's second word when it is an unquoted word, else empty.
    std::string name;
    // The class keyword: the header's first word.
    std::string cls;
    uint32_t id = 0;
    bool abstract = false;
    // The body's statements, in order.
    PUAbstractNodeList children;
    // The header's words after the name, as atoms.
    PUAbstractNodeList values;
};

} // namespace kite
