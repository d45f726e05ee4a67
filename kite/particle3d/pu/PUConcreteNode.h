#pragma once

#include <cstdint>
#include <list>
#include <string>

namespace kite {

// What a node of the parsed statement tree is.
enum PUConcreteNodeType : uint32_t
{
    CNT_VARIABLE = 0,
    CNT_VARIABLE_ASSIGN = 1,
    CNT_WORD = 2,
    CNT_IMPORT = 3,
    CNT_QUOTE = 4,
    CNT_LBRACE = 5,
    CNT_RBRACE = 6,
    CNT_COLON = 7,
};

class PUConcreteNode;
using PUConcreteNodeList = std::list<PUConcreteNode*>;

// One node of a script's statement tree as the parser builds it; it owns its children.
class PUConcreteNode
{
public:
    PUConcreteNode() = default;
    PUConcreteNode(const PUConcreteNode&) = delete;
    PUConcreteNode& operator=(const PUConcreteNode&) = delete;
    ~PUConcreteNode();

    std::string token;
    std::string file;
    uint32_t line = 0;
    uint32_t type = CNT_WORD;
    PUConcreteNodeList children;
    PUConcreteNode* parent = nullptr;
};

// Deletes every node of the list (with its subtree) and empties it.
void deleteConcreteNodes(PUConcreteNodeList& nodes);

} // namespace kite
