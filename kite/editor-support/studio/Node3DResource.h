#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/Node3DReader.h"

namespace tinyxml2 {
class XMLElement;
}

namespace studio {

// The file of a 3D model or 3D particle node: the "Path" and "Type" of its "FileData" children as a
// ResourceData table without sheet. Its kind words are not the sprite reader's: "Normal" gives 1,
// "Default" 0, and any other word leaves the kind as it was (0 at the start).
class Node3DResource
{
public:
    static int getResourceType(const char* word, int current);

    static flatbuffers::Offset<flatbuffers::ResourceData>
    write(const tinyxml2::XMLElement* objectData, flatbuffers::FlatBufferBuilder& builder);

    // The check of a 3D reader's table that carries a file: it lies inside the verifier's buffer,
    // its 3D node options pass their own check, and it holds the file with its path.
    template <class Options>
    static bool passes(flatbuffers::Verifier& verifier, const flatbuffers::Table* table)
    {
        const auto* options = reinterpret_cast<const Options*>(table);
        return options && options->Verify(verifier) && options->fileData()
               && options->fileData()->path()
               && Node3DReader::passes(verifier, options->node3DOptions());
    }
};

} // namespace studio
