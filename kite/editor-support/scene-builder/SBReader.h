#pragma once

#include "kite/editor-support/scene-builder/SBAnimationManager.h"
#include "kite/runtime/Data.h"
#include "kite/runtime/Map.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vector.h"
#include "kite/runtime/WeakRef.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kite {
class Node;
class SpriteFrame;
} // namespace kite

namespace scenebuilder {

class NodeLoader;
class NodeLoaderLibrary;
class NodeLoaderListener;
class SBKeyframe;
class SBMemberVariableAssigner;
class SBSelectorResolver;

// Reads ".sbi" scene-builder documents into node trees: the header, the string table, the
// sequences with their callback and sound channels, then the node records, each built by the
// loader its class name finds in the library. Every document root gets its own animation manager.
//
// The bytes come from outside, so every read is checked: against the end of the data, string
// indices against the table, counts against the bytes left, gamma codes to 32 zero bits. A
// document that fails a check gives null with one log line and no tree.
class SBReader : public kite::Ref
{
public:
    enum class PropertyType
    {
        POSITION = 0,
        SIZE,
        POINT,
        LOCKED_POINT,
        SCALE,
        ANGLE,
        INTEGER,
        FLOAT,
        FLOAT_VARIANCE,
        BOOL,
        SPRITE_FRAME,
        TEXTURE,
        BYTE,
        COLOR,
        COLOR_VARIANCE,
        FLIP,
        BLEND_FUNC,
        BITMAP_FONT_FILE,
        TEXT,
        FONT_NAME,
        CHOICE,
        CALLBACK,
        ANIMATION,
        NESTED_DOCUMENT,
        STRING,
        CONTROL_CALLBACK,
        SCALED_FLOAT,
        FLOAT_PAIR
    };
    static constexpr int kPropertyTypeCount = 28;
    enum class PositionType
    {
        FROM_BOTTOM_LEFT,
        FROM_TOP_LEFT,
        FROM_TOP_RIGHT,
        FROM_BOTTOM_RIGHT,
        PERCENT,
        MULTIPLY_RESOLUTION
    };
    enum class SizeType
    {
        ABSOLUTE,
        PERCENT,
        CONTAINER_LESS_VALUE,
        WIDTH_PERCENT,
        HEIGHT_PERCENT,
        MULTIPLY_RESOLUTION
    };
    enum class ScaleType
    {
        ABSOLUTE,
        MULTIPLY_RESOLUTION
    };
    enum class TargetType
    {
        NONE,
        DOCUMENT_ROOT,
        OWNER
    };
    // The documents one load is reading, outermost first: a nested document already on it, or
    // one past the deepest level, is not read.
    using DocumentChain = std::vector<std::string>;
    static constexpr size_t kMaxNestingDepth = 16;
    static constexpr int kVersion = 5;

    explicit SBReader(NodeLoaderLibrary* library, SBMemberVariableAssigner* assigner = nullptr,
                      SBSelectorResolver* resolver = nullptr,
                      NodeLoaderListener* listener = nullptr);
    // A sub-reader for a nested document of `parent`'s load.
    explicit SBReader(SBReader* parent);
    SBReader();
    ~SBReader() override;

    // Null for a missing, empty or damaged document. A name not ending in ".sbi" gets it appended.
    kite::Node* load(const char* fileName);
    kite::Node* load(const char* fileName, kite::Ref* owner);
    kite::Node* load(const char* fileName, kite::Ref* owner, const kite::Size& parentSize);
    kite::Node* loadFromData(std::shared_ptr<kite::Data> data, kite::Ref* owner,
                             const kite::Size& parentSize);
    kite::Node*
    readDocumentContent(bool cleanUp,
                        std::shared_ptr<kite::Map<kite::Node*, SBAnimationManager*>> map);
    // A nested document for the node loaders: null, with one log line, when it cannot be read.
    kite::Node* readNestedDocument(const std::string& file, kite::Node* node, kite::Node* parent);

    // Primitive reads. Past the end they read nothing, return 0 / "" and fail the document.
    int readCodedInt(bool isSigned);
    float readCodedFloat();
    bool readBoolByte();
    unsigned char readRawByte();
    std::string readUTF8();
    std::string readIndexedString();
    bool readNextBit();
    // An unsigned count of entries that each take at least one byte.
    int readCount();
    int64_t bytesLeft() const;
    // The frame of an image (no sheet) or of a sheet, which is added to the frame cache once per
    // reader; null when it cannot be found.
    kite::SpriteFrame* spriteFrameFor(const std::string& sheet, const std::string& file);

    bool readDocumentHeader();
    bool readStringTable();
    bool readSequenceList();
    SBKeyframe* readKeyframeRecord(int propertyType);
    bool readCallbackKeyframesForSeq(SBSequence* sequence);
    bool readSoundKeyframesForSeq(SBSequence* sequence);
    kite::Node* readNodeRecord(kite::Node* parent);
    void clearUserObjects(kite::Node* node);

    // Fails the document being read: the first failure logs `message`, the rest is silent.
    void fail(const std::string& message);
    bool hasFailed() const { return _failed; }

    SBAnimationManager* getAnimationManager() const { return _animationManager; }
    void setAnimationManager(SBAnimationManager* manager)
    {
        kite::assignRetained(_animationManager, manager);
    }
    std::shared_ptr<kite::Map<kite::Node*, SBAnimationManager*>> getRootManagerMap() const
    {
        return _rootManagerMap;
    }
    void setRootManagerMap(std::shared_ptr<kite::Map<kite::Node*, SBAnimationManager*>> map)
    {
        _rootManagerMap = map;
    }
    std::set<std::string>* getAnimatedPropertyNames() { return _animatedPropertyNames.get(); }
    std::set<std::string>& getAddedSpriteSheets() { return _addedSpriteSheets; }
    kite::Ref* getOwner() const { return _owner; }
    SBSelectorResolver* getSelectorResolver() const { return _selectorResolver; }
    SBMemberVariableAssigner* getMemberAssigner() const { return _memberAssigner; }
    bool isScriptControlled() const { return _scriptControlled; }
    const std::string& getSBRootPath() const { return _rootPath; }
    void setSBRootPath(const char* rootPath) { _rootPath = rootPath ? rootPath : ""; }
    NodeLoaderLibrary* getLoaderLibrary() const { return _library; }

    static float getResolutionScale();
    static void setResolutionScale(float scale);

    void addOwnerOutletName(const std::string& name) { _ownerOutletNames.push_back(name); }
    void addOwnerOutletNode(kite::Node* node);
    void appendOwnerCallbackName(const std::string& name) { _ownerCallbackNames.push_back(name); }
    void appendOwnerCallbackNode(kite::Node* node);
    void addOwnerCallbackControlEvents(int events)
    {
        _ownerCallbackControlEvents.push_back(kite::Value(events));
    }
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(kite::Node* node);
    void addDocumentCallbackControlEvents(int events);
    kite::ValueVector getOwnerOutletNames() const;
    kite::ValueVector getOwnerCallbackNames() const;
    kite::Vector<kite::Node*>& getOwnerOutletNodes() { return _ownerOutletNodes; }
    kite::Vector<kite::Node*>& getOwnerCallbackNodes() { return _ownerCallbackNodes; }
    kite::ValueVector& getOwnerCallbackControlEvents() { return _ownerCallbackControlEvents; }
    kite::Vector<kite::Node*>& getNodesWithAnimationManagers()
    {
        return _nodesWithAnimationManagers;
    }
    kite::Vector<SBAnimationManager*>& getAnimationManagersForNodes()
    {
        return _animationManagersForNodes;
    }

    static std::string lastPathPart(const std::string& path);
    static std::string stripPathExtension(const std::string& path);
    static bool textEndsWith(const std::string& text, const std::string& suffix);

private:
    void setUp();
    // Starts reading `data` from its first byte; the owner is retained.
    void beginDocument(std::shared_ptr<kite::Data> data, kite::Ref* owner);
    // Empties what describes one top-level load.
    void startNewLoad();
    kite::Node* loadDocument(std::shared_ptr<kite::Data> data, kite::Ref* owner,
                             const kite::Size& parentSize, const std::string& path);
    void readAnimatedProperties(kite::Node* node);
    void assignMember(kite::Node* node, int assignmentType, const std::string& memberName);
    void bindCustomProperties(kite::Node* node, NodeLoader* loader);
    void reportLoaded(kite::Node* node, NodeLoader* loader);
    // The nested root that takes a file node's place, with the node's placement; null for other nodes.
    kite::Node* takeEmbeddedNode(kite::Node* node);

    std::shared_ptr<kite::Data> _data;
    const unsigned char* _bytes = nullptr;
    int64_t _size = 0;
    int64_t _bytePosition = -1;
    int _bitPosition = -1;
    bool _failed = false;
    int _nodeDepth = 0;
    std::vector<std::string> _stringTable;
    std::set<std::string> _addedSpriteSheets;
    kite::Ref* _owner = nullptr;
    SBAnimationManager* _animationManager = nullptr;
    std::shared_ptr<kite::Map<kite::Node*, SBAnimationManager*>> _rootManagerMap;
    std::unique_ptr<std::set<std::string>> _animatedPropertyNames;
    NodeLoaderLibrary* _library = nullptr;
    NodeLoaderListener* _listener = nullptr;
    SBMemberVariableAssigner* _memberAssigner = nullptr;
    SBSelectorResolver* _selectorResolver = nullptr;
    std::vector<std::string> _ownerOutletNames;
    kite::Vector<kite::Node*> _ownerOutletNodes;
    kite::Vector<kite::Node*> _nodesWithAnimationManagers;
    kite::Vector<SBAnimationManager*> _animationManagersForNodes;
    std::vector<std::string> _ownerCallbackNames;
    kite::Vector<kite::Node*> _ownerCallbackNodes;
    kite::ValueVector _ownerCallbackControlEvents;
    std::string _rootPath;
    bool _scriptControlled = false;
    std::shared_ptr<DocumentChain> _chain;
};

} // namespace scenebuilder
