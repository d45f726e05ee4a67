#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"

#include <functional>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace studio {

// The resource of a node in the editor's XML: the "Path" and "Plist" attributes of its "FileData"
// children, and the same again as a ResourceData table.
class FileDataElement
{
public:
    using Visitor = std::function<void(const tinyxml2::XMLElement& fileData)>;

    // Reads every "FileData" child of objectData, all of them (a "Children" child does not end the
    // walk): a later one's attributes replace an earlier one's. afterEach, when given, sees each
    // child once its attributes are read.
    void read(const tinyxml2::XMLElement* objectData, const Visitor& afterEach = nullptr);

    // Creates the path and plist strings, then the table.
    flatbuffers::Offset<flatbuffers::ResourceData> build(flatbuffers::FlatBufferBuilder& builder,
                                                         int resourceType) const;

    // A string of a table from a file; absent reads as empty.
    static std::string textOf(const flatbuffers::String* text);

    std::string path;
    std::string plist;
};

} // namespace studio
