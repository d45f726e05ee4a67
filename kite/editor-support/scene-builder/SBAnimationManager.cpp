#include "kite/editor-support/scene-builder/SBAnimationManager.h"

#include "kite/actions/CallFunc.h"
#include "kite/actions/CallFuncN.h"
#include "kite/actions/DelayTime.h"
#include "kite/actions/Sequence.h"
#include "kite/editor-support/scene-builder/RetainedHandle.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/editor-support/scene-builder/SBSelectorResolver.h"
#include "kite/editor-support/scene-builder/SBSoundEffect.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefGuard.h"
#include "kite/scene/Node.h"

#include <cstdlib>
#include <unordered_set>

namespace scenebuilder {

SBAnimationManager* SBAnimationManager::create()
{
    auto* manager = new SBAnimationManager();
    manager->autorelease();
    return manager;
}

SBAnimationManager::SBAnimationManager()
{
    init();
}

SBAnimationManager::~SBAnimationManager()
{
    // No completion action may outlive the manager it calls back.
    if (auto* root = _rootNode.get())
        root->stopAllActions();
    if (_runningSequence)
        _runningSequence->release();
}

void SBAnimationManager::setSequences(const kite::Vector<SBSequence*>& sequences)
{
    if (&sequences != &_sequences)
        _sequences = sequences;
}

const kite::Size& SBAnimationManager::getContainerSize(kite::Node* node) const
{
    return node ? node->getContentSize() : _rootContainerSize;
}

SBAnimationManager::NodeAnimations* SBAnimationManager::findAnimations(kite::Node* node)
{
    auto found = _nodeAnimations.find(node);
    if (found == _nodeAnimations.end())
        return nullptr;
    if (found->second.node.get() != node)
    {
        _nodeAnimations.erase(found);
        return nullptr;
    }
    return &found->second;
}

const SBAnimationManager::NodeAnimations* SBAnimationManager::findAnimations(kite::Node* node) const
{
    auto found = _nodeAnimations.find(node);
    if (found == _nodeAnimations.end() || found->second.node.get() != node)
        return nullptr;
    return &found->second;
}

SBAnimationManager::NodeAnimations& SBAnimationManager::animationsOf(kite::Node* node)
{
    if (auto* animations = findAnimations(node))
        return *animations;
    NodeAnimations& animations = _nodeAnimations[node];
    animations.node.reset(node);
    return animations;
}

void SBAnimationManager::addNodeSequences(kite::Node* node, const NodeSequenceMap& sequences)
{
    if (node)
        animationsOf(node).sequences = sequences;
}

void SBAnimationManager::setBaseValue(const kite::Value& value, kite::Node* node,
                                      const std::string& propertyName)
{
    if (node)
        animationsOf(node).baseValues[propertyName] = value;
}

const kite::Value& SBAnimationManager::getBaseValue(kite::Node* node,
                                                    const std::string& propertyName) const
{
    const NodeAnimations* animations = findAnimations(node);
    if (!animations)
        return kite::Value::Null;
    auto found = animations->baseValues.find(propertyName);
    return found == animations->baseValues.end() ? kite::Value::Null : found->second;
}

void SBAnimationManager::setObject(kite::Ref* object, kite::Node* node,
                                   const std::string& propertyName)
{
    if (!node)
        return;
    auto& objects = animationsOf(node).objects;
    if (object)
        objects.insert(propertyName, object);
    else
        objects.erase(propertyName);
}

kite::Ref* SBAnimationManager::getObject(kite::Node* node, const std::string& propertyName) const
{
    const NodeAnimations* animations = findAnimations(node);
    return animations ? animations->objects.at(propertyName) : nullptr;
}

void SBAnimationManager::moveAnimationsFromNode(kite::Node* from, kite::Node* to)
{
    if (!from || !to || from == to)
        return;
    NodeAnimations* source = findAnimations(from);
    if (!source)
        return;
    NodeAnimations moved = std::move(*source);
    _nodeAnimations.erase(from);
    moved.node.reset(to);
    _nodeAnimations.erase(to);
    _nodeAnimations.emplace(to, std::move(moved));
}

void SBAnimationManager::addDocumentOutletNode(kite::Node* node)
{
    if (node)
        _documentOutletNodes.pushBack(node);
}

void SBAnimationManager::addDocumentCallbackNode(kite::Node* node)
{
    if (node)
        _documentCallbackNodes.pushBack(node);
}

int SBAnimationManager::getSequenceId(const char* name) const
{
    if (!name)
        return -1;
    for (auto* sequence : _sequences)
        if (std::string(sequence->getName()) == name)
            return sequence->getSequenceId();
    return -1;
}

SBSequence* SBAnimationManager::findSequence(int sequenceId) const
{
    for (auto* sequence : _sequences)
        if (sequence->getSequenceId() == sequenceId)
            return sequence;
    return nullptr;
}

float SBAnimationManager::getSequenceDuration(const char* name) const
{
    SBSequence* sequence = findSequence(getSequenceId(name));
    return sequence ? sequence->getDuration() : 0.0f;
}

const char* SBAnimationManager::getRunningSequenceName() const
{
    return _runningSequence ? _runningSequence->getName() : nullptr;
}

void SBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name,
                                                                    float tweenDuration)
{
    runAnimationsForSequenceIdTweenDuration(getSequenceId(name), tweenDuration);
}

void SBAnimationManager::runAnimationsForSequenceNamed(const char* name)
{
    runAnimationsForSequenceNamedTweenDuration(name, 0.0f);
}

void SBAnimationManager::runAnimationsForSequenceIdTweenDuration(int sequenceId,
                                                                 float tweenDuration)
{
    SBSequence* sequence = findSequence(sequenceId);
    if (!sequence)
    {
        kite::log("SBAnimationManager: no sequence has the id %d; nothing runs", sequenceId);
        return;
    }
    kite::Node* root = _rootNode.get();
    if (!root)
    {
        kite::log("SBAnimationManager: the document's root is gone; nothing runs");
        return;
    }
    kite::RefGuard keepAlive(this);
    kite::RefGuard keepSequence(sequence);
    _reportedThisRun.clear();
    root->stopAllActions();

    for (auto entry = _nodeAnimations.begin(); entry != _nodeAnimations.end();)
    {
        kite::Node* node = entry->second.node.get();
        if (!node)
        {
            entry = _nodeAnimations.erase(entry);
            continue;
        }
        resetNode(node, entry->second, sequenceId, tweenDuration);
        ++entry;
    }

    const float completion = sequence->getDuration() + tweenDuration;
    root->runAction(kite::Sequence::createWithTwoActions(
        kite::DelayTime::create(completion), kite::CallFunc::create([this] { finishSequence(); })));
    if (auto* channel = sequence->getCallbackChannel())
        if (auto* action = actionForCallbackChannel(channel))
            root->runAction(action);
    if (auto* channel = sequence->getSoundChannel())
        if (auto* action = actionForSoundChannel(channel))
            root->runAction(action);
    kite::assignRetained(_runningSequence, sequence);
}

void SBAnimationManager::resetNode(kite::Node* node, NodeAnimations& animations, int sequenceId,
                                   float tweenDuration)
{
    node->stopAllActions();
    std::unordered_set<std::string> animated;
    auto found = animations.sequences.find(sequenceId);
    if (found != animations.sequences.end())
    {
        // A copy: the properties stay alive whatever a property's actions do to the maps.
        const kite::Map<std::string, SBSequenceProperty*> properties = found->second;
        for (const auto& [name, property] : properties)
        {
            animated.insert(name);
            applyFirstKeyframe(node, property, tweenDuration);
            runPropertyKeyframes(node, property, tweenDuration);
        }
    }
    // Put back what other sequences animate and this one does not.
    const kite::ValueMap baseValues = animations.baseValues;
    for (const auto& [name, value] : baseValues)
        if (!animated.count(name))
            applyPropertyValue(name, node, value, nullptr, tweenDuration);
    const kite::Map<std::string, kite::Ref*> objects = animations.objects;
    for (const auto& [name, object] : objects)
        if (!animated.count(name))
            applyPropertyValue(name, node, kite::Value::Null, object, tweenDuration);
}

void SBAnimationManager::finishSequence()
{
    if (!_runningSequence)
        return;
    kite::RefGuard keepAlive(this);
    SBSequence* finished = _runningSequence;
    _runningSequence = nullptr;
    _lastCompletedSequenceName = finished->getName();
    const int chained = finished->getChainedSequenceId();
    finished->release();
    if (chained != -1)
        runAnimationsForSequenceIdTweenDuration(chained, 0.0f);
}

namespace {

// The delays and calls of a channel as one sequence, each call at its keyframe's time.
template <class MakeCall>
kite::Sequence* channelAction(SBSequenceProperty* channel, MakeCall makeCall)
{
    if (!channel)
        return nullptr;
    kite::Vector<kite::FiniteTimeAction*> actions;
    float previousTime = 0.0f;
    for (auto* keyframe : channel->getKeyframes())
    {
        const float gap = keyframe->getTime() - previousTime;
        previousTime = keyframe->getTime();
        if (gap > 0.0f)
            actions.pushBack(kite::DelayTime::create(gap));
        if (auto* call = makeCall(keyframe->getValue().asValueVector()))
            actions.pushBack(call);
    }
    return actions.empty() ? nullptr : kite::Sequence::create(actions);
}

const kite::Value& entry(const kite::ValueVector& list, size_t index)
{
    return index < list.size() ? list[index] : kite::Value::Null;
}

float numberOf(const kite::Value& value)
{
    return std::strtof(value.asString().c_str(), nullptr);
}

} // namespace

kite::Sequence* SBAnimationManager::actionForCallbackChannel(SBSequenceProperty* channel)
{
    return channelAction(
        channel, [this](const kite::ValueVector& value) -> kite::FiniteTimeAction* {
            const std::string selector = entry(value, 0).asString();
            const int targetType = entry(value, 1).asInt();
            if (scriptControlled)
            {
                auto* function = _keyframeCallFuncs.at(std::to_string(targetType) + ":" + selector);
                return function ? function->clone() : nullptr;
            }
            kite::Ref* target = targetType == 1   ? static_cast<kite::Ref*>(_rootNode.get())
                                : targetType == 2 ? _owner.get()
                                                  : nullptr;
            auto* resolver = dynamic_cast<SBSelectorResolver*>(target);
            if (!resolver || selector.empty())
                return nullptr;
            SBSelectorResolver::CallFuncHandler handler =
                resolver->resolveCallFuncSelector(target, selector.c_str());
            if (!handler)
                return nullptr;
            auto held = retainedHandle(target);
            return kite::CallFuncN::create([held, handler](kite::Node* node) { handler(node); });
        });
}

kite::Sequence* SBAnimationManager::actionForSoundChannel(SBSequenceProperty* channel)
{
    return channelAction(channel, [](const kite::ValueVector& value) -> kite::FiniteTimeAction* {
        return SBSoundEffect::create(entry(value, 0).asString(), numberOf(entry(value, 1)),
                                     numberOf(entry(value, 2)), numberOf(entry(value, 3)));
    });
}

void SBAnimationManager::setCallFuncForLuaCallbackNamed(kite::CallFunc* function,
                                                        const std::string& key)
{
    if (function)
        _keyframeCallFuncs.insert(key, function);
    else
        _keyframeCallFuncs.erase(key);
}

} // namespace scenebuilder
