/*
 * Gathers the nine-slice values of an image widget from either of two sources, the editor's XML or
 * a binary table, and turns them back into the structs a table stores. On the XML path the
 * attributes have to be read before the children, since the enabled flag decides whether a size is
 * taken. The boolean results tell a caller which names were claimed here, so it can handle the
 * rest itself.
 */
#include "kite/editor-support/studio/NineSliceValues.h"

#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/XmlValue.h"

#include <tinyxml2.h>

namespace studio {

namespace {

constexpr auto is = &CsbNodeReader::isKey;

} // namespace

bool NineSliceValues::readXmlAttribute(const char* name, const char* value)
{
    if (is(name, "Scale9Enable"))
        enabled = enabled || XmlValue::isTrue(value);
    else if (is(name, "Scale9OriginX"))
        capInsets.origin.x = XmlValue::toFloat(value);
    else if (is(name, "Scale9OriginY"))
        capInsets.origin.y = XmlValue::toFloat(value);
    else if (is(name, "Scale9Width"))
        capInsets.size.width = XmlValue::toFloat(value);
    else if (is(name, "Scale9Height"))
        capInsets.size.height = XmlValue::toFloat(value);
    else
        return false;
    return true;
}

bool NineSliceValues::readXmlChild(const tinyxml2::XMLElement& child)
{
    if (!is(child.Name(), "Size"))
        return false;
    // The child is claimed even with nine-slicing off, so the caller stops looking at it; the size
    // then keeps its earlier value.
    if (enabled)
        size = kite::Size(XmlValue::toFloat(child.Attribute("X")),
                          XmlValue::toFloat(child.Attribute("Y")));
    return true;
}

void NineSliceValues::readTable(bool tableEnabled, const flatbuffers::CapInsets* insets,
                                const flatbuffers::FlatSize* tableSize)
{
    enabled = tableEnabled;
    if (insets)
        capInsets = kite::Rect(insets->x(), insets->y(), insets->width(), insets->height());
    if (tableSize)
        size = kite::Size(tableSize->width(), tableSize->height());
}

flatbuffers::CapInsets NineSliceValues::insetsStruct() const
{
    return flatbuffers::CapInsets(capInsets.origin.x, capInsets.origin.y, capInsets.size.width,
                                  capInsets.size.height);
}

flatbuffers::FlatSize NineSliceValues::sizeStruct() const
{
    return flatbuffers::FlatSize(size.width, size.height);
}

} // namespace studio
