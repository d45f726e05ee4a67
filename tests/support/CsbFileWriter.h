#pragma once

#include "kite/editor-support/studio/ComAudioReader.h"
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/editor-support/studio/ProjectNodeReader.h"
#include "kite/runtime/ObjectFactory.h"

#include <tinyxml2.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kite::test {

// The common options' structs at a new node's values, for options tables written by hand.
struct NewNodeStructs
{
    flatbuffers::RotationSkew rotationSkew{0, 0};
    flatbuffers::Position position{0, 0};
    flatbuffers::Scale scale{1, 1};
    flatbuffers::AnchorPoint anchor{0, 0};
    flatbuffers::Color color{255, 255, 255, 255};
    flatbuffers::FlatSize size{0, 0};
};

// A node as an editor source document holds it: its "ctype" word ("SpriteObjectData"; empty for a
// plain node), its element as an XML snippet of the kind CsbFileWriter::options takes, and its
// children. CsbFileWriter::tree and CsdDocumentWriter write the same description as twins.
struct NodeElement
{
    NodeElement(std::string ctype, std::string element, std::vector<NodeElement> children = {})
        : ctype(std::move(ctype))
        , element(std::move(element))
        , children(std::move(children))
    {
    }

    std::string ctype;
    std::string element;
    std::vector<NodeElement> children;
};

// Builds studio node files (".csb") for tests with the generated builders. Node options come from
// the readers' own createOptionsWithFlatBuffers on XML snippets, as the editor's converter makes
// them; builder() writes any table raw, damaged ones included. Build bottom-up: options and children
// before the node that holds them, the root last. A snippet that is no XML, or a reader name the
// object factory does not know, throws std::invalid_argument. Also used outside the tests (fuzz
// seeds, benchmarks), so it needs no test framework.
class CsbFileWriter
{
public:
    using Options = flatbuffers::Offset<flatbuffers::Table>;
    using Tree = flatbuffers::Offset<flatbuffers::NodeTree>;

    CsbFileWriter() { studio::CsdToFlatBuffersConverter::getInstance()->clearPlistFiles(); }

    flatbuffers::FlatBufferBuilder& builder() { return _builder; }

    // The options `reader` builds from the root element of `xml`. Sprite sheets the reader meets
    // join the file's list.
    Options options(studio::NodeReaderProtocol* reader, const std::string& xml)
    {
        tinyxml2::XMLDocument document;
        if (document.Parse(xml.c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement())
            throw std::invalid_argument("no XML element: " + xml);
        if (!reader)
            throw std::invalid_argument("no reader for " + xml);
        const Options built =
            reader->createOptionsWithFlatBuffers(document.RootElement(), &_builder);
        auto* converter = studio::CsdToFlatBuffersConverter::getInstance();
        _plistFiles.insert(_plistFiles.end(), converter->getPlistFiles().begin(),
                           converter->getPlistFiles().end());
        converter->clearPlistFiles();
        return built;
    }

    // The same through the reader the object factory knows by that name.
    Options options(const std::string& readerName, const std::string& xml)
    {
        auto* reader = dynamic_cast<studio::NodeReaderProtocol*>(
            ObjectFactory::getInstance()->createObject(readerName));
        if (!reader)
            throw std::invalid_argument("no node reader named " + readerName);
        return options(reader, xml);
    }

    // A node of that class holding those options (none for a null offset) and children.
    Tree node(const std::string& className, Options options, const std::vector<Tree>& children = {},
              const std::string& customClassName = "")
    {
        const auto name = _builder.CreateString(className);
        const auto childList = _builder.CreateVector(children);
        const auto holder = flatbuffers::CreateOptionsTable(
            _builder, flatbuffers::Offset<flatbuffers::ReaderOptions>(options.o));
        const auto custom = _builder.CreateString(customClassName);
        return flatbuffers::CreateNodeTree(_builder, name, childList, holder, custom);
    }

    // The tree a document's root element describes, its nodes' options built by the readers the
    // editor's converter picks: the root as a plain node whatever its ctype, each child by the
    // reader of the class its ctype names.
    Tree tree(const NodeElement& root) { return treeOf(root, "NodeObjectData"); }

    // A sprite sheet the loader adds to the sprite-frame cache before it builds the tree.
    void addPlistFile(const std::string& plist)
    {
        _plistFiles.push_back(_builder.CreateString(plist));
    }

    // The file's timeline and its named ranges, built in builder() beforehand.
    void setAnimation(
        flatbuffers::Offset<flatbuffers::NodeAction> animation,
        const std::vector<flatbuffers::Offset<flatbuffers::AnimationInfoTable>>& animationList = {})
    {
        _animation = animation;
        _animationList = animationList;
    }

    // The finished file around root (a null offset leaves the file without a tree), as bytes.
    std::string finish(Tree root)
    {
        const auto version = _builder.CreateString("");
        const auto plistFiles = _builder.CreateVector(_plistFiles);
        const auto pngFiles =
            _builder.CreateVector(std::vector<flatbuffers::Offset<flatbuffers::String>>());
        const auto animationList = _builder.CreateVector(_animationList);
        _builder.Finish(flatbuffers::CreateNodeFile(_builder, version, plistFiles, pngFiles, root,
                                                    _animation, animationList));
        return std::string(reinterpret_cast<const char*>(_builder.GetBufferPointer()),
                           _builder.GetSize());
    }

    // finish, written to path.
    void writeTo(const std::string& path, Tree root)
    {
        std::ofstream(path, std::ios::binary) << finish(root);
    }

private:
    Tree treeOf(const NodeElement& element, const std::string& classWord)
    {
        std::vector<Tree> children;
        for (const NodeElement& child : element.children)
            children.push_back(treeOf(child, child.ctype.empty() ? "NodeObjectData" : child.ctype));
        const std::string className = classWord.substr(0, classWord.find("ObjectData"));
        if (className == "ProjectNode")
            return node(className,
                        options(studio::ProjectNodeReader::getInstance(), element.element),
                        children);
        if (className == "SimpleAudio")
            return node(className, options(studio::ComAudioReader::getInstance(), element.element),
                        children);
        return node(
            className,
            options(studio::CsdToFlatBuffersConverter::mapOldClassName(className) + "Reader",
                    element.element),
            children);
    }

    flatbuffers::FlatBufferBuilder _builder;
    std::vector<flatbuffers::Offset<flatbuffers::String>> _plistFiles;
    flatbuffers::Offset<flatbuffers::NodeAction> _animation;
    std::vector<flatbuffers::Offset<flatbuffers::AnimationInfoTable>> _animationList;
};

} // namespace kite::test
