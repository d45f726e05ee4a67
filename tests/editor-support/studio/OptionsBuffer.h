#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"

#include <cstdint>
#include <vector>

namespace kite::test {

// A copy of a finished buffer whose root is one reader's options table, owned by the test, which
// may cut or patch it.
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

} // namespace kite::test
