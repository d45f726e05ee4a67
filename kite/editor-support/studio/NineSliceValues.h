#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Size.h"

namespace tinyxml2 {
class XMLElement;
}

namespace studio {

// The nine-slicing of an image widget's options: whether it is on, the cap insets, and the size
// the widget takes. Every value starts where the editor's XML builder starts.
struct NineSliceValues
{
    bool enabled = false;
    kite::Rect capInsets;
    kite::Size size;

    // "Scale9Enable" (once "True", no later value turns it off) and the four "Scale9…" insets;
    // false for any other attribute.
    bool readXmlAttribute(const char* name, const char* value);
    // A "Size" child, which counts only once nine-slicing is on; false for any other child.
    bool readXmlChild(const tinyxml2::XMLElement& child);
    // What a table lacks stays as it was.
    void readTable(bool tableEnabled, const flatbuffers::CapInsets* insets,
                   const flatbuffers::FlatSize* tableSize);

    flatbuffers::CapInsets insetsStruct() const;
    flatbuffers::FlatSize sizeStruct() const;
};

} // namespace studio
