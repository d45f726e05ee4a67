#include "kite/editor-support/studio/PlaceholderNode.h"

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/platform/__String.h"
#include "kite/scene/Node.h"
#include "kite/text/Label.h"

namespace studio {

std::string PlaceholderNode::missedText(const std::string& path)
{
    // The text is copied into the returned string, so the caller does not depend on the temporary
    // string object's lifetime.
    const kite::__String* text = kite::__String::createWithFormat("%s missed", path.c_str());
    return text ? text->getString() : std::string();
}

void PlaceholderNode::addLabel(kite::Node* node, const std::string& text)
{
    kite::Label* label = kite::Label::create();
    if (!node || !label)
        return;
    label->setString(text);
    node->addChild(label);
}

kite::Node* PlaceholderNode::create(NodeReaderProtocol& reader, const flatbuffers::Table* options,
                                    const std::string& text)
{
    kite::Node* node = kite::Node::create();
    if (!node)
        return nullptr;
    reader.setPropsWithFlatBuffers(node, options);
    addLabel(node, text);
    return node;
}

} // namespace studio
