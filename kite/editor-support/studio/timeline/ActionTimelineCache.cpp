/*
 * Turns node files into playable actions and keeps one master action per file name. A request
 * picks the binary or the JSON path by extension, loads and stores the master if it is not there
 * yet, and hands out a clone, so that no player disturbs another. The binary path verifies the
 * whole buffer, then builds timelines by looking up a frame reader for the animated property's
 * name. The JSON path does the same with readers registered by frame type. Documents converted for
 * the simulator share the binary builder but bypass the store.
 */
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/AlphaFrame.h"
#include "kite/editor-support/studio/timeline/AnchorPointFrame.h"
#include "kite/editor-support/studio/timeline/ColorFrame.h"
#include "kite/editor-support/studio/timeline/EventFrame.h"
#include "kite/editor-support/studio/timeline/InnerActionFrame.h"
#include "kite/editor-support/studio/timeline/PositionFrame.h"
#include "kite/editor-support/studio/timeline/RotationSkewFrame.h"
#include "kite/editor-support/studio/timeline/ScaleFrame.h"
#include "kite/editor-support/studio/timeline/TextureFrame.h"
#include "kite/editor-support/studio/timeline/Timeline.h"
#include "kite/editor-support/studio/timeline/VisibleFrame.h"
#include "kite/editor-support/studio/timeline/ZOrderFrame.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/ScriptEngineManager.h"

#include <new>
#include <typeinfo>

namespace studio::timeline {

namespace {

// Made on first use and freed by destroyInstance, after which the next getInstance makes a fresh,
// empty cache.
ActionTimelineCache* s_instance = nullptr;

std::string text(const flatbuffers::String* value)
{
    // FlatBuffers gives a null pointer for a string field that was not written; it becomes empty
    // text here, so callers need no check of their own.
    return value ? value->str() : std::string();
}

// Frame index and tween flag, which every payload table carries; a missing payload keeps the
// defaults of the format.
template <class Payload>
Frame* withCommonFields(Frame* frame, const Payload* payload)
{
    // The frame is null when its create() failed, and that null is passed on for the timeline
    // loader to skip.
    if (frame && payload)
    {
        frame->setFrameIndex(payload->frameIndex());
        frame->setTween(payload->tween());
    }
    return frame;
}

// The texture name of an image resource: a frame of a sprite sheet that exists, or the full path
// of an image file that exists; empty otherwise.
std::string textureName(const flatbuffers::ResourceData* resource)
{
    // The resource type decides which file must exist. For type 0 it is the image itself; for type
    // 1 it is the sheet's plist, while the name returned is still the path field.
    if (!resource)
        return {};
    kite::FileUtils* files = kite::FileUtils::getInstance();
    const std::string path = text(resource->path());
    switch (resource->resourceType())
    {
    case 0:
        return files->isFileExist(path) ? files->fullPathForFilename(path) : std::string();
    case 1:
        return files->isFileExist(text(resource->plistFile())) ? path : std::string();
    default:
        return {};
    }
}

// Builds the frame of one frame table for one property word. Each kind reads its own payload
// field; what the payload lacks keeps the kind's initial value.
using FrameTableReader = Frame* (*)(const flatbuffers::FrameTable*);

template <class Kind, class Payload, class SetValues>
Frame* readFrame(const Payload* payload, SetValues setValues)
{
    // The frame is created even without a payload, so a damaged or sparse entry still takes its
    // place in the timeline with initial values. The kind's own values are set first, the shared
    // index and tween flag last.
    Kind* frame = Kind::create();
    if (frame && payload)
        setValues(frame, payload);
    return withCommonFields(frame, payload);
}

// The kinds whose two values travel in a scale payload.
template <class Kind, class SetPair>
Frame* readPair(const flatbuffers::FrameTable* table, SetPair setPair)
{
    return readFrame<Kind>(table->scaleFrame(),
                           [setPair](Kind* frame, const flatbuffers::ScaleFrameData* data) {
                               // The pair is optional inside the payload: without it the two
                               // values stay as created, but the frame index and tween flag are
                               // still read.
                               if (const flatbuffers::Scale* pair = data->scale())
                                   setPair(frame, pair->scaleX(), pair->scaleY());
                           });
}

const std::unordered_map<std::string, FrameTableReader>& frameTableReaders()
{
    using namespace flatbuffers;
    // Built once, at the first lookup, and then shared by all loads. The keys are the property
    // words of the file and must match exactly, including case. The lambdas capture nothing, which
    // is what lets them convert to plain function pointers; a new entry must keep to that.
    static const std::unordered_map<std::string, FrameTableReader> readers = {
        {"VisibleForFrame",
         [](const FrameTable* table) {
             return readFrame<VisibleFrame>(table->boolFrame(),
                                            [](VisibleFrame* frame, const BoolFrameData* data) {
                                                frame->setVisible(data->value());
                                            });
         }},
        {"Position",
         [](const FrameTable* table) {
             return readFrame<PositionFrame>(
                 table->pointFrame(), [](PositionFrame* frame, const PointFrameData* data) {
                     if (const Position* position = data->position())
                         frame->setPosition(kite::Vec2(position->x(), position->y()));
                 });
         }},
        {"Scale",
         [](const FrameTable* table) {
             return readPair<ScaleFrame>(table, [](ScaleFrame* frame, float x, float y) {
                 frame->setScaleX(x);
                 frame->setScaleY(y);
             });
         }},
        {"RotationSkew",
         [](const FrameTable* table) {
             return readPair<RotationSkewFrame>(table,
                                                [](RotationSkewFrame* frame, float x, float y) {
                                                    // The scale payload is only a carrier here: its x
                                                    // and y are taken as skew values without conversion.
                                                    frame->setSkewX(x);
                                                    frame->setSkewY(y);
                                                });
         }},
        {"CColor",
         [](const FrameTable* table) {
             return readFrame<ColorFrame>(
                 table->colorFrame(), [](ColorFrame* frame, const ColorFrameData* data) {
                     if (const flatbuffers::Color* color = data->color())
                         frame->setColor(kite::Color3B(color->r(), color->g(), color->b()));
                 });
         }},
        {"FileData",
         [](const FrameTable* table) {
             return readFrame<TextureFrame>(
                 table->textureFrame(), [](TextureFrame* frame, const TextureFrameData* data) {
                     frame->setTextureName(textureName(data->textureFile()));
                 });
         }},
        {"FrameEvent",
         [](const FrameTable* table) {
             return readFrame<EventFrame>(table->eventFrame(),
                                          [](EventFrame* frame, const EventFrameData* data) {
                                              const std::string event = text(data->value());
                                              // An empty event leaves the frame's initial event in
                                              // place instead of overwriting it.
                                              if (!event.empty())
                                                  frame->setEvent(event);
                                          });
         }},
        {"Alpha",
         [](const FrameTable* table) {
             return readFrame<AlphaFrame>(table->intFrame(),
                                          [](AlphaFrame* frame, const IntFrameData* data) {
                                              // The payload is the same integer table that ZOrder
                                              // uses, narrowed here to one byte: 255 stays 255,
                                              // while 256 would become 0.
                                              frame->setAlpha(static_cast<uint8_t>(data->value()));
                                          });
         }},
        {"AnchorPoint",
         [](const FrameTable* table) {
             return readPair<AnchorPointFrame>(table,
                                               [](AnchorPointFrame* frame, float x, float y) {
                                                   frame->setAnchorPoint(kite::Vec2(x, y));
                                               });
         }},
        {"ZOrder",
         [](const FrameTable* table) {
             return readFrame<ZOrderFrame>(table->intFrame(),
                                           [](ZOrderFrame* frame, const IntFrameData* data) {
                                               frame->setZOrder(data->value());
                                           });
         }},
        {"ActionValue",
         [](const FrameTable* table) {
             // Frames from files always name their range.
             InnerActionFrame* frame = InnerActionFrame::create();
             // This kind does not go through readFrame, because the name flag must be set even
             // when the payload is absent, and readFrame calls its setter only with a payload. The
             // cast of the null gives both returns the same type, as a lambda without a declared
             // return type requires.
             if (!frame)
                 return static_cast<Frame*>(nullptr);
             frame->setEnterWithName(true);
             const InnerActionFrameData* data = table->innerActionFrame();
             if (data)
             {
                 frame->setInnerActionType(data->innerActionType());
                 frame->setSingleFrameIndex(data->singleFrameIndex());
                 frame->setAnimationName(text(data->animationName()));
             }
             return withCommonFields(static_cast<Frame*>(frame), data);
         }},
    };
    return readers;
}

// The extension of a file name: what follows the last ".", or the whole name without one.
std::string extensionOf(const std::string& fileName)
{
    // "ui/menu.v2.csb" gives "csb". A bare "csb" gives "csb" as well, so createAction would take
    // it for a binary file name.
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(dot + 1);
}

} // namespace

ActionTimelineCache::ActionTimelineCache() = default;

ActionTimelineCache* ActionTimelineCache::getInstance()
{
    if (!s_instance)
        s_instance = new (std::nothrow) ActionTimelineCache();
    // Null when the allocation failed; the next call tries again.
    return s_instance;
}

void ActionTimelineCache::destroyInstance()
{
    // Scripts may hold the cache; their handle must stop reaching it.
    if (s_instance)
        kite::ScriptEngineManager::plainObjectDeleted(s_instance,
                                                      typeid(ActionTimelineCache).name());
    delete s_instance;
    s_instance = nullptr;
}

void ActionTimelineCache::purge()
{
    // Only the masters go. Actions handed out earlier by createAction are clones with timelines of
    // their own and keep playing.
    _animationActions.clear();
}

void ActionTimelineCache::removeAction(const std::string& fileName)
{
    // The next request for this name reads the file again, which is how a changed file is picked
    // up.
    _animationActions.erase(fileName);
}

ActionTimeline* ActionTimelineCache::createAction(const std::string& fileName)
{
    // The comparison is case-sensitive: "menu.CSB" matches neither branch and ends in the log line
    // with a null result.
    const std::string extension = extensionOf(fileName);
    if (extension == "csb")
        return createActionWithFlatBuffersFile(fileName);
    if (extension == "json" || extension == "ExportJson")
        return createActionFromJson(fileName);
    kite::log("ActionTimelineCache: %s is no node file (.csb, .json or .ExportJson)",
              fileName.c_str());
    return nullptr;
}

ActionTimeline* ActionTimelineCache::createActionWithFlatBuffersFile(const std::string& fileName)
{
    ActionTimeline* action = loadAnimationActionWithFlatBuffersFile(fileName);
    // A clone, because the master must stay unbound and unplayed: target, position and callbacks
    // belong to a single run. Null means that the load or the copying failed.
    return action ? action->clone() : nullptr;
}

ActionTimeline* ActionTimelineCache::createActionFromJson(const std::string& fileName)
{
    // Asked before loading so that a stored action costs no file read; the check inside
    // loadAnimationActionWithContent comes only after the text has been read.
    ActionTimeline* action = _animationActions.at(fileName);
    if (!action)
        action = loadAnimationActionWithFile(fileName);
    return action ? action->clone() : nullptr;
}

ActionTimeline*
ActionTimelineCache::loadAnimationActionWithFlatBuffersFile(const std::string& fileName)
{
    // The key is the name as the caller wrote it, not the full path, so two spellings of one file
    // are loaded and stored separately.
    if (ActionTimeline* cached = _animationActions.at(fileName))
        return cached;
    kite::FileUtils* files = kite::FileUtils::getInstance();
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    const kite::Data data = files->readDataFromFile(files->fullPathForFilename(fileName), &kind);
    // The kind filled in by the read tells the log helper why there are no bytes.
    if (data.isNull())
    {
        kite::FileReader::logWhyNoBytes(kind, "ActionTimelineCache: cannot read the node file %s",
                                        fileName.c_str());
        return nullptr;
    }
    // The file comes from outside: its size and every table are checked before anything is read.
    const size_t size = static_cast<size_t>(data.getSize());
    // The buffer must at least hold the root offset, which is four bytes, so a file of 3 bytes is
    // refused here. The upper bound is the limit FlatBuffers sets for a buffer, and it has to hold
    // before the verifier is constructed.
    bool sound = size >= sizeof(flatbuffers::uoffset_t) && size < FLATBUFFERS_MAX_BUFFER_SIZE;
    if (sound)
    {
        flatbuffers::Verifier verifier(data.getBytes(), size);
        // The generated check follows the offsets from the root and tests that they stay inside
        // the buffer. The readers further down dereference tables without bounds checks and depend
        // on this having passed.
        sound = flatbuffers::VerifyNodeFileBuffer(verifier);
    }
    if (!sound)
    {
        kite::log("ActionTimelineCache: the node file %s is damaged", fileName.c_str());
        return nullptr;
    }
    // The tables are views into data, which is freed on return. That works because the builder
    // passes on only numbers and copied strings, never a table pointer.
    ActionTimeline* action = createActionWithNodeFile(flatbuffers::GetNodeFile(data.getBytes()));
    if (!action)
    {
        kite::log("ActionTimelineCache: the node file %s has no animation", fileName.c_str());
        return nullptr;
    }
    // Stored only after success, so a file that failed is tried again on the next request.
    _animationActions.insert(fileName, action);
    return action;
}

ActionTimeline*
ActionTimelineCache::createActionWithNodeFile(const flatbuffers::NodeFile* nodeFile) const
{
    // A node file may carry a layout without an animation. That yields null rather than an empty
    // action, and the callers log it with the file name.
    const flatbuffers::NodeAction* animation = nodeFile ? nodeFile->animation() : nullptr;
    if (!animation)
        return nullptr;
    ActionTimeline* action = ActionTimeline::create();
    if (!action)
        return nullptr;
    action->setDuration(animation->duration());
    action->setTimeSpeed(animation->speed());
    // Vectors are optional in the format, so a null one means no entries and leaves the action
    // without named ranges.
    if (const auto* ranges = nodeFile->animationList())
    {
        for (const flatbuffers::AnimationInfoTable* range : *ranges)
            action->addAnimationInfo(
                AnimationInfo(text(range->name()), range->startIndex(), range->endIndex()));
    }
    if (const auto* timelines = animation->timelines())
    {
        for (const flatbuffers::TimelineTable* timelineTable : *timelines)
        {
            // A timeline without a property is dropped alone; the others are still added.
            if (Timeline* timeline = loadTimelineWithFlatBuffers(timelineTable))
                action->addTimeline(timeline);
        }
    }
    return action;
}

Timeline* ActionTimelineCache::loadTimelineWithFlatBuffers(
    const flatbuffers::TimelineTable* timelineTable) const
{
    const std::string property = text(timelineTable->property());
    if (property.empty())
        return nullptr;
    Timeline* timeline = Timeline::create();
    if (!timeline)
        return nullptr;
    // The tag must be set before the caller passes the timeline to addTimeline, which files it
    // under the tag it has at that moment.
    timeline->setActionTag(timelineTable->actionTag());
    const auto& readers = frameTableReaders();
    const auto reader = readers.find(property);
    const auto* frames = timelineTable->frames();
    // An unknown property or a missing frame list still gives a timeline, tagged but without
    // frames, so the rest of the file plays on.
    if (reader == readers.end() || !frames)
        return timeline;
    for (const flatbuffers::FrameTable* frameTable : *frames)
    {
        // Null only when the frame could not be created; the remaining frames are still read.
        if (Frame* frame = reader->second(frameTable))
            timeline->addFrame(frame);
    }
    return timeline;
}

ActionTimeline* ActionTimelineCache::loadAnimationActionWithFile(const std::string& fileName)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    return loadAnimationActionWithContent(
        fileName, files->getStringFromFile(files->fullPathForFilename(fileName)));
}

ActionTimeline* ActionTimelineCache::loadAnimationActionWithContent(const std::string& fileName,
                                                                    const std::string& content)
{
    // Needed for callers that bring the content themselves: text given for a name already stored
    // is ignored until that name is removed.
    if (ActionTimeline* cached = _animationActions.at(fileName))
        return cached;
    // Iterative, so that deeply nested text cannot exhaust the stack.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(content.c_str(), content.size());
    // Empty content ends here as well, since RapidJSON reports an empty document as a parse error.
    if (document.HasParseError())
    {
        kite::log("ActionTimelineCache: the node file %s is no JSON: %s at offset %zu",
                  fileName.c_str(), rapidjson::GetParseError_En(document.GetParseError()),
                  document.GetErrorOffset());
        return nullptr;
    }
    // An array or a bare number is valid JSON too, but the lookups below need named members.
    if (!document.IsObject())
    {
        kite::log("ActionTimelineCache: the node file %s holds no object", fileName.c_str());
        return nullptr;
    }
    ActionTimeline* action = ActionTimeline::create();
    if (!action)
        return nullptr;
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const rapidjson::Value& animation = json->getSubDictionary(document, "action");
    // Without a duration the action gets 0, and ActionTimeline::step does nothing for a duration
    // of 0. The speed falls back to 1, which is normal speed.
    action->setDuration(json->getIntValue(animation, "duration", 0));
    action->setTimeSpeed(json->getFloatValue(animation, "speed", 1.0f));
    const int count = json->getArrayCount(animation, "timelines", 0);
    for (int i = 0; i < count; ++i)
    {
        const rapidjson::Value& timelineJson =
            json->getSubDictionary(animation, "timelines", static_cast<uint32_t>(i));
        if (Timeline* timeline = loadTimelineFromJson(timelineJson))
            action->addTimeline(timeline);
    }
    // Stored even when timelines were skipped, so their log lines appear once per load, not once
    // per clone. No named ranges are read on this path, so playing such an action by name does
    // nothing.
    _animationActions.insert(fileName, action);
    return action;
}

Timeline* ActionTimelineCache::loadTimelineFromJson(const rapidjson::Value& timelineJson) const
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const char* frameType = json->getStringValue(timelineJson, "frameType", nullptr);
    // Must come before the lookup: the map's key would be built from this pointer, and a string
    // cannot be built from null.
    if (!frameType)
    {
        kite::log("ActionTimelineCache: a JSON timeline without a frame type is skipped");
        return nullptr;
    }
    const auto reader = _frameReaders.find(frameType);
    if (reader == _frameReaders.end())
    {
        // No reader is registered in this engine, so JSON timelines play nothing; said once per
        // timeline, so that the loss shows.
        kite::log("ActionTimelineCache: no reader for JSON frames of type \"%s\"; the timeline is "
                  "skipped",
                  frameType);
        return nullptr;
    }
    Timeline* timeline = Timeline::create();
    if (!timeline)
        return nullptr;
    // Set before the timeline is returned, for the same reason as on the binary path: the action
    // files it by tag.
    timeline->setActionTag(json->getIntValue(timelineJson, "actionTag", 0));
    const int count = json->getArrayCount(timelineJson, "frames", 0);
    for (int i = 0; i < count; ++i)
    {
        const rapidjson::Value& frameJson =
            json->getSubDictionary(timelineJson, "frames", static_cast<uint32_t>(i));
        // The reader fills only what is particular to its kind; index and tween flag are set below
        // for every kind, as withCommonFields does for binary frames.
        Frame* frame = reader->second(frameJson);
        // A frame the reader could not make is left out, and the timeline keeps the others.
        if (!frame)
            continue;
        frame->setFrameIndex(json->getIntValue(frameJson, "frameIndex", 0));
        frame->setTween(json->getBooleanValue(frameJson, "tween", false));
        timeline->addFrame(frame);
    }
    return timeline;
}

ActionTimeline*
ActionTimelineCache::createActionWithFlatBuffersForSimulator(const std::string& fileName)
{
    CsdToFlatBuffersConverter* converter = CsdToFlatBuffersConverter::getInstance();
    // Set before the conversion starts, since the converter is a shared instance and this call
    // relies on that mode.
    converter->setSimulatorMode(true);
    // The converter says why when it gives nothing.
    flatbuffers::FlatBufferBuilder* builder = converter->createFlatBuffersFromCsdFile(fileName);
    if (!builder)
        return nullptr;
    // The result is neither stored nor cloned: each call converts the document anew, so edits show
    // at once and the caller gets the built action itself.
    ActionTimeline* action =
        createActionWithNodeFile(flatbuffers::GetNodeFile(builder->GetBufferPointer()));
    // Released only after the action is built, because the node file lies in the builder's memory,
    // and before the null check, so that both outcomes give it back.
    converter->releaseBuilder(builder);
    if (!action)
        kite::log("ActionTimelineCache: the document %s has no animation", fileName.c_str());
    return action;
}

} // namespace studio::timeline
