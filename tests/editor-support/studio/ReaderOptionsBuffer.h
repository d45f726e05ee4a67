#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/scene/Node.h"
#include "kite/text/Label.h"

#include <flatbuffers/flatbuffers.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

namespace kite::test {

// One reader's options built from an editor XML element into a finished buffer of their own, as a
// node file holds them.
class ReaderOptionsBuffer
{
public:
    // The options table of the element; null (and a test failure) when the XML does not parse.
    const flatbuffers::Table* build(studio::NodeReaderProtocol& reader, const std::string& xml)
    {
        tinyxml2::XMLDocument document;
        if (document.Parse(xml.c_str()) != tinyxml2::XML_SUCCESS)
        {
            ADD_FAILURE() << "fixture XML does not parse: " << xml;
            return nullptr;
        }
        builder.Clear();
        builder.Finish(reader.createOptionsWithFlatBuffers(document.RootElement(), &builder));
        return table();
    }

    const flatbuffers::Table* table() const
    {
        return flatbuffers::GetRoot<flatbuffers::Table>(builder.GetBufferPointer());
    }

    template <class Options>
    const Options* as() const
    {
        return flatbuffers::GetRoot<Options>(builder.GetBufferPointer());
    }

    bool passesCheckOf(studio::NodeReaderProtocol& reader) const
    {
        flatbuffers::Verifier verifier(builder.GetBufferPointer(), builder.GetSize());
        return reader.verifyOptions(verifier, table());
    }

    // What the reader makes of the element once its options pass the reader's check.
    Node* node(studio::NodeReaderProtocol& reader, const std::string& xml)
    {
        if (!build(reader, xml))
            return nullptr;
        EXPECT_TRUE(passesCheckOf(reader)) << xml;
        return reader.createNodeWithFlatBuffers(table());
    }

    flatbuffers::FlatBufferBuilder builder;
};

// The texts of the labels among the node's children, in child order.
inline std::vector<std::string> labelTexts(const Node* node)
{
    std::vector<std::string> texts;
    for (const Node* child : node->getChildren())
        if (const auto* label = dynamic_cast<const Label*>(child))
            texts.push_back(label->getString());
    return texts;
}

} // namespace kite::test
