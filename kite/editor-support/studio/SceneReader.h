#pragma once

#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/WeakRef.h"

#include <functional>
#include <string>

namespace kite {
class Component;
class Node;
class Ref;
} // namespace kite

namespace studio {

class CsbLoader;
class ComRender;
class stExpCsbNode;
struct ComponentSource;

// Builds the node tree of a scene file the studio editor exported, as JSON (".json") or binary
// JSON (".csb"): every game object becomes a node carrying its components, and the scene's
// trigger list goes to the trigger manager. One reader serves the whole process.
class SceneReader
{
public:
    enum class AttachComponentType
    {
        // A game object with a render component gets its own empty node; the render node becomes
        // its child when the component is attached.
        OWN_NODE = 0,
        // The render component's node is the game object's node; the component is not attached.
        RENDERER_AS_NODE = 1,
    };
    using TargetCallback = std::function<void(kite::Ref* component, void* source)>;

    // Game objects nest at most this deep; a deeper file is refused whole.
    static const int kMaxDepth = 256;

    static SceneReader* getInstance();
    // Also tears down the trigger manager and ends the simple audio engine.
    static void destroyInstance();
    static const char* sceneReaderVersion();

    virtual ~SceneReader();

    // The root node (autoreleased), or null with a log line naming the file.
    kite::Node*
    createNodeWithSceneFile(const std::string& fileName,
                            AttachComponentType attachComponent = AttachComponentType::OWN_NODE);
    // Called for every component entry read: the component (or null) and, in the binary form, the
    // ComponentSource that was handed to its serialize.
    void setTarget(const TargetCallback& callback) { _targetCallback = callback; }
    // The first node with the tag in the last scene, depth first; null once that scene is gone.
    kite::Node* getNodeByTag(int tag);
    AttachComponentType getAttachComponentType() const { return _attachType; }

private:
    SceneReader();

    // The components of one game object, in file order, the render component apart.
    struct ComponentList;

    kite::Node* readJsonScene(const std::string& fileName, AttachComponentType attach);
    kite::Node* readBinaryScene(const std::string& fileName, AttachComponentType attach);

    kite::Node* buildJsonObject(const rapidjson::Value& object, kite::Node* parent,
                                AttachComponentType attach, int depth);
    kite::Node* buildBinaryObject(CsbLoader* loader, const stExpCsbNode& object, kite::Node* parent,
                                  AttachComponentType attach, int depth);
    void readJsonComponents(const rapidjson::Value& object, ComponentList& components);
    void readBinaryComponents(CsbLoader* loader, const stExpCsbNode* list,
                              ComponentList& components);
    // Serializes the component from the record and keeps it when that succeeds. Gives what the
    // target callback receives: the component, or null for a binary record that did not read.
    kite::Component* readComponent(kite::Component* component, const char* editorClassName,
                                   ComponentSource& source, ComponentList& components);
    // The node of a game object below the root, added to its parent.
    kite::Node* attachObjectNode(ComponentList& components, kite::Node* parent,
                                 AttachComponentType attach);
    static void applyJsonAttributes(const rapidjson::Value& object, kite::Node* node);
    static void applyBinaryAttributes(CsbLoader* loader, const stExpCsbNode& object,
                                      kite::Node* node);
    static void addComponents(const ComponentList& components, kite::Node* node);
    bool tooDeep(int depth);

    TargetCallback _targetCallback;
    // Not retained: a root that has been destroyed reads as null.
    kite::WeakRef<kite::Node> _sceneRoot;
    AttachComponentType _attachType = AttachComponentType::OWN_NODE;
    // The file being read and whether it nested too deep, for the one refusal line.
    std::string _fileName;
    bool _depthExceeded = false;
};

} // namespace studio
