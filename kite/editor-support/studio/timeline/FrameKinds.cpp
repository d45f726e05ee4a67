// The key-frame kinds: what each sets on its node when entered, and how it tweens.

#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/AlphaFrame.h"
#include "kite/editor-support/studio/timeline/AnchorPointFrame.h"
#include "kite/editor-support/studio/timeline/ColorFrame.h"
#include "kite/editor-support/studio/timeline/EventFrame.h"
#include "kite/editor-support/studio/timeline/InnerActionFrame.h"
#include "kite/editor-support/studio/timeline/PositionFrame.h"
#include "kite/editor-support/studio/timeline/RotationFrame.h"
#include "kite/editor-support/studio/timeline/RotationSkewFrame.h"
#include "kite/editor-support/studio/timeline/ScaleFrame.h"
#include "kite/editor-support/studio/timeline/SkewFrame.h"
#include "kite/editor-support/studio/timeline/TextureFrame.h"
#include "kite/editor-support/studio/timeline/Timeline.h"
#include "kite/editor-support/studio/timeline/VisibleFrame.h"
#include "kite/editor-support/studio/timeline/ZOrderFrame.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RefGuard.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrameCache.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace studio::timeline {

namespace {

// Colour and opacity tweens compute in float and keep the low 8 bits of the truncated result.
uint8_t tweenedByte(uint8_t from, int between, float p)
{
    // The difference is signed, so a channel can fall as well as rise: from 200 with between -100
    // and p 0.25 gives 175. Fractions are cut, not rounded: from 10 with between 5 and p 0.5 gives
    // 12.5, kept as 12.
    return static_cast<uint8_t>(static_cast<int>(static_cast<float>(from) + between * p));
}

} // namespace

void Frame::setTimeline(Timeline* timeline)
{
    _timeline.reset(timeline);
}

// A frame held by no timeline, or whose timeline has no action, emits nothing.
void Frame::emitEvent()
{
    Timeline* timeline = getTimeline();
    ActionTimeline* action = timeline ? timeline->getActionTimeline() : nullptr;
    if (action)
        action->emitFrameEvent(this);
}

// cloneAs calls this last, after the kind's own values are copied. The node and timeline are not
// taken over, so a copy has to be bound on its own. A null frame leaves this one unchanged.
void Frame::cloneProperty(Frame* frame)
{
    if (!frame)
    {
        kite::log("Frame: cannot take the properties of a null frame");
        return;
    }
    _frameIndex = frame->getFrameIndex();
    _tween = frame->isTween();
}

void VisibleFrame::onEnter(Frame*, int)
{
    if (kite::Node* node = getNode())
        node->setVisible(_visible);
}

Frame* VisibleFrame::clone()
{
    return cloneAs<VisibleFrame>([this](VisibleFrame* copy) { copy->setVisible(_visible); });
}

void TextureFrame::onEnter(Frame*, int)
{
    // The cast gives null both for a missing node and for a node that is not a sprite, and either
    // way nothing is changed.
    auto* sprite = dynamic_cast<kite::Sprite*>(getNode());
    if (!sprite)
        return;
    kite::SpriteFrame* spriteFrame =
        kite::SpriteFrameCache::getInstance()->getSpriteFrameByName(_textureName);
    // The name is tried as a sprite frame in the cache first, and only when none is found is the
    // same string used as a texture name.
    if (spriteFrame)
        sprite->setSpriteFrame(spriteFrame);
    else
        sprite->setTexture(_textureName);
}

Frame* TextureFrame::clone()
{
    return cloneAs<TextureFrame>(
        [this](TextureFrame* copy) { copy->setTextureName(_textureName); });
}

void RotationFrame::onEnter(Frame* next, int)
{
    kite::Node* node = getNode();
    if (!node)
        return;
    node->setRotation(_rotation);
    // The distance is taken once on entry, and apply scales it: from 30 to 90 it is 60, so p 0.5
    // gives 60 degrees. When next is this frame or another kind, sameKind yields this frame, the
    // distance is 0 and the rotation holds.
    if (_tween)
        _betweenRotation = sameKind<RotationFrame>(next)->_rotation - _rotation;
}

void RotationFrame::apply(float p)
{
    kite::Node* node = getNode();
    // A zero distance needs no call, because onEnter has already set the value.
    if (node && _tween && _betweenRotation != 0)
        node->setRotation(_rotation + _betweenRotation * p);
}

Frame* RotationFrame::clone()
{
    return cloneAs<RotationFrame>([this](RotationFrame* copy) { copy->setRotation(_rotation); });
}

void SkewFrame::onEnter(Frame* next, int)
{
    kite::Node* node = getNode();
    if (!node)
        return;
    // The node is reached only through setNodeSkew, so RotationSkewFrame can reuse this onEnter
    // and apply and change just which node properties are written.
    setNodeSkew(node, _skewX, _skewY);
    if (_tween)
    {
        SkewFrame* to = sameKind<SkewFrame>(next);
        _betweenSkewX = to->_skewX - _skewX;
        _betweenSkewY = to->_skewY - _skewY;
    }
}

void SkewFrame::apply(float p)
{
    kite::Node* node = getNode();
    // Movement on one axis is enough to write both; the still axis is written with its key value,
    // since its distance is 0.
    if (node && _tween && (_betweenSkewX != 0 || _betweenSkewY != 0))
        setNodeSkew(node, _skewX + _betweenSkewX * p, _skewY + _betweenSkewY * p);
}

void SkewFrame::setNodeSkew(kite::Node* node, float x, float y) const
{
    node->setSkewX(x);
    node->setSkewY(y);
}

void SkewFrame::copySkewTo(SkewFrame* copy) const
{
    copy->setSkewX(_skewX);
    copy->setSkewY(_skewY);
}

Frame* SkewFrame::clone()
{
    return cloneAs<SkewFrame>([this](SkewFrame* copy) { copySkewTo(copy); });
}

// Writes the same pair of values to the node's rotation skew instead of its skew; the tweening
// around it is that of SkewFrame.
void RotationSkewFrame::setNodeSkew(kite::Node* node, float x, float y) const
{
    node->setRotationSkewX(x);
    node->setRotationSkewY(y);
}

Frame* RotationSkewFrame::clone()
{
    // The kind has to be named here: SkewFrame's clone would make a plain SkewFrame, and the copy
    // would then write the wrong node properties.
    return cloneAs<RotationSkewFrame>([this](RotationSkewFrame* copy) { copySkewTo(copy); });
}

void PositionFrame::onEnter(Frame* next, int)
{
    kite::Node* node = getNode();
    if (!node)
        return;
    node->setPosition(_position);
    if (_tween)
    {
        PositionFrame* to = sameKind<PositionFrame>(next);
        // Both distances start from this key frame, so apply never adds up rounding from earlier
        // steps: from x 10 to x 50 the distance is 40, and p 0.25 gives 20.
        _betweenX = to->_position.x - _position.x;
        _betweenY = to->_position.y - _position.y;
    }
}

void PositionFrame::apply(float p)
{
    kite::Node* node = getNode();
    if (node && _tween && (_betweenX != 0 || _betweenY != 0))
        node->setPosition(kite::Vec2(_position.x + _betweenX * p, _position.y + _betweenY * p));
}

Frame* PositionFrame::clone()
{
    return cloneAs<PositionFrame>([this](PositionFrame* copy) { copy->setPosition(_position); });
}

void ScaleFrame::onEnter(Frame* next, int)
{
    kite::Node* node = getNode();
    if (!node)
        return;
    // The key values are set even when the frame tweens, because apply skips the node when neither
    // axis changes.
    node->setScaleX(_scaleX);
    node->setScaleY(_scaleY);
    if (_tween)
    {
        ScaleFrame* to = sameKind<ScaleFrame>(next);
        _betweenScaleX = to->_scaleX - _scaleX;
        _betweenScaleY = to->_scaleY - _scaleY;
    }
}

void ScaleFrame::apply(float p)
{
    kite::Node* node = getNode();
    if (node && _tween && (_betweenScaleX != 0 || _betweenScaleY != 0))
    {
        // Computed from the key value, not from the node's current scale: from 1 to 2 at p 0.25
        // gives 1.25, however many times apply has run before.
        node->setScaleX(_scaleX + _betweenScaleX * p);
        node->setScaleY(_scaleY + _betweenScaleY * p);
    }
}

Frame* ScaleFrame::clone()
{
    return cloneAs<ScaleFrame>([this](ScaleFrame* copy) {
        copy->setScaleX(_scaleX);
        copy->setScaleY(_scaleY);
    });
}

void AnchorPointFrame::onEnter(Frame*, int)
{
    if (kite::Node* node = getNode())
        node->setAnchorPoint(_anchorPoint);
}

Frame* AnchorPointFrame::clone()
{
    return cloneAs<AnchorPointFrame>(
        [this](AnchorPointFrame* copy) { copy->setAnchorPoint(_anchorPoint); });
}

void ColorFrame::onEnter(Frame* next, int)
{
    kite::Node* node = getNode();
    if (!node)
        return;
    node->setColor(_color);
    if (_tween)
    {
        // With no later key frame of this kind, sameKind gives this frame itself, all three
        // distances become 0 and apply leaves the colour as set above.
        const kite::Color3B& to = sameKind<ColorFrame>(next)->_color;
        _betweenRed = to.r - _color.r;
        _betweenGreen = to.g - _color.g;
        _betweenBlue = to.b - _color.b;
    }
}

void ColorFrame::apply(float p)
{
    kite::Node* node = getNode();
    // All three channels are written together, so one that differs is enough to go on.
    if (!node || !_tween || (_betweenRed == 0 && _betweenGreen == 0 && _betweenBlue == 0))
        return;
    node->setColor(kite::Color3B(tweenedByte(_color.r, _betweenRed, p),
                                 tweenedByte(_color.g, _betweenGreen, p),
                                 tweenedByte(_color.b, _betweenBlue, p)));
}

Frame* ColorFrame::clone()
{
    return cloneAs<ColorFrame>([this](ColorFrame* copy) { copy->setColor(_color); });
}

void AlphaFrame::onEnter(Frame* next, int)
{
    kite::Node* node = getNode();
    if (!node)
        return;
    node->setOpacity(_alpha);
    // The subtraction is done in int, so fading from 255 to 0 gives -255 rather than wrapping
    // round in a byte; at p 0.5 apply then sets 127.
    if (_tween)
        _betweenAlpha = sameKind<AlphaFrame>(next)->_alpha - _alpha;
}

void AlphaFrame::apply(float p)
{
    kite::Node* node = getNode();
    if (node && _tween)
        node->setOpacity(tweenedByte(_alpha, _betweenAlpha, p));
}

Frame* AlphaFrame::clone()
{
    return cloneAs<AlphaFrame>([this](AlphaFrame* copy) { copy->setAlpha(_alpha); });
}

// createKind only runs the constructor, so this create adds init, which sets the enter-when-passed
// flag. Clones get the flag too, because cloneAs makes them through this function.
EventFrame* EventFrame::create()
{
    EventFrame* frame = createKind<EventFrame>();
    if (frame)
        frame->init();
    return frame;
}

bool EventFrame::init()
{
    _enterWhenPassed = true;
    return true;
}

void EventFrame::onEnter(Frame*, int currentFrameIndex)
{
    Timeline* timeline = getTimeline();
    ActionTimeline* action = timeline ? timeline->getActionTimeline() : nullptr;
    if (!action || !getNode())
        return;
    // The event must lie inside the action's current range, ends included, and playback must have
    // reached it. With a range of 10 to 40, an event at 25 is emitted when entered at frame 27,
    // but not at frame 20; an event at 45 is never emitted under that range.
    if (action->getStartFrame() <= _frameIndex && _frameIndex <= action->getEndFrame()
        && _frameIndex <= currentFrameIndex)
        emitEvent();
}

Frame* EventFrame::clone()
{
    return cloneAs<EventFrame>([this](EventFrame* copy) { copy->setEvent(_event); });
}

void ZOrderFrame::onEnter(Frame*, int)
{
    if (kite::Node* node = getNode())
        node->setLocalZOrder(_zorder);
}

Frame* ZOrderFrame::clone()
{
    return cloneAs<ZOrderFrame>([this](ZOrderFrame* copy) { copy->setZOrder(_zorder); });
}

const std::string InnerActionFrame::kAllFramesName = "-- ALL --";

// A frame plays its range either by name or by numbers, and the setters refuse values of the other
// sort. The by-name mode therefore has to be chosen before the range is set.
void InnerActionFrame::setStartFrameIndex(int frameIndex)
{
    if (_enterWithName)
    {
        kite::log("InnerActionFrame: a frame that plays a range by name takes no start frame");
        return;
    }
    _startFrameIndex = frameIndex;
}

void InnerActionFrame::setEndFrameIndex(int frameIndex)
{
    if (_enterWithName)
    {
        kite::log("InnerActionFrame: a frame that plays a range by name takes no end frame");
        return;
    }
    _endFrameIndex = frameIndex;
}

// Refused until the frame is in by-name mode; the name it had is then kept.
void InnerActionFrame::setAnimationName(const std::string& animationName)
{
    if (!_enterWithName)
    {
        kite::log("InnerActionFrame: a frame that plays a range by frame numbers takes no range "
                  "name (\"%s\")",
                  animationName.c_str());
        return;
    }
    _animationName = animationName;
}

void InnerActionFrame::onEnter(Frame*, int)
{
    kite::Node* node = getNode();
    if (!node)
        return;
    // The node's own action carries the node's tag; anything else under that tag is left alone.
    auto* inner = dynamic_cast<ActionTimeline*>(node->getActionByTag(node->getTag()));
    if (!inner)
        return;
    kite::RefGuard keepInner(inner);
    // A single frame needs no range, so it returns before any of the range and clipping work
    // below.
    if (_innerActionType == SingleFrame)
    {
        inner->gotoFrameAndPause(_singleFrameIndex);
        return;
    }
    int64_t start = _startFrameIndex;
    int64_t end = _endFrameIndex;
    if (_enterWithName)
    {
        // The reserved name covers the inner action from frame 0 to its duration. A name the inner
        // action does not know changes nothing here, so the frame's own start and end numbers are
        // used.
        if (_animationName == kAllFramesName)
        {
            start = 0;
            end = inner->getDuration();
        }
        else if (inner->IsAnimationInfoExists(_animationName))
        {
            const AnimationInfo info = inner->getAnimationInfo(_animationName);
            start = info.startIndex;
            end = info.endIndex;
        }
    }
    // The inner action plays no more frames than the outer one has left.
    Timeline* timeline = getTimeline();
    ActionTimeline* outer = timeline ? timeline->getActionTimeline() : nullptr;
    if (outer)
    {
        // Counted from this key frame, not from the outer action's current frame. With an outer
        // duration of 60 and this frame at 50, 10 frames remain: a range of 0 to 30 is cut to 0 to
        // 10, while 0 to 5 stays whole.
        const int64_t remaining = int64_t{outer->getDuration()} - _frameIndex;
        if (start - end + remaining < 0)
            end = start + remaining;
    }
    // Frame numbers come from files: the sums are made wide and the range kept to int.
    const int first = static_cast<int>(std::clamp<int64_t>(start, INT_MIN, INT_MAX));
    const int last = static_cast<int>(std::clamp<int64_t>(end, INT_MIN, INT_MAX));
    // The two play modes differ only in the loop argument; any other type leaves the inner action
    // as it was.
    if (_innerActionType == LoopAction)
        inner->gotoFrameAndPlay(first, last, true);
    else if (_innerActionType == NoLoopAction)
        inner->gotoFrameAndPlay(first, last, false);
}

Frame* InnerActionFrame::clone()
{
    return cloneAs<InnerActionFrame>([this](InnerActionFrame* copy) {
        copy->setInnerActionType(_innerActionType);
        copy->setSingleFrameIndex(_singleFrameIndex);
        // The mode is set before the name, since setAnimationName would refuse the name otherwise.
        // Only the values of the active mode are copied, which keeps the setters from logging a
        // refusal.
        if (_enterWithName)
        {
            copy->setEnterWithName(true);
            copy->setAnimationName(_animationName);
        }
        else
        {
            copy->setStartFrameIndex(_startFrameIndex);
            copy->setEndFrameIndex(_endFrameIndex);
        }
    });
}

} // namespace studio::timeline
