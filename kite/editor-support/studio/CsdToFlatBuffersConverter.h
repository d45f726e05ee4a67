#pragma once

#include <flatbuffers/flatbuffers.h>

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace flatbuffers {
struct AnimationInfoTable;
struct BoolFrameData;
struct ColorFrameData;
struct EventFrameData;
struct FrameTable;
struct InnerActionFrameData;
struct IntFrameData;
struct NodeAction;
struct NodeTree;
struct PointFrameData;
struct ScaleFrameData;
struct TextureFrameData;
struct TimelineTable;
} // namespace flatbuffers

namespace studio {

// Turns editor source documents (XML) into node-file buffers in memory, for the editor's preview:
// the same buffer a ".csb" file holds, with each node's options built by the reader of its class.
// Nothing is written to storage.
//
// Each conversion gets a builder of its own, held until its caller releases it: a preview that
// converts a nested document while it still reads the outer one's buffer leaves that buffer whole.
// Main thread only.
class CsdToFlatBuffersConverter
{
public:
    // Lives from its first use to the end of the process.
    static CsdToFlatBuffersConverter* getInstance();

    // Registers the node and widget readers with the object factory under their class names, in
    // the order the loader finds them; a name registered already keeps its first registration.
    static void registerReaders();

    // Converts the document and returns the builder holding the finished node file, its buffer
    // starting at the file's root. Null, with one log line, for a document that cannot be read, is
    // no XML (tinyxml2 refuses elements nested more than 100 deep) or has no attribute-less
    // "Content" element. The builder stays the converter's until released.
    flatbuffers::FlatBufferBuilder* createFlatBuffersFromCsdFile(const std::string& fileName);
    // Releases the builder of the latest conversion still held, if any.
    void releaseBuilder();
    // Releases that builder; one the converter does not hold is left alone.
    void releaseBuilder(flatbuffers::FlatBufferBuilder* builder);
    // How many converted buffers are held, unreleased.
    size_t getBuilderCount() const { return _builders.size(); }

    // The class an old editor name stands for: "Panel" is "Layout", "TextArea" and "Label" are
    // "Text", "TextButton" is "Button", "LabelAtlas" is "TextAtlas", "LabelBMFont" is "TextBMFont";
    // any other name is itself.
    static std::string mapOldClassName(const std::string& word);

    // 0 for "Normal" and "Default", 0 for "MarkedSubImage" in simulator mode (the editor's preview
    // reads the image as its own file), 1 for every other word.
    int getResourceType(const std::string& word) const;

    // Sprite sheets met while converting one document, as strings of the document's builder, in the
    // order met, repeats kept. Readers add to it while they build options; each conversion starts
    // and ends with it empty.
    void addPlistFile(flatbuffers::Offset<flatbuffers::String> plistFile)
    {
        _plistFiles.push_back(plistFile);
    }
    const std::vector<flatbuffers::Offset<flatbuffers::String>>& getPlistFiles() const
    {
        return _plistFiles;
    }
    void clearPlistFiles() { _plistFiles.clear(); }

    // Set by the preview entry points, and by tests; nothing else clears it.
    void setSimulatorMode(bool simulatorMode) { _simulatorMode = simulatorMode; }
    bool isSimulatorMode() const { return _simulatorMode; }

    // The "Version" of the "PropertyGroup" of the latest conversion; empty when it had none.
    const std::string& getVersion() const { return _version; }

private:
    using Builder = flatbuffers::FlatBufferBuilder;
    using XmlElement = tinyxml2::XMLElement;

    CsdToFlatBuffersConverter();

    // The node-file root of the content element's animation, node tree and named ranges.
    void convertContent(const XmlElement& content, Builder& builder);
    flatbuffers::Offset<flatbuffers::NodeTree>
    createNodeTree(const XmlElement& objectData, const std::string& classWord, Builder& builder);
    flatbuffers::Offset<flatbuffers::Table> createProjectNodeOptions(const XmlElement& objectData,
                                                                     Builder& builder);
    flatbuffers::Offset<flatbuffers::NodeAction> createAction(const XmlElement& animation,
                                                              Builder& builder);
    flatbuffers::Offset<flatbuffers::AnimationInfoTable>
    createAnimationInfo(const XmlElement& range, Builder& builder);
    flatbuffers::Offset<flatbuffers::TimelineTable> createTimeline(const XmlElement& timeline,
                                                                   Builder& builder);
    // The frame table of one frame element, its payload chosen by the timeline's property.
    flatbuffers::Offset<flatbuffers::FrameTable>
    createFrame(const std::string& property, const XmlElement& frame, Builder& builder);

    flatbuffers::Offset<flatbuffers::BoolFrameData> createBoolFrame(const XmlElement& frame,
                                                                    Builder& builder);
    flatbuffers::Offset<flatbuffers::PointFrameData> createPointFrame(const XmlElement& frame,
                                                                      Builder& builder);
    flatbuffers::Offset<flatbuffers::ScaleFrameData> createScaleFrame(const XmlElement& frame,
                                                                      Builder& builder);
    flatbuffers::Offset<flatbuffers::ColorFrameData> createColorFrame(const XmlElement& frame,
                                                                      Builder& builder);
    flatbuffers::Offset<flatbuffers::TextureFrameData> createTextureFrame(const XmlElement& frame,
                                                                          Builder& builder);
    flatbuffers::Offset<flatbuffers::EventFrameData> createEventFrame(const XmlElement& frame,
                                                                      Builder& builder);
    flatbuffers::Offset<flatbuffers::IntFrameData> createIntFrame(const XmlElement& frame,
                                                                  Builder& builder);
    flatbuffers::Offset<flatbuffers::InnerActionFrameData>
    createInnerActionFrame(const XmlElement& frame, Builder& builder);

    std::vector<flatbuffers::Offset<flatbuffers::String>> _plistFiles;
    // Never filled: documents name no separate sheet images.
    std::vector<flatbuffers::Offset<flatbuffers::String>> _pngFiles;
    bool _simulatorMode = false;
    // The builders of the conversions still held, oldest first.
    std::vector<std::unique_ptr<Builder>> _builders;
    std::string _version;
};

} // namespace studio
