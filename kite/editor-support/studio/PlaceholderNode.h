#pragma once

#include <string>

namespace flatbuffers {
class Table;
}

namespace kite {
class Node;
}

namespace studio {

class NodeReaderProtocol;

// What a reader gives when the resource of a node cannot be used: a node that still carries its
// common options, with a text label as a child telling what went wrong.
class PlaceholderNode
{
public:
    // "<path> missed": where the file should have been.
    static std::string missedText(const std::string& path);
    // Adds a label reading text to node.
    static void addLabel(kite::Node* node, const std::string& text);
    // A plain node set up by the reader from its options, with the label; autoreleased, or null.
    static kite::Node* create(NodeReaderProtocol& reader, const flatbuffers::Table* options,
                              const std::string& text);
};

} // namespace studio
