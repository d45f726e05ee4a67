#pragma once

#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/editor-support/studio/ReaderSingleton.h"
#include "kite/runtime/Ref.h"

#include <functional>
#include <string>

namespace studio {

// Nested node files ("ProjectNode"): a ProjectNodeOptions table naming the nested file and the
// speed of its animation. The loader builds the nested file itself and applies the common options
// to its root here; this reader makes no node. Not registered with the object factory.
class ProjectNodeReader : public kite::Ref, public NodeReaderProtocol
{
public:
    static ProjectNodeReader* getInstance() { return ReaderSingleton<ProjectNodeReader>::get(); }

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    // Null: the loader makes the node from the nested file.
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table*) override { return nullptr; }
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

    // The same options for the editor's preview, which loads the nested source document itself:
    // the file name stays as the document writes it.
    flatbuffers::Offset<flatbuffers::Table>
    createDocumentOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                         flatbuffers::FlatBufferBuilder* builder);

    // The node file of an editor document path: its extension, if the last path element has one,
    // becomes ".csb" ("a/b.csd" and "a/b" give "a/b.csb"; "res.v2/hero" gives "res.v2/hero.csb").
    static std::string nodeFileOf(const std::string& path);

private:
    friend class ReaderSingleton<ProjectNodeReader>;
    ProjectNodeReader() = default;

    // The common options, the file name the "Path" of the "FileData" children gives through
    // fileOf, and the "InnerActionSpeed" (1.0 when absent).
    flatbuffers::Offset<flatbuffers::Table>
    buildOptions(const tinyxml2::XMLElement* objectData, flatbuffers::FlatBufferBuilder* builder,
                 const std::function<std::string(const std::string&)>& fileOf);
};

} // namespace studio
