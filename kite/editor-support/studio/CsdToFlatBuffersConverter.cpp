#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"

#include "kite/editor-support/studio/ArmatureNodeReader.h"
#include "kite/editor-support/studio/ButtonReader.h"
#include "kite/editor-support/studio/CheckBoxReader.h"
#include "kite/editor-support/studio/ComAudioReader.h"
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/EditorNumberCheck.h"
#include "kite/editor-support/studio/GameMapReader.h"
#include "kite/editor-support/studio/ImageViewReader.h"
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/editor-support/studio/ListViewReader.h"
#include "kite/editor-support/studio/LoadingBarReader.h"
#include "kite/editor-support/studio/Node3DReader.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/editor-support/studio/PageViewReader.h"
#include "kite/editor-support/studio/Particle3DReader.h"
#include "kite/editor-support/studio/ParticleReader.h"
#include "kite/editor-support/studio/ProjectNodeReader.h"
#include "kite/editor-support/studio/ScrollViewReader.h"
#include "kite/editor-support/studio/SingleNodeReader.h"
#include "kite/editor-support/studio/SliderReader.h"
#include "kite/editor-support/studio/Sprite3DReader.h"
#include "kite/editor-support/studio/SpriteReader.h"
#include "kite/editor-support/studio/TextAtlasReader.h"
#include "kite/editor-support/studio/TextBMFontReader.h"
#include "kite/editor-support/studio/TextFieldReader.h"
#include "kite/editor-support/studio/TextReader.h"
#include "kite/editor-support/studio/UserCameraReader.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace studio {

namespace {

using XmlElement = tinyxml2::XMLElement;

bool named(const XmlElement& element, const char* name)
{
    return std::strcmp(element.Name(), name) == 0;
}

// The first attribute of that name (null when none), as the editor's documents are read.
const char* attribute(const XmlElement& element, const char* name)
{
    for (const tinyxml2::XMLAttribute* each = element.FirstAttribute(); each; each = each->Next())
    {
        if (std::strcmp(each->Name(), name) == 0)
            return each->Value();
    }
    return nullptr;
}

std::string text(const XmlElement& element, const char* name)
{
    const char* value = attribute(element, name);
    return value ? value : std::string();
}

int integer(const XmlElement& element, const char* name)
{
    return XmlValue::toInt(attribute(element, name));
}

float number(const XmlElement& element, const char* name)
{
    return XmlValue::toFloat(attribute(element, name));
}

// A frame's flag ("Tween", a bool frame's "Value"): the editor leaves out a flag that holds, so
// only a text other than "True" clears it.
bool frameFlag(const XmlElement& frame, const char* name)
{
    const char* value = attribute(frame, name);
    return !value || XmlValue::isTrue(value);
}

// Every frame element starts with its index and whether it tweens.
struct FrameBasics
{
    explicit FrameBasics(const XmlElement& frame)
        : index(integer(frame, "FrameIndex"))
        , tween(frameFlag(frame, "Tween"))
    {
    }
    int index;
    bool tween;
};

// A frame table holding the one payload, set by add.
template <class Payload>
flatbuffers::Offset<flatbuffers::FrameTable>
frameTable(flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<Payload> payload,
           void (flatbuffers::FrameTableBuilder::*add)(flatbuffers::Offset<Payload>))
{
    flatbuffers::FrameTableBuilder table(builder);
    (table.*add)(payload);
    return table.Finish();
}

// The inner-action words of "InnerActionType", in their numbering.
const char* const kInnerActionTypes[] = {"LoopAction", "NoLoopAction", "SingleFrame"};

// The element that holds the document's content: walking down from the root's first child, each
// element leads to its first child, or else to its next sibling, until an attribute-less "Content"
// turns up. A "PropertyGroup" met on the way gives the version.
const XmlElement* findContent(const tinyxml2::XMLDocument& document, std::string& version)
{
    const XmlElement* root = document.RootElement();
    const XmlElement* element = root ? root->FirstChildElement() : nullptr;
    while (element)
    {
        if (named(*element, "PropertyGroup"))
        {
            if (const char* value = attribute(*element, "Version"))
                version = value;
        }
        else if (named(*element, "Content") && !element->FirstAttribute())
        {
            return element;
        }
        const XmlElement* child = element->FirstChildElement();
        element = child ? child : element->NextSiblingElement();
    }
    return nullptr;
}

} // namespace

CsdToFlatBuffersConverter* CsdToFlatBuffersConverter::getInstance()
{
    static CsdToFlatBuffersConverter* instance = new CsdToFlatBuffersConverter();
    return instance;
}

CsdToFlatBuffersConverter::CsdToFlatBuffersConverter()
{
    registerReaders();
}

void CsdToFlatBuffersConverter::registerReaders()
{
    // Of the reader classes a node may name, those that exist so far, in the order the loader
    // finds them.
    const kite::ObjectFactory::TypeInfo readers[] = {
        {"NodeReader", &NodeReader::createInstance},
        {"SingleNodeReader", &SingleNodeReader::createInstance},
        {"SpriteReader", &SpriteReader::createInstance},
        {"ParticleReader", &ParticleReader::createInstance},
        {"GameMapReader", &GameMapReader::createInstance},
        {"ButtonReader", &ButtonReader::createInstance},
        {"CheckBoxReader", &CheckBoxReader::createInstance},
        {"ImageViewReader", &ImageViewReader::createInstance},
        {"TextBMFontReader", &TextBMFontReader::createInstance},
        {"TextReader", &TextReader::createInstance},
        {"TextFieldReader", &TextFieldReader::createInstance},
        {"TextAtlasReader", &TextAtlasReader::createInstance},
        {"LoadingBarReader", &LoadingBarReader::createInstance},
        {"SliderReader", &SliderReader::createInstance},
        {"LayoutReader", &LayoutReader::createInstance},
        {"ScrollViewReader", &ScrollViewReader::createInstance},
        {"PageViewReader", &PageViewReader::createInstance},
        {"ListViewReader", &ListViewReader::createInstance},
        {"ArmatureNodeReader", &ArmatureNodeReader::createInstance},
        {"Node3DReader", &Node3DReader::createInstance},
        {"Sprite3DReader", &Sprite3DReader::createInstance},
        {"UserCameraReader", &UserCameraReader::createInstance},
        {"Particle3DReader", &Particle3DReader::createInstance},
    };
    for (const kite::ObjectFactory::TypeInfo& reader : readers)
        kite::ObjectFactory::getInstance()->registerType(reader);
}

std::string CsdToFlatBuffersConverter::mapOldClassName(const std::string& word)
{
    return WidgetPropertiesReader::getGUIClassName(word);
}

int CsdToFlatBuffersConverter::getResourceType(const std::string& word) const
{
    if (word == "Normal" || word == "Default")
        return 0;
    if (word == "MarkedSubImage" && _simulatorMode)
        return 0;
    return 1;
}

flatbuffers::FlatBufferBuilder*
CsdToFlatBuffersConverter::createFlatBuffersFromCsdFile(const std::string& fileName)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    const std::string content =
        files ? files->readStringFromFile(files->fullPathForFilename(fileName), &kind)
              : std::string();
    if (content.empty())
    {
        kite::FileReader::logWhyNoBytes(
            kind, "CsdToFlatBuffersConverter: cannot read the document '%s'", fileName.c_str());
        return nullptr;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS)
    {
        kite::log("CsdToFlatBuffersConverter: the document '%s' is no XML: %s", fileName.c_str(),
                  document.ErrorStr());
        return nullptr;
    }
    _version.clear();
    const XmlElement* contentElement = findContent(document, _version);
    if (!contentElement)
    {
        kite::log("CsdToFlatBuffersConverter: the document '%s' has no content to convert",
                  fileName.c_str());
        return nullptr;
    }
    const XmlElement* owner = nullptr;
    if (const tinyxml2::XMLAttribute* number =
            EditorNumberCheck::firstNonFinite(*contentElement, &owner))
    {
        kite::log("CsdToFlatBuffersConverter: the document '%s' is refused: %s=\"%s\" of <%s> "
                  "on line %d is not a finite number",
                  fileName.c_str(), number->Name(), number->Value(), owner->Name(),
                  owner->GetLineNum());
        return nullptr;
    }
    auto builder = std::unique_ptr<Builder>(new (std::nothrow) Builder(1024));
    if (!builder)
    {
        kite::log("CsdToFlatBuffersConverter: out of memory converting '%s'", fileName.c_str());
        return nullptr;
    }
    // The sheets of a conversion started inside another (a reader loading a document of its own)
    // belong to that other conversion's builder: they wait aside.
    std::vector<flatbuffers::Offset<flatbuffers::String>> outerPlistFiles;
    outerPlistFiles.swap(_plistFiles);
    convertContent(*contentElement, *builder);
    _plistFiles.swap(outerPlistFiles);
    _builders.push_back(std::move(builder));
    return _builders.back().get();
}

void CsdToFlatBuffersConverter::convertContent(const XmlElement& content, Builder& builder)
{
    flatbuffers::Offset<flatbuffers::NodeTree> tree;
    flatbuffers::Offset<flatbuffers::NodeAction> action;
    std::vector<flatbuffers::Offset<flatbuffers::AnimationInfoTable>> ranges;
    for (const XmlElement* child = content.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        if (named(*child, "Animation"))
            action = createAction(*child, builder);
        else if (named(*child, "ObjectData"))
            tree = createNodeTree(*child, "NodeObjectData", builder);
        else if (named(*child, "AnimationList"))
        {
            for (const XmlElement* range = child->FirstChildElement(); range;
                 range = range->NextSiblingElement())
                ranges.push_back(createAnimationInfo(*range, builder));
        }
    }
    const auto version = builder.CreateString(_version);
    const auto plistFiles = builder.CreateVector(_plistFiles);
    const auto pngFiles = builder.CreateVector(_pngFiles);
    const auto animationList = builder.CreateVector(ranges);
    builder.Finish(flatbuffers::CreateNodeFile(builder, version, plistFiles, pngFiles, tree, action,
                                               animationList));
    _plistFiles.clear();
    _pngFiles.clear();
}

void CsdToFlatBuffersConverter::releaseBuilder()
{
    if (!_builders.empty())
        _builders.pop_back();
}

void CsdToFlatBuffersConverter::releaseBuilder(flatbuffers::FlatBufferBuilder* builder)
{
    const auto held = std::find_if(_builders.begin(), _builders.end(),
                                   [builder](const auto& each) { return each.get() == builder; });
    if (held != _builders.end())
        _builders.erase(held);
}

flatbuffers::Offset<flatbuffers::NodeTree>
CsdToFlatBuffersConverter::createNodeTree(const XmlElement& objectData,
                                          const std::string& classWord, Builder& builder)
{
    const std::string className = classWord.substr(0, classWord.find("ObjectData"));

    flatbuffers::Offset<flatbuffers::Table> options;
    if (className == "ProjectNode")
        options = createProjectNodeOptions(objectData, builder);
    else if (className == "SimpleAudio")
    {
        if (ComAudioReader* reader = ComAudioReader::getInstance())
            options = reader->createOptionsWithFlatBuffers(&objectData, &builder);
    }
    else if (auto* reader =
                 dynamic_cast<NodeReaderProtocol*>(kite::ObjectFactory::getInstance()->createObject(
                     mapOldClassName(className) + "Reader")))
        options = reader->createOptionsWithFlatBuffers(&objectData, &builder);
    const auto holder = flatbuffers::CreateOptionsTable(
        builder, flatbuffers::Offset<flatbuffers::ReaderOptions>(options.o));

    std::vector<flatbuffers::Offset<flatbuffers::NodeTree>> children;
    if (const XmlElement* list = objectData.FirstChildElement("Children"))
    {
        for (const XmlElement* child = list->FirstChildElement(); child;
             child = child->NextSiblingElement())
        {
            const char* ctype = attribute(*child, "ctype");
            children.push_back(createNodeTree(*child, ctype ? ctype : "NodeObjectData", builder));
        }
    }
    const auto childList = builder.CreateVector(children);
    const auto name = builder.CreateString(className);
    const auto customClassName = builder.CreateString(text(objectData, "CustomClassName"));
    return flatbuffers::CreateNodeTree(builder, name, childList, holder, customClassName);
}

flatbuffers::Offset<flatbuffers::Table>
CsdToFlatBuffersConverter::createProjectNodeOptions(const XmlElement& objectData, Builder& builder)
{
    ProjectNodeReader* reader = ProjectNodeReader::getInstance();
    return reader ? reader->createDocumentOptionsWithFlatBuffers(&objectData, &builder)
                  : flatbuffers::Offset<flatbuffers::Table>();
}

flatbuffers::Offset<flatbuffers::NodeAction>
CsdToFlatBuffersConverter::createAction(const XmlElement& animation, Builder& builder)
{
    std::vector<flatbuffers::Offset<flatbuffers::TimelineTable>> timelines;
    for (const XmlElement* timeline = animation.FirstChildElement(); timeline;
         timeline = timeline->NextSiblingElement())
        timelines.push_back(createTimeline(*timeline, builder));
    const auto timelineList = builder.CreateVector(timelines);
    const auto activedAnimationName = builder.CreateString(text(animation, "ActivedAnimationName"));
    return flatbuffers::CreateNodeAction(builder, integer(animation, "Duration"),
                                         number(animation, "Speed"), timelineList,
                                         activedAnimationName);
}

flatbuffers::Offset<flatbuffers::AnimationInfoTable>
CsdToFlatBuffersConverter::createAnimationInfo(const XmlElement& range, Builder& builder)
{
    const auto name = builder.CreateString(text(range, "Name"));
    return flatbuffers::CreateAnimationInfoTable(builder, name, integer(range, "StartIndex"),
                                                 integer(range, "EndIndex"));
}

flatbuffers::Offset<flatbuffers::TimelineTable>
CsdToFlatBuffersConverter::createTimeline(const XmlElement& timeline, Builder& builder)
{
    const std::string property = text(timeline, "Property");
    std::vector<flatbuffers::Offset<flatbuffers::FrameTable>> frames;
    for (const XmlElement* frame = timeline.FirstChildElement(); frame;
         frame = frame->NextSiblingElement())
    {
        // A property of none of the known words has no frames a reader could use.
        const auto table = createFrame(property, *frame, builder);
        if (!table.IsNull())
            frames.push_back(table);
    }
    const auto frameList = builder.CreateVector(frames);
    const auto propertyText = builder.CreateString(property);
    return flatbuffers::CreateTimelineTable(
        builder, propertyText, XmlValue::toTruncatedInt(attribute(timeline, "ActionTag")),
        frameList);
}

flatbuffers::Offset<flatbuffers::FrameTable>
CsdToFlatBuffersConverter::createFrame(const std::string& property, const XmlElement& frame,
                                       Builder& builder)
{
    using Table = flatbuffers::FrameTableBuilder;
    if (property == "VisibleForFrame")
        return frameTable(builder, createBoolFrame(frame, builder), &Table::add_boolFrame);
    if (property == "Position")
        return frameTable(builder, createPointFrame(frame, builder), &Table::add_pointFrame);
    if (property == "Scale" || property == "RotationSkew" || property == "AnchorPoint")
        return frameTable(builder, createScaleFrame(frame, builder), &Table::add_scaleFrame);
    if (property == "CColor")
        return frameTable(builder, createColorFrame(frame, builder), &Table::add_colorFrame);
    if (property == "FileData")
        return frameTable(builder, createTextureFrame(frame, builder), &Table::add_textureFrame);
    if (property == "FrameEvent")
        return frameTable(builder, createEventFrame(frame, builder), &Table::add_eventFrame);
    if (property == "Alpha" || property == "ZOrder")
        return frameTable(builder, createIntFrame(frame, builder), &Table::add_intFrame);
    if (property == "ActionValue")
        return frameTable(builder, createInnerActionFrame(frame, builder),
                          &Table::add_innerActionFrame);
    return {};
}

flatbuffers::Offset<flatbuffers::BoolFrameData>
CsdToFlatBuffersConverter::createBoolFrame(const XmlElement& frame, Builder& builder)
{
    const FrameBasics basics(frame);
    return flatbuffers::CreateBoolFrameData(builder, basics.index, basics.tween,
                                            frameFlag(frame, "Value"));
}

flatbuffers::Offset<flatbuffers::PointFrameData>
CsdToFlatBuffersConverter::createPointFrame(const XmlElement& frame, Builder& builder)
{
    const FrameBasics basics(frame);
    const flatbuffers::Position position(number(frame, "X"), number(frame, "Y"));
    return flatbuffers::CreatePointFrameData(builder, basics.index, basics.tween, &position);
}

flatbuffers::Offset<flatbuffers::ScaleFrameData>
CsdToFlatBuffersConverter::createScaleFrame(const XmlElement& frame, Builder& builder)
{
    const FrameBasics basics(frame);
    const flatbuffers::Scale scale(number(frame, "X"), number(frame, "Y"));
    return flatbuffers::CreateScaleFrameData(builder, basics.index, basics.tween, &scale);
}

flatbuffers::Offset<flatbuffers::ColorFrameData>
CsdToFlatBuffersConverter::createColorFrame(const XmlElement& frame, Builder& builder)
{
    const FrameBasics basics(frame);
    uint8_t rgb[3] = {0, 0, 0};
    const char* const components[] = {"R", "G", "B"};
    for (const XmlElement* child = frame.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        for (const tinyxml2::XMLAttribute* each = child->FirstAttribute(); each;
             each = each->Next())
        {
            for (int i = 0; i < 3; ++i)
            {
                if (std::strcmp(each->Name(), components[i]) == 0)
                    rgb[i] = static_cast<uint8_t>(XmlValue::toInt(each->Value()) & 0xFF);
            }
        }
    }
    const flatbuffers::Color color(255, rgb[0], rgb[1], rgb[2]);
    return flatbuffers::CreateColorFrameData(builder, basics.index, basics.tween, &color);
}

flatbuffers::Offset<flatbuffers::TextureFrameData>
CsdToFlatBuffersConverter::createTextureFrame(const XmlElement& frame, Builder& builder)
{
    const FrameBasics basics(frame);
    std::string path;
    std::string plist;
    int resourceType = 0;
    for (const XmlElement* child = frame.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        for (const tinyxml2::XMLAttribute* each = child->FirstAttribute(); each;
             each = each->Next())
        {
            if (std::strcmp(each->Name(), "Path") == 0)
                path = each->Value();
            else if (std::strcmp(each->Name(), "Type") == 0)
                resourceType = getResourceType(each->Value());
            else if (std::strcmp(each->Name(), "Plist") == 0)
                plist = each->Value();
        }
        // A frame of a sheet needs the sheet loaded before the tree is built.
        if (resourceType == 1)
            _plistFiles.push_back(builder.CreateString(plist));
    }
    const auto pathText = builder.CreateString(path);
    const auto plistText = builder.CreateString(plist);
    const auto resource =
        flatbuffers::CreateResourceData(builder, pathText, plistText, resourceType);
    return flatbuffers::CreateTextureFrameData(builder, basics.index, basics.tween, resource);
}

flatbuffers::Offset<flatbuffers::EventFrameData>
CsdToFlatBuffersConverter::createEventFrame(const XmlElement& frame, Builder& builder)
{
    const FrameBasics basics(frame);
    const auto value = builder.CreateString(text(frame, "Value"));
    return flatbuffers::CreateEventFrameData(builder, basics.index, basics.tween, value);
}

flatbuffers::Offset<flatbuffers::IntFrameData>
CsdToFlatBuffersConverter::createIntFrame(const XmlElement& frame, Builder& builder)
{
    const FrameBasics basics(frame);
    return flatbuffers::CreateIntFrameData(builder, basics.index, basics.tween,
                                           integer(frame, "Value"));
}

flatbuffers::Offset<flatbuffers::InnerActionFrameData>
CsdToFlatBuffersConverter::createInnerActionFrame(const XmlElement& frame, Builder& builder)
{
    const FrameBasics basics(frame);
    int innerActionType = 0;
    const std::string type = text(frame, "InnerActionType");
    for (int i = 0; i < 3; ++i)
    {
        if (type == kInnerActionTypes[i])
            innerActionType = i;
    }
    const auto animationName = builder.CreateString(text(frame, "CurrentAniamtionName"));
    return flatbuffers::CreateInnerActionFrameData(builder, basics.index, basics.tween,
                                                   innerActionType, animationName,
                                                   integer(frame, "SingleFrameIndex"));
}

} // namespace studio
