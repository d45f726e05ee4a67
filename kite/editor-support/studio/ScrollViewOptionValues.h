#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/runtime/Size.h"

namespace tinyxml2 {
class XMLElement;
}

namespace studio {

// What a scroll view's table holds beyond the panel's fields, shared by the scroll view and list
// view readers, starting where the editor's XML builder starts.
struct ScrollViewOptionValues
{
    kite::Size innerSize = kite::Size(200.0f, 300.0f);
    int direction = 0;
    bool bounce = false;

    // A list view names its direction in attributes of its own.
    enum class Direction
    {
        FromAttribute,
        Ignored
    };
    // "IsBounceEnabled", the "InnerNodeSize" child and, unless ignored, "ScrollDirectionType".
    void readXml(const tinyxml2::XMLElement& element, Direction direction);

    template <class Table>
    static ScrollViewOptionValues fromTable(const Table& options)
    {
        ScrollViewOptionValues values;
        if (const flatbuffers::FlatSize* inner = options.innerSize())
            values.innerSize = kite::Size(inner->width(), inner->height());
        values.direction = options.direction();
        values.bounce = options.bounceEnable();
        return values;
    }

    flatbuffers::FlatSize innerSizeStruct() const
    {
        return flatbuffers::FlatSize(innerSize.width, innerSize.height);
    }
};

} // namespace studio
