#pragma once

#include "kite/runtime/Map.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace flatbuffers {
struct NodeFile;
struct TimelineTable;
} // namespace flatbuffers

namespace studio::timeline {

class ActionTimeline;
class Frame;
class Timeline;

// Turns the animation of a studio node file into a timeline action, and keeps one loaded action
// per file name, so that every tree built from a file gets its own copy without reading the file
// again. Reads the flatbuffers form (".csb") and the JSON form. Files it cannot use give null with
// one log line, and nothing is cached for them. Main thread only.
class ActionTimelineCache
{
public:
    // Makes one JSON frame from its element: a new autoreleased frame, or null.
    using JsonFrameReader = std::function<Frame*(const rapidjson::Value&)>;

    // Made on first use; null when that allocation fails, and the next call tries again.
    static ActionTimelineCache* getInstance();
    // Releases every cached action and forgets the cache.
    static void destroyInstance();

    void init() {}
    // Releases every cached action.
    void purge();
    void removeAction(const std::string& fileName);

    // A copy of the file's action to run, chosen by the exact extension: "csb" for the flatbuffers
    // form, "json" or "ExportJson" for the JSON form; any other name gives null.
    ActionTimeline* createAction(const std::string& fileName);
    // Autoreleased copies of the cached action, loading it first when needed.
    ActionTimeline* createActionWithFlatBuffersFile(const std::string& fileName);
    ActionTimeline* createActionFromJson(const std::string& fileName);

    // The cached action itself, shared: callers run copies of it, never the action.
    ActionTimeline* loadAnimationActionWithFlatBuffersFile(const std::string& fileName);
    ActionTimeline* loadAnimationActionWithFile(const std::string& fileName);
    ActionTimeline* loadAnimationActionWithContent(const std::string& fileName,
                                                   const std::string& content);

    // The action of an editor source document converted in memory for the editor's preview: a new
    // action at every call, neither cached nor copied. Null, with one log line, for a document
    // that cannot be converted or has no animation. Sets the converter's simulator mode for good.
    ActionTimeline* createActionWithFlatBuffersForSimulator(const std::string& fileName);

    // The action of a node file that has passed verification; null when it has no animation.
    // Autoreleased, not cached.
    ActionTimeline* createActionWithNodeFile(const flatbuffers::NodeFile* nodeFile) const;

private:
    ActionTimelineCache();

    Timeline* loadTimelineWithFlatBuffers(const flatbuffers::TimelineTable* timelineTable) const;
    Timeline* loadTimelineFromJson(const rapidjson::Value& json) const;

    std::unordered_map<std::string, JsonFrameReader> _frameReaders;
    kite::Map<std::string, ActionTimeline*> _animationActions;
};

} // namespace studio::timeline
