/*
 * Turns the file reference of a 3D node's XML into a ResourceData table. FileDataElement collects
 * the path and calls back for the kind, which is carried along in a local until the table is
 * built.
 */
#include "kite/editor-support/studio/Node3DResource.h"

#include "kite/editor-support/studio/FileDataElement.h"

#include <tinyxml2.h>

#include <cstring>

namespace studio {

int Node3DResource::getResourceType(const char* word, int current)
{
    if (!word)
        return current;
    if (std::strcmp(word, "Normal") == 0)
        return 1;
    if (std::strcmp(word, "Default") == 0)
        return 0;
    return current;
}

flatbuffers::Offset<flatbuffers::ResourceData>
Node3DResource::write(const tinyxml2::XMLElement* objectData,
                      flatbuffers::FlatBufferBuilder& builder)
{
    FileDataElement file;
    int resourceType = 0;
    // Passing the current kind back in means an unknown or missing word keeps the earlier one:
    // "Normal" and then no Type stays 1.
    file.read(objectData, [&resourceType](const tinyxml2::XMLElement& fileData) {
        resourceType = getResourceType(fileData.Attribute("Type"), resourceType);
    });
    // Models and particle scripts come from no sprite sheet.
    file.plist.clear();
    return file.build(builder, resourceType);
}

} // namespace studio
