#include "kite/editor-support/studio/ScrollViewOptionValues.h"

#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/XmlValue.h"

#include <tinyxml2.h>

namespace studio {

namespace {

constexpr auto is = &CsbNodeReader::isKey;

// The editor's direction names, by the view's direction numbers; another name changes nothing.
const char* const kDirectionNames[] = {"Vertical", "Horizontal", "Vertical_Horizontal"};

} // namespace

void ScrollViewOptionValues::readXml(const tinyxml2::XMLElement& element, Direction directionRule)
{
    for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
         attribute = attribute->Next())
    {
        const char* name = attribute->Name();
        const char* value = attribute->Value();
        if (is(name, "IsBounceEnabled"))
            bounce = XmlValue::isTrue(value);
        else if (directionRule == Direction::FromAttribute && is(name, "ScrollDirectionType"))
        {
            for (int index = 0; index < 3; ++index)
                if (is(value, kDirectionNames[index]))
                    direction = index + 1;
        }
    }
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement())
        if (is(child->Name(), "InnerNodeSize"))
            innerSize = kite::Size(XmlValue::toFloat(child->Attribute("Width")),
                                   XmlValue::toFloat(child->Attribute("Height")));
}

} // namespace studio
