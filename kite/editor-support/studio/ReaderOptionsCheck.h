#pragma once

#include "kite/editor-support/studio/WidgetOptionsCheck.h"

namespace studio {

// The check of a node kind's options table that carries a resource, before anything reads it: the
// table lies inside the verifier's buffer, its common node options pass their own check, and it
// holds the resource, which the readers use without a test.
class ReaderOptionsCheck
{
public:
    template <class Options>
    static bool passesWithFileData(flatbuffers::Verifier& verifier, const flatbuffers::Table* table)
    {
        const auto* options = reinterpret_cast<const Options*>(table);
        return options && options->Verify(verifier) && options->fileData()
               && WidgetOptionsCheck::passes(verifier, options->nodeOptions());
    }
};

} // namespace studio
