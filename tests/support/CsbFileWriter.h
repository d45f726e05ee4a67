#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/ObjectFactory.h"

#include <tinyxml2.h>

#include <fstream>
#include <stdexcept>
#include <string>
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
    flatbuffers::FlatBufferBuilder _builder;
    std::vector<flatbuffers::Offset<flatbuffers::String>> _plistFiles;
    flatbuffers::Offset<flatbuffers::NodeAction> _animation;
    std::vector<flatbuffers::Offset<flatbuffers::AnimationInfoTable>> _animationList;
};

} // namespace kite::test
