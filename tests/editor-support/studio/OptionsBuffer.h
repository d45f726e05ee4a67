#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kite::test {

// A finished flatbuffers buffer whose root is one reader's options table.
struct OptionsBuffer
{
    std::vector<uint8_t> bytes;

    const flatbuffers::Table* root() const
    {
        return bytes.empty() ? nullptr : flatbuffers::GetRoot<flatbuffers::Table>(bytes.data());
    }
    template <class Options>
    const Options* as() const
    {
        return reinterpret_cast<const Options*>(root());
    }
};

inline OptionsBuffer finishOptions(flatbuffers::FlatBufferBuilder& builder,
                                   flatbuffers::Offset<flatbuffers::Table> root)
{
    builder.Finish(root);
    const uint8_t* data = builder.GetBufferPointer();
    return OptionsBuffer{std::vector<uint8_t>(data, data + builder.GetSize())};
}

// What the reader builds from the root element of an editor document text.
inline OptionsBuffer optionsFromXml(studio::NodeReaderProtocol& reader, const std::string& xml)
{
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    const tinyxml2::XMLElement* element = document.RootElement();
    if (!element)
        return {};
    flatbuffers::FlatBufferBuilder builder;
    const flatbuffers::Offset<flatbuffers::Table> options =
        reader.createOptionsWithFlatBuffers(element, &builder);
    EXPECT_NE(options.o, 0u) << xml;
    return finishOptions(builder, options);
}

} // namespace kite::test
