#pragma once

#include "kite/runtime/FileReader.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Vector.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace flatbuffers {
struct NodeTree;
class Table;
} // namespace flatbuffers

namespace studio {
class NodeReaderProtocol;
}

namespace studio::timeline {
class ActionTimeline;
}

namespace kite {

class Component;
class Node;
class Ref;

namespace ui {
class Widget;
}

// Called with each node built from a node file but its root, depth first, each node after its
// children.
using NodeLoadCallback = std::function<void(Ref*)>;

// Turns studio node files into live node trees. A ".csb" file is one flatbuffers buffer; it comes
// from outside, so the whole buffer is verified before anything is read from it, and each node's
// options are checked by their reader before the reader applies them. A refused file gives null
// and one log line; a refused node is dropped with its subtree and one log line, and the build goes
// on with its next sibling.
//
// Main thread only. Not reference counted; scripts may make loaders of their own.
class CSLoader
{
public:
    using JsonNodeCreator = std::function<Node*(const rapidjson::Value&)>;
    using JsonComponentCreator = std::function<Component*(const rapidjson::Value&)>;

    // The loader every createNode uses, made and initialised on first use.
    static CSLoader* getInstance();
    // Destroys the loader, if any, and the timeline cache in every case; the next getInstance
    // makes a fresh one.
    static void destroyInstance();

    // By the text after the last "." (the whole name when it has none), case-sensitive: "csb"
    // builds the node file, "json" and "ExportJson" the JSON node file, anything else gives null.
    static Node* createNode(const std::string& filename);
    // Only "csb" files; anything else gives null.
    static Node* createNode(const std::string& filename, const NodeLoadCallback& callback);
    // A copy of the file's animation from the timeline cache, to run on the file's root: "csb"
    // reads the node file, "json" and "ExportJson" the JSON form, anything else gives null.
    static studio::timeline::ActionTimeline* createTimeline(const std::string& filename);

    // Registers the readers that exist with the object factory; a name registered already keeps
    // its first registration.
    CSLoader();
    CSLoader(const CSLoader&) = delete;
    CSLoader& operator=(const CSLoader&) = delete;

    // Fills the JSON creator tables: the node creators by class name and the component creators by
    // component type. A name already present keeps its creator, so a second call changes nothing.
    // getInstance calls it once; loaders made directly have none until they call it.
    void init();
    // Nothing to release: the loader keeps no tree.
    void purge() {}

    void setRecordJsonPath(bool record) { _recordJsonPath = record; }
    bool isRecordJsonPath() const { return _recordJsonPath; }
    void setJsonPath(const std::string& jsonPath) { _jsonPath = jsonPath; }
    std::string getJsonPath() const { return _jsonPath; }
    // Records the file's folder (with its trailing "/") as the JSON path and the GUI reader's file
    // path, or empties both when recording is off, then loads the file as loadNodeWithFile does.
    Node* createNodeFromJson(const std::string& filename);
    // Builds the tree of a JSON node file and caches the file's timeline action under its name.
    Node* loadNodeWithFile(const std::string& fileName);
    // The tree of a JSON node file's text: its sprite sheets (relative to the JSON path) are
    // loaded, then its "nodeTree" is built. Text that does not parse, a root or tree that is no
    // object, or a tree nested deeper than kMaxJsonDepth nodes gives null and one log line.
    Node* loadNodeWithContent(const std::string& content);
    // One node object and its subtree: null, with one log line, when its class has no creator or
    // the creator makes nothing. A child that gives null is left out.
    Node* loadNode(const rapidjson::Value& json);

    // How many node objects deep a JSON node file may nest; a deeper file is refused whole.
    static constexpr int kMaxJsonDepth = 256;

    Node* createNodeWithFlatBuffersFile(const std::string& filename);
    Node* createNodeWithFlatBuffersFile(const std::string& filename,
                                        const NodeLoadCallback& callback);
    // Reads the file whole (through the file-data cache when that is on), loads its sprite sheets,
    // then builds its tree. Null for a missing, empty or damaged file.
    Node* nodeWithFlatBuffersFile(const std::string& filename, const NodeLoadCallback& callback);
    // The same for a node file already in memory; fileName only names it in log lines. The bytes
    // are read during the call only.
    Node* nodeWithFlatBuffersBuffer(const unsigned char* bytes, size_t size,
                                    const std::string& fileName, const NodeLoadCallback& callback);
    // Builds one node and its subtree. The tree must lie in the file being loaded: its nodes'
    // options are checked against that buffer, so outside a load this gives null.
    Node* nodeWithFlatBuffers(const flatbuffers::NodeTree* tree, const NodeLoadCallback& callback);

    // Binds the handler's callback of that name as the widget's "Click", "Touch" or "Event"
    // listener. False, binding nothing, for a null widget, a handler that is null or no
    // WidgetCallBackHandlerProtocol, another type (case-sensitive) or a name the handler does not
    // know.
    bool bindCallback(const std::string& callbackName, const std::string& callbackType,
                      ui::Widget* sender, Node* handler);

    // The editor's preview: converts the source document in memory and builds its tree. Nested
    // project nodes load their documents the same way, with their timelines, in the chain of open
    // files that .csb files keep. No load callback and no custom class names; the first node a
    // reader makes in each document handles the callbacks of every later widget. Null for a
    // document that cannot be converted (the converter logs why). Sets the converter's simulator
    // mode for good.
    Node* createNodeWithFlatBuffersForSimulator(const std::string& filename);
    // One node and its subtree as the preview builds them; like nodeWithFlatBuffers, only inside a
    // load.
    Node* nodeWithFlatBuffersForSimulator(const flatbuffers::NodeTree* tree);

    // Read node files through the process-wide file-data cache: each file name is read from
    // storage once, and later changes to the file are not seen.
    void set_used_file_cache(bool used) { _usedFileCache = used; }

    // One load (a node file with every file its project nodes nest, however they fan out) builds
    // at most this many nodes and opens at most this many nested files unless the game allows
    // more. Past either bound the load goes on without the rest: a project node stands empty, a
    // node is left out with its subtree, and the load logs one line.
    static constexpr size_t kDefaultMaxNodesPerLoad = 1000000;
    static constexpr size_t kDefaultMaxNestedFilesPerLoad = 10000;
    static void setMaxNodesPerLoad(size_t nodes);
    static void setMaxNestedFilesPerLoad(size_t files);

private:
    Node* loadNode(const rapidjson::Value& json, int depth);
    // Attaches a built child as its parent's kind wants it: pages to page views, widgets to list
    // views, and everything else as a plain child, placed the old way for old files.
    void attachJsonChild(Node* parent, Node* child) const;
    void applyJsonNodeProperties(Node* node, const rapidjson::Value& options) const;
    Node* createJsonPlainNode(const rapidjson::Value& options);
    Node* createJsonSubGraph(const rapidjson::Value& options);
    Node* createJsonSprite(const rapidjson::Value& options);
    Node* createJsonParticle(const rapidjson::Value& options);
    Node* createJsonTMXTiledMap(const rapidjson::Value& options);
    Node* createJsonWidget(const rapidjson::Value& options);
    Component* createJsonComponent(const rapidjson::Value& json);
    Component* createJsonComAudio(const rapidjson::Value& options);
    // Whether the name is one of the editor's built-in widget class names.
    static bool isWidgetClassName(const std::string& name);
    // The widget the object factory makes under a class name scripts or games registered, or null.
    static ui::Widget* createCustomWidget(const std::string& name);

    // The buffer being built from, against which each node's options are checked.
    struct LoadingFile
    {
        const unsigned char* bytes;
        size_t size;
        const std::string& name;
        // A source document converted for the editor's preview.
        bool preview;
    };

    // Loads the file's sprite sheets and builds its tree, the file joining the chain of open files.
    Node* buildNodeFile(const LoadingFile& loading, const NodeLoadCallback& callback);
    // One node and its subtree, built as a node file or as the preview builds it.
    Node* buildNode(const flatbuffers::NodeTree* tree, const NodeLoadCallback& callback,
                    bool preview);
    // The node the reader of its class (or custom class, outside the preview) makes, its widget
    // callback bound.
    Node* readerNode(std::string className, const flatbuffers::NodeTree* tree, bool preview);
    // A plain node carrying the audio component its options describe.
    Node* audioNode(const flatbuffers::NodeTree* tree);
    // Whether the reader's check passes the options against the file being loaded; logs when not.
    bool optionsPass(studio::NodeReaderProtocol& reader, const std::string& className,
                     const flatbuffers::Table* options) const;
    // A nested node file's tree with the project node's own options, its animation paused at
    // frame 0; an empty node with those options when the file is missing or may not be opened.
    Node* projectNode(const flatbuffers::NodeTree* tree, const NodeLoadCallback& callback,
                      bool preview);
    // Whether the nested file may be opened: it is not already being built (a file that names
    // itself, directly or through others), the chain of nested files stays within its bound and
    // the load has not opened as many nested files as it may.
    bool mayNest(const std::string& filename);
    // Counts one more node or nested file against the load's bound; false, logging the load's
    // one line at its first refusal, once the bound is reached.
    bool spend(size_t& used, size_t most, const char* what);
    void buildChildren(Node* node, const flatbuffers::NodeTree* tree,
                       const NodeLoadCallback& callback, bool preview);
    // The file's bytes (through the file-data cache when it is used), and what the read found.
    FileReader::Kind readFile(const std::string& filename, std::vector<unsigned char>& bytes) const;
    void popHandler();

    std::unordered_map<std::string, JsonNodeCreator> _nodeCreators;
    std::unordered_map<std::string, JsonComponentCreator> _componentCreators;
    bool _recordJsonPath = true;
    std::string _jsonPath;
    // The "kiteVersion" of the JSON node file being built; other than "3.x" places widget children
    // the old way.
    std::string _fileKiteVersion;
    // Set once the JSON node file being built nests too deeply; the file is then refused whole.
    bool _jsonTooDeep = false;
    // The current callback handler: the top of _callbackHandlers, or null; in the preview, the
    // first node of the document being built.
    Node* _rootNode = nullptr;
    // Each handler node stays here, retained, while its own subtree is built.
    Vector<Node*> _callbackHandlers;
    bool _usedFileCache = false;
    const LoadingFile* _loadingFile = nullptr;
    // The full paths of the files being built, outermost first.
    std::vector<std::string> _fileChain;
    // What the load under way has built so far; its outermost file starts it afresh.
    struct LoadBudget
    {
        size_t nodes = 0;
        size_t nestedFiles = 0;
        bool refused = false;
    };
    LoadBudget _budget;
};

} // namespace kite
