// The property side of SBAnimationManager: setting one animated property at once or over a tween,
// and turning a property's keyframes into actions.
#include "kite/actions/DelayTime.h"
#include "kite/actions/EaseBackIn.h"
#include "kite/actions/EaseBackInOut.h"
#include "kite/actions/EaseBackOut.h"
#include "kite/actions/EaseBounceIn.h"
#include "kite/actions/EaseBounceInOut.h"
#include "kite/actions/EaseBounceOut.h"
#include "kite/actions/EaseElasticIn.h"
#include "kite/actions/EaseElasticInOut.h"
#include "kite/actions/EaseElasticOut.h"
#include "kite/actions/EaseIn.h"
#include "kite/actions/EaseInOut.h"
#include "kite/actions/EaseOut.h"
#include "kite/actions/FadeTo.h"
#include "kite/actions/Hide.h"
#include "kite/actions/MoveTo.h"
#include "kite/actions/ScaleTo.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/Show.h"
#include "kite/actions/SkewTo.h"
#include "kite/actions/TintTo.h"
#include "kite/editor-support/scene-builder/SBAnimationManager.h"
#include "kite/editor-support/scene-builder/SBEaseInstant.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/editor-support/scene-builder/SBRelativePositioning.h"
#include "kite/editor-support/scene-builder/SBRotateTo.h"
#include "kite/editor-support/scene-builder/SBRotateXTo.h"
#include "kite/editor-support/scene-builder/SBRotateYTo.h"
#include "kite/editor-support/scene-builder/SBSetSpriteFrame.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefGuard.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"

namespace scenebuilder {

namespace {

bool isPairName(const std::string& name)
{
    return name == "position" || name == "scale" || name == "skew";
}

bool isScalarName(const std::string& name)
{
    return name == "rotation" || name == "rotationX" || name == "rotationY" || name == "opacity"
           || name == "visible";
}

bool isScalar(const kite::Value& value)
{
    using Type = kite::Value::Type;
    switch (value.getType())
    {
    case Type::BYTE:
    case Type::INTEGER:
    case Type::FLOAT:
    case Type::DOUBLE:
    case Type::BOOLEAN:
        return true;
    default:
        return false;
    }
}

kite::Color3B colorOf(const kite::Value& value)
{
    const kite::ValueMap& map = value.asValueMap();
    auto byte = [&map](const char* key) {
        auto found = map.find(key);
        return found == map.end() ? static_cast<unsigned char>(0) : found->second.asByte();
    };
    return kite::Color3B(byte("r"), byte("g"), byte("b"));
}

kite::Vec2 pairOf(const kite::Value& value)
{
    const kite::ValueVector& list = value.asValueVector();
    return kite::Vec2(list[0].asFloat(), list[1].asFloat());
}

} // namespace

bool SBAnimationManager::fitsProperty(const std::string& name, kite::Node* node,
                                      const kite::Value& value)
{
    const char* problem = nullptr;
    if (isPairName(name))
    {
        if (value.getType() != kite::Value::Type::VECTOR || value.asValueVector().size() < 2)
            problem =
                "SBAnimationManager: property %s needs a pair of numbers; it is left as it is";
    }
    else if (isScalarName(name))
    {
        if (!isScalar(value))
            problem = "SBAnimationManager: property %s needs a number; it is left as it is";
    }
    else if (name == "color")
    {
        if (value.getType() != kite::Value::Type::MAP)
            problem = "SBAnimationManager: property %s needs a colour; it is left as it is";
    }
    else if (name == "displayFrame")
    {
        if (!dynamic_cast<kite::Sprite*>(node))
            problem = "SBAnimationManager: property %s needs a sprite; the node is left as it is";
    }
    if (!problem)
        return true;
    if (_reportedThisRun.insert({node, name}).second)
        kite::log(problem, name.c_str());
    return false;
}

int SBAnimationManager::conversionType(kite::Node* node, const std::string& name) const
{
    const kite::Value& base = getBaseValue(node, name);
    if (base.getType() != kite::Value::Type::VECTOR || base.asValueVector().size() < 3)
        return 0;
    return base.asValueVector()[2].asInt();
}

kite::Size SBAnimationManager::parentSize(kite::Node* node) const
{
    return node->getParent() ? node->getParent()->getContentSize() : _rootContainerSize;
}

void SBAnimationManager::applyFirstKeyframe(kite::Node* node, SBSequenceProperty* property,
                                            float tweenDuration)
{
    if (!node || !property)
        return;
    auto& keyframes = property->getKeyframes();
    if (!keyframes.empty())
    {
        SBKeyframe* first = keyframes.front();
        applyPropertyValue(property->getName(), node, first->getValue(), first->getObject(),
                           tweenDuration);
        return;
    }
    applyPropertyValue(property->getName(), node, getBaseValue(node, property->getName()),
                       getObject(node, property->getName()), tweenDuration);
}

void SBAnimationManager::applyPropertyValue(const std::string& name, kite::Node* node,
                                            const kite::Value& value, kite::Ref* object,
                                            float tweenDuration)
{
    if (!node)
        return;
    if (tweenDuration > 0.0f)
    {
        auto* keyframe = SBKeyframe::create();
        kite::RefGuard keep(keyframe);
        keyframe->setObject(object);
        keyframe->setValue(value);
        keyframe->setTime(tweenDuration);
        keyframe->setEasingType(static_cast<int>(SBKeyframe::EasingType::LINEAR));
        if (auto* action = actionForKeyframes(nullptr, keyframe, name, node))
            node->runAction(action);
        return;
    }
    if (!fitsProperty(name, node, value))
        return;
    if (name == "position")
        node->setPosition(
            getAbsolutePosition(pairOf(value), conversionType(node, name), parentSize(node), name));
    else if (name == "scale")
    {
        const kite::Vec2 scale = pairOf(value);
        setRelativeScale(node, scale.x, scale.y, conversionType(node, name), name);
    }
    else if (name == "skew")
    {
        const kite::Vec2 skew = pairOf(value);
        node->setSkewX(skew.x);
        node->setSkewY(skew.y);
    }
    else if (name == "rotation")
        node->setRotation(value.asFloat());
    else if (name == "rotationX")
        node->setRotationSkewX(value.asFloat());
    else if (name == "rotationY")
        node->setRotationSkewY(value.asFloat());
    else if (name == "opacity")
        node->setOpacity(value.asByte());
    else if (name == "displayFrame")
    {
        if (auto* frame = dynamic_cast<kite::SpriteFrame*>(object))
            static_cast<kite::Sprite*>(node)->setSpriteFrame(frame);
    }
    else if (name == "color")
        node->setColor(colorOf(value));
    else if (name == "visible")
        node->setVisible(value.asBool());
    else
        kite::log("unsupported property name is %s", name.c_str());
}

void SBAnimationManager::runPropertyKeyframes(kite::Node* node, SBSequenceProperty* property,
                                              float tweenDuration)
{
    if (!node || !property)
        return;
    auto& keyframes = property->getKeyframes();
    if (keyframes.size() < 2)
        return;
    kite::Vector<kite::FiniteTimeAction*> actions;
    const float first = keyframes.front()->getTime() + tweenDuration;
    if (first > 0.0f)
        actions.pushBack(kite::DelayTime::create(first));
    bool anySegment = false;
    for (ssize_t i = 0; i + 1 < keyframes.size(); ++i)
    {
        SBKeyframe* start = keyframes.at(i);
        if (auto* action =
                actionForKeyframes(start, keyframes.at(i + 1), property->getName(), node))
        {
            actions.pushBack(applyEasing(action, start->getEasingType(), start->getEasingOption()));
            anySegment = true;
        }
    }
    // A delay with no segment after it would only occupy the node; a lone segment needs no sequence.
    if (anySegment)
        node->runAction(actions.size() == 1 ? static_cast<kite::Action*>(actions.at(0))
                                            : kite::Sequence::create(actions));
}

kite::ActionInterval* SBAnimationManager::actionForKeyframes(SBKeyframe* start, SBKeyframe* end,
                                                             const std::string& name,
                                                             kite::Node* node)
{
    if (!end || !node)
        return nullptr;
    const float duration = end->getTime() - (start ? start->getTime() : 0.0f);
    const kite::Value& value = end->getValue();
    const bool known =
        isPairName(name) || isScalarName(name) || name == "color" || name == "displayFrame";
    if (!known)
    {
        kite::log("SBReader: Failed to create animation for property: %s", name.c_str());
        return nullptr;
    }
    if (!fitsProperty(name, node, value))
        return nullptr;
    if (name == "rotationX")
        return SBRotateXTo::create(duration, value.asFloat());
    if (name == "rotationY")
        return SBRotateYTo::create(duration, value.asFloat());
    if (name == "rotation")
        return SBRotateTo::create(duration, value.asFloat());
    if (name == "opacity")
        return kite::FadeTo::create(duration, value.asByte());
    if (name == "color")
        return kite::TintTo::create(duration, colorOf(value));
    if (name == "visible")
    {
        kite::FiniteTimeAction* change =
            value.asBool() ? static_cast<kite::FiniteTimeAction*>(kite::Show::create())
                           : kite::Hide::create();
        return kite::Sequence::createWithTwoActions(kite::DelayTime::create(duration), change);
    }
    if (name == "displayFrame")
        return kite::Sequence::createWithTwoActions(
            kite::DelayTime::create(duration),
            SBSetSpriteFrame::create(dynamic_cast<kite::SpriteFrame*>(end->getObject())));
    if (name == "position")
        return kite::MoveTo::create(
            duration,
            getAbsolutePosition(pairOf(value), conversionType(node, name), parentSize(node), name));
    if (name == "scale")
    {
        kite::Vec2 scale = pairOf(value);
        if (conversionType(node, name)
            == static_cast<int>(SBReader::ScaleType::MULTIPLY_RESOLUTION))
            scale *= SBReader::getResolutionScale();
        return kite::ScaleTo::create(duration, scale.x, scale.y);
    }
    const kite::Vec2 skew = pairOf(value);
    return kite::SkewTo::create(duration, skew.x, skew.y);
}

kite::ActionInterval* SBAnimationManager::applyEasing(kite::ActionInterval* action, int easingType,
                                                      float option)
{
    if (!action || dynamic_cast<kite::Sequence*>(action))
        return action;
    using Easing = SBKeyframe::EasingType;
    switch (static_cast<Easing>(easingType))
    {
    case Easing::INSTANT:
        return SBEaseInstant::create(action);
    case Easing::LINEAR:
        return action;
    case Easing::EASE_IN:
        return kite::EaseIn::create(action, option);
    case Easing::EASE_OUT:
        return kite::EaseOut::create(action, option);
    case Easing::EASE_IN_OUT:
        return kite::EaseInOut::create(action, option);
    case Easing::ELASTIC_IN:
        return kite::EaseElasticIn::create(action, option);
    case Easing::ELASTIC_OUT:
        return kite::EaseElasticOut::create(action, option);
    case Easing::ELASTIC_IN_OUT:
        return kite::EaseElasticInOut::create(action, option);
    case Easing::BOUNCE_IN:
        return kite::EaseBounceIn::create(action);
    case Easing::BOUNCE_OUT:
        return kite::EaseBounceOut::create(action);
    case Easing::BOUNCE_IN_OUT:
        return kite::EaseBounceInOut::create(action);
    case Easing::BACK_IN:
        return kite::EaseBackIn::create(action);
    case Easing::BACK_OUT:
        return kite::EaseBackOut::create(action);
    case Easing::BACK_IN_OUT:
        return kite::EaseBackInOut::create(action);
    }
    kite::log("SBReader: Unknown easing type %d", easingType);
    return action;
}

} // namespace scenebuilder
