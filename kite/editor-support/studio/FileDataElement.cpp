/*
 * Carries a node's resource from the editor's XML to a ResourceData table: read fills path and
 * plist from the element, build writes them out, and textOf turns a table's string back into text.
 */
#include "kite/editor-support/studio/FileDataElement.h"

#include <tinyxml2.h>

#include <cstring>

namespace studio {

void FileDataElement::read(const tinyxml2::XMLElement* objectData, const Visitor& afterEach)
{
    // Without an element both fields keep what they held, which is empty in a fresh object.
    if (!objectData)
        return;
    for (const tinyxml2::XMLElement* child = objectData->FirstChildElement("FileData"); child;
         child = child->NextSiblingElement("FileData"))
    {
        for (const tinyxml2::XMLAttribute* attribute = child->FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            if (std::strcmp(attribute->Name(), "Path") == 0)
                path = attribute->Value();
            else if (std::strcmp(attribute->Name(), "Plist") == 0)
                plist = attribute->Value();
        }
        if (afterEach)
            afterEach(*child);
    }
}

flatbuffers::Offset<flatbuffers::ResourceData>
FileDataElement::build(flatbuffers::FlatBufferBuilder& builder, int resourceType) const
{
    // Both strings come before the table because a FlatBufferBuilder cannot create a string while
    // a table is under construction.
    const auto pathText = builder.CreateString(path);
    const auto plistText = builder.CreateString(plist);
    return flatbuffers::CreateResourceData(builder, pathText, plistText, resourceType);
}

std::string FileDataElement::textOf(const flatbuffers::String* text)
{
    return text ? text->str() : std::string();
}

} // namespace studio
