#pragma once

#include "kite/ui/RichElement.h"

namespace kite {
class Node;
}

namespace kite::ui {

// A node of the caller's, placed in the text like an image; the element holds it.
class RichElementCustomNode : public RichElement
{
public:
    RichElementCustomNode()
        : RichElement(Type::CUSTOM)
    {
    }
    ~RichElementCustomNode() override;
    // Null for a null node.
    static RichElementCustomNode* create(int tag, const Color3B& color, std::uint8_t opacity,
                                         Node* customNode);
    // Refuses a null node with a log line.
    bool init(int tag, const Color3B& color, std::uint8_t opacity, Node* customNode);

    Node* getCustomNode() const { return _customNode; }

private:
    Node* _customNode = nullptr;
};

} // namespace kite::ui
