#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"

namespace studio {

// The check every reader runs on the common node options inside its own table before applying
// them: the table lies inside the verifier's buffer and holds each field the apply reads without a
// test (name, custom property, the five structs, and both edge texts of a layout component).
class WidgetOptionsCheck
{
public:
    static bool passes(flatbuffers::Verifier& verifier, const flatbuffers::WidgetOptions* options);
};

} // namespace studio
