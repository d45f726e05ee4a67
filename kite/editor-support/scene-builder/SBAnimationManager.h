#pragma once

#include "kite/editor-support/scene-builder/SBSequence.h"
#include "kite/runtime/Map.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vector.h"
#include "kite/runtime/WeakRef.h"
#include "kite/scene/Node.h"

#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace kite {
class ActionInterval;
class CallFunc;
class Sequence;
} // namespace kite

namespace scenebuilder {

// The sequences of one loaded document and what they animate: the reader fills it, scripts and
// the reader run sequences by name or id. A run stops what the animated nodes do, puts every
// animated property where the sequence starts (at once or over a tween), plays the keyframes and
// the callback and sound channels, and at the end records the sequence and starts its chained one.
//
// Nodes are held weakly: a script may remove and free any node of the document while it holds
// the manager, and a later run skips what is gone (nothing at all once the root is gone).
class SBAnimationManager : public kite::Ref
{
public:
    // Sequence id → (property name → animated property) of one node.
    using NodeSequenceMap = std::unordered_map<int, kite::Map<std::string, SBSequenceProperty*>>;

    static SBAnimationManager* create();
    SBAnimationManager();
    ~SBAnimationManager() override;
    virtual bool init() { return true; }

    kite::Vector<SBSequence*>& getSequences() { return _sequences; }
    void setSequences(const kite::Vector<SBSequence*>& sequences);
    int getAutoPlaySequenceId() const { return _autoPlaySequenceId; }
    void setAutoPlaySequenceId(int id) { _autoPlaySequenceId = id; }
    kite::Node* getRootNode() const { return _rootNode.get(); }
    void setRootNode(kite::Node* node) { _rootNode.reset(node); }
    const kite::Size& getRootContainerSize() const { return _rootContainerSize; }
    void setRootContainerSize(const kite::Size& size) { _rootContainerSize = size; }
    // The node's content size, or the root container size for no node.
    const kite::Size& getContainerSize(kite::Node* node) const;

    void addNodeSequences(kite::Node* node, const NodeSequenceMap& sequences);
    void setBaseValue(const kite::Value& value, kite::Node* node, const std::string& propertyName);
    // The stored base value, or null.
    const kite::Value& getBaseValue(kite::Node* node, const std::string& propertyName) const;
    void setObject(kite::Ref* object, kite::Node* node, const std::string& propertyName);
    kite::Ref* getObject(kite::Node* node, const std::string& propertyName) const;
    // Hands every animation of `from` to `to` (a nested document's root taking its node's place).
    void moveAnimationsFromNode(kite::Node* from, kite::Node* to);

    void addDocumentOutletName(const std::string& name)
    {
        _documentOutletNames.push_back(kite::Value(name));
    }
    void addDocumentOutletNode(kite::Node* node);
    void addDocumentCallbackName(const std::string& name)
    {
        _documentCallbackNames.push_back(kite::Value(name));
    }
    void addDocumentCallbackNode(kite::Node* node);
    void addDocumentCallbackControlEvents(int events)
    {
        _documentCallbackControlEvents.push_back(kite::Value(events));
    }
    kite::ValueVector& getDocumentOutletNames() { return _documentOutletNames; }
    kite::Vector<kite::Node*>& getDocumentOutletNodes() { return _documentOutletNodes; }
    kite::ValueVector& getDocumentCallbackNames() { return _documentCallbackNames; }
    kite::Vector<kite::Node*>& getDocumentCallbackNodes() { return _documentCallbackNodes; }
    kite::ValueVector& getDocumentCallbackControlEvents() { return _documentCallbackControlEvents; }
    kite::ValueVector& getKeyframeCallbacks() { return _keyframeCallbacks; }
    void setDocumentControllerName(const std::string& name) { _documentControllerName = name; }
    std::string getDocumentControllerName() const { return _documentControllerName; }

    // Runs a sequence; an id no sequence has logs one line and changes nothing.
    void runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration);
    void runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration);
    void runAnimationsForSequenceNamed(const char* name);
    // -1 when no sequence has the name.
    int getSequenceId(const char* name) const;
    SBSequence* findSequence(int sequenceId) const;
    float getSequenceDuration(const char* name) const;
    // Null while nothing runs.
    const char* getRunningSequenceName() const;
    std::string getLastCompletedSequenceName() const { return _lastCompletedSequenceName; }

    kite::Sequence* actionForCallbackChannel(SBSequenceProperty* channel);
    kite::Sequence* actionForSoundChannel(SBSequenceProperty* channel);
    // A script's function for the callback keyframes of `key` ("type:selector"); replaces and
    // releases the one registered before.
    void setCallFuncForLuaCallbackNamed(kite::CallFunc* function, const std::string& key);
    void debug() {}

    // The property side of a run.
    void applyFirstKeyframe(kite::Node* node, SBSequenceProperty* property, float tweenDuration);
    void runPropertyKeyframes(kite::Node* node, SBSequenceProperty* property, float tweenDuration);
    void applyPropertyValue(const std::string& name, kite::Node* node, const kite::Value& value,
                            kite::Ref* object, float tweenDuration);
    kite::ActionInterval* actionForKeyframes(SBKeyframe* start, SBKeyframe* end,
                                             const std::string& name, kite::Node* node);
    kite::ActionInterval* applyEasing(kite::ActionInterval* action, int easingType,
                                      float easingOption);

    // Written by the reader: whether scripts drive the document, and whom it was loaded for.
    bool scriptControlled = false;
    void setOwner(kite::Ref* owner) { _owner.reset(owner); }
    kite::Ref* getOwner() const { return _owner.get(); }

private:
    struct NodeAnimations
    {
        kite::WeakRef<kite::Node> node;
        NodeSequenceMap sequences;
        kite::ValueMap baseValues;
        kite::Map<std::string, kite::Ref*> objects;
    };

    // The live entry of a node, or null; an entry left by a freed node at the same address is dropped.
    NodeAnimations* findAnimations(kite::Node* node);
    const NodeAnimations* findAnimations(kite::Node* node) const;
    NodeAnimations& animationsOf(kite::Node* node);
    void finishSequence();
    void resetNode(kite::Node* node, NodeAnimations& animations, int sequenceId,
                   float tweenDuration);
    // Whether the value (or object) has the form the property needs; one log line when not.
    bool fitsProperty(const std::string& name, kite::Node* node, const kite::Value& value);
    // The position or scale type stored with the node's base value of that name; 0 without one.
    int conversionType(kite::Node* node, const std::string& name) const;
    kite::Size parentSize(kite::Node* node) const;

    kite::WeakRef<kite::Ref> _owner;
    kite::Vector<SBSequence*> _sequences;
    std::unordered_map<kite::Node*, NodeAnimations> _nodeAnimations;
    int _autoPlaySequenceId = 0;
    kite::WeakRef<kite::Node> _rootNode;
    kite::Size _rootContainerSize;
    SBSequence* _runningSequence = nullptr;
    kite::ValueVector _documentOutletNames;
    kite::Vector<kite::Node*> _documentOutletNodes;
    kite::ValueVector _documentCallbackNames;
    kite::Vector<kite::Node*> _documentCallbackNodes;
    kite::ValueVector _documentCallbackControlEvents;
    kite::ValueVector _keyframeCallbacks;
    kite::Map<std::string, kite::CallFunc*> _keyframeCallFuncs;
    std::string _documentControllerName;
    std::string _lastCompletedSequenceName;
    // Properties whose values did not fit, reported once per run.
    std::set<std::pair<kite::Node*, std::string>> _reportedThisRun;
};

} // namespace scenebuilder
