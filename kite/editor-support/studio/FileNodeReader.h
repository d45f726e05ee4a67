#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/editor-support/studio/PlaceholderNode.h"
#include "kite/platform/FileUtils.h"
#include "kite/editor-support/studio/ReaderOptionsCheck.h"
#include "kite/runtime/Ref.h"

#include <string>

namespace studio {

// What the readers of node kinds made from one file (particle systems, tile maps) share: an
// options table of the common node options and the file, always of resource type 0, whose
// properties are the common ones. Each kind makes its own node.
template <class Options>
class FileNodeReader : public kite::Ref, public NodeReaderProtocol
{
public:
    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override
    {
        const auto nodeOptions =
            NodeReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
        FileDataElement file;
        file.read(objectData);
        const auto fileData = file.build(*builder, 0);
        typename Options::Builder options(*builder);
        options.add_fileData(fileData);
        options.add_nodeOptions(flatbuffers::Offset<flatbuffers::WidgetOptions>(nodeOptions.o));
        return flatbuffers::Offset<flatbuffers::Table>(options.Finish().o);
    }

    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override
    {
        if (!node || !options)
            return;
        NodeReader::getInstance()->setPropsWithFlatBuffers(
            node, reinterpret_cast<const flatbuffers::Table*>(optionsOf(options)->nodeOptions()));
    }

    // A placeholder when the options name no existing file, else the node the file makes.
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override
    {
        if (!options)
            return nullptr;
        std::string path;
        kite::Node* placeholder = nullptr;
        if (!findFile(options, path, placeholder))
            return placeholder;
        return createNodeOfFile(path, options);
    }

    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override
    {
        return ReaderOptionsCheck::passesWithFileData<Options>(verifier, options);
    }

protected:
    // The node of the kind that an existing file makes, with the options applied; null when the
    // file makes none.
    virtual kite::Node* createNodeOfFile(const std::string& path,
                                         const flatbuffers::Table* options) = 0;

    static const Options* optionsOf(const flatbuffers::Table* options)
    {
        return reinterpret_cast<const Options*>(options);
    }

    // True, with the path, when the options name a file (resource type 0) that exists. Otherwise
    // placeholder is what the reader gives instead: a plain node with the common options and a
    // label naming the missing file (no name for a resource that is not a file).
    bool findFile(const flatbuffers::Table* options, std::string& path, kite::Node*& placeholder)
    {
        const flatbuffers::ResourceData* fileData = optionsOf(options)->fileData();
        path = fileData ? FileDataElement::textOf(fileData->path()) : std::string();
        const int resourceType = fileData ? fileData->resourceType() : 0;
        if (resourceType == 0 && kite::FileUtils::getInstance()->isFileExist(path))
            return true;
        placeholder = PlaceholderNode::create(
            *this, options, PlaceholderNode::missedText(resourceType == 0 ? path : std::string()));
        return false;
    }
};

} // namespace studio
