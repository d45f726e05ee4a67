/*
 * Reads one widget's key frames from JSON or the binary format, files them in a list per frame
 * kind and turns the lists into actions. Reading fills the lists and then binds the widget by its
 * action tag; it builds no spawn, so setUnitTime or rebuildSpawn has to run after binding and
 * before playAction. Playing wraps the spawn in a new sequence, which stopAction and isActionDone
 * then refer to. updateToTime works from the lists alone and sets the widget directly, leaving
 * spawn and sequence untouched.
 */
#include "kite/editor-support/studio/ActionNode.h"

#include "kite/actions/Sequence.h"
#include "kite/actions/Spawn.h"
#include "kite/editor-support/studio/ActionFadeFrame.h"
#include "kite/editor-support/studio/ActionMoveFrame.h"
#include "kite/editor-support/studio/ActionRotationFrame.h"
#include "kite/editor-support/studio/ActionScaleFrame.h"
#include "kite/editor-support/studio/ActionTintFrame.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/ReaderArguments.h"
#include "kite/runtime/Log.h"
#include "kite/ui/Helper.h"
#include "kite/ui/Widget.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace studio {

namespace {

const int kFirstIndexCeiling = 99999;

// Seconds between two frame numbers. Indexes come from files, so their difference is taken
// without int overflow.
float secondsBetween(const ActionFrame* from, const ActionFrame* to, float unitTime)
{
    // The widening to int64_t comes before the subtraction. Frames 10 and 25 at 0.1 seconds per
    // frame give 15 * 0.1, or 1.5 seconds; a destination numbered before its source gives a
    // negative duration.
    return static_cast<float>(int64_t(to->getFrameIndex()) - from->getFrameIndex()) * unitTime;
}

// The key-frame properties one frame record holds, whichever format it came from; each frame made
// from it shares the record's index, easing type and easing parameters.
struct FrameRecord
{
    int index = 0;
    int easingType = 0;
    std::vector<float> easingParameters;

    // Null when memory runs out, which callers check before setting the property. The frame is
    // autoreleased, so it lasts only through the reference its list takes in addFrame.
    template <class Frame>
    Frame* make() const
    {
        Frame* frame = new (std::nothrow) Frame();
        if (!frame)
            return nullptr;
        frame->autorelease();
        frame->setFrameIndex(index);
        frame->setEasingType(easingType);
        frame->setEasingParameter(easingParameters);
        return frame;
    }
};

} // namespace

// Empty lists are skipped before pick runs, because the callers' picks read front() or back(),
// which need an element. anyFrame keeps a bare start value from coming out: without frames the
// result is 0, not 99999 or -1.
template <class Pick, class Combine>
int ActionNode::boundingFrameIndex(int start, Pick pick, Combine combine) const
{
    int bound = start;
    bool anyFrame = false;
    for (const auto& frames : _frameLists)
    {
        if (frames.empty())
            continue;
        anyFrame = true;
        bound = combine(bound, pick(frames));
    }
    return anyFrame ? bound : 0;
}

ActionNode::ActionNode() = default;

// Gives up the references without stopping anything: a sequence still running on the widget has to
// be stopped beforehand through stopAction, as ActionObject does for its nodes when it is
// destroyed.
ActionNode::~ActionNode()
{
    if (_spawn)
        _spawn->release();
    if (_runningAction)
        _runningAction->release();
}

void ActionNode::setUnitTime(float unitTime)
{
    _unitTime = unitTime;
    // Runs even when the value is unchanged; ActionObject::addActionNode relies on this to build
    // the first spawn of a freshly read node.
    rebuildSpawn();
}

void ActionNode::addFrame(ActionFrame* frame)
{
    if (ReaderArguments::anyMissing("ActionNode::addFrame", {{"frame", frame}}))
        return;
    const int frameType = frame->getFrameType();
    if (frameType < 0 || frameType >= kKeyframeMax)
    {
        kite::log("ActionNode: a frame of type %d has no list", frameType);
        return;
    }
    // The new frame counts for updateToTime at once, but for playing only after the next
    // rebuildSpawn. Nothing is sorted here, so frames have to arrive in rising index order.
    _frameLists[frameType].pushBack(frame);
}

const kite::Vector<ActionFrame*>& ActionNode::getFrames(int frameType) const
{
    // Returned for an unknown type, so that the reference handed out stays valid after the call.
    static const kite::Vector<ActionFrame*> none;
    return frameType >= 0 && frameType < kKeyframeMax ? _frameLists[frameType] : none;
}

int ActionNode::getFirstFrameIndex() const
{
    // Lists starting at 10 and 4 give 4. If every list starts above 99999, the ceiling itself
    // comes back.
    return boundingFrameIndex(
        kFirstIndexCeiling, [](const auto& frames) { return frames.front()->getFrameIndex(); },
        [](int a, int b) { return std::min(a, b); });
}

int ActionNode::getLastFrameIndex() const
{
    // Lists ending at 30 and 45 give 45. Starting from -1 lets a list that ends at frame 0 still
    // count.
    return boundingFrameIndex(
        -1, [](const auto& frames) { return frames.back()->getFrameIndex(); },
        [](int a, int b) { return std::max(a, b); });
}

bool ActionNode::updateToTime(float time)
{
    bool result = false;
    for (const auto& frames : _frameLists)
    {
        for (ssize_t i = 0; i < frames.size(); ++i)
        {
            ActionFrame* frame = frames.at(i);
            const float frameTime = frame->getFrameIndex() * _unitTime;
            if (frameTime == time)
            {
                applyFrameStep(1.0f, 1.0f, nullptr, frame);
                result = true;
                break;
            }
            if (frameTime > time)
            {
                if (i == 0)
                {
                    applyFrameStep(1.0f, 1.0f, nullptr, frame);
                    result = false;
                    break;
                }
                // Neither check held for the frame before, so sourceTime < time < frameTime, the
                // two indexes differ and the division below has a non-zero duration. With unit
                // time 0.1, frames 10 and 20 and time 1.5, the source lies at 1.0, the duration is
                // 1.0 and the progress 0.5.
                ActionFrame* source = frames.at(i - 1);
                const float sourceTime = source->getFrameIndex() * _unitTime;
                const float duration = secondsBetween(source, frame, _unitTime);
                // The source is applied in full first, because the second step starts from the
                // widget's current state. A rotation, for one, turns by the difference between the
                // two frames and would otherwise add it to whatever angle was left over.
                applyFrameStep(duration, 1.0f, nullptr, source);
                applyFrameStep(duration, (time - sourceTime) / duration, source, frame);
                result = true;
                break;
            }
        }
    }
    return result;
}

void ActionNode::playAction()
{
    if (!getTargetNode() || !_spawn)
        return;
    // Each play makes a new sequence whose reference replaces the earlier one, so stopAction
    // reaches only the latest. A caller that replays has to stop first, as ActionObject::play
    // does.
    kite::assignRetained(_runningAction, kite::Sequence::create(_spawn, nullptr));
    runOnTarget();
}

void ActionNode::stopAction()
{
    kite::Node* target = getTargetNode();
    if (target && _runningAction)
        target->stopAction(_runningAction);
}

bool ActionNode::isActionDone()
{
    // A widget destroyed mid-run took its actions with it: nothing is left to wait for.
    if (!_runningAction || !getTargetNode())
        return true;
    return _runningAction->isDone();
}

kite::Node* ActionNode::getTargetNode()
{
    return dynamic_cast<kite::Node*>(_target.get());
}

kite::Spawn* ActionNode::rebuildSpawn()
{
    if (!getTargetNode())
        return nullptr;
    kite::Vector<kite::FiniteTimeAction*> sequences;
    for (const auto& frames : _frameLists)
    {
        kite::Vector<kite::FiniteTimeAction*> steps;
        // Steps run between neighbours, so the first frame has none of its own; ActionObject::play
        // shows it through updateToTime before the run. Frames 0, 10 and 30 at unit time 0.1 give
        // two steps, of 1.0 and 2.0 seconds.
        for (ssize_t j = 1; j < frames.size(); ++j)
        {
            ActionFrame* frame = frames.at(j);
            const float duration = secondsBetween(frames.at(j - 1), frame, _unitTime);
            if (kite::ActionInterval* action = frame->getAction(duration))
                steps.pushBack(action);
        }
        if (kite::Sequence* sequence = kite::Sequence::create(steps))
            sequences.pushBack(sequence);
    }
    // The old sequence wraps the old spawn, so it is dropped as well; until the next playAction,
    // isActionDone then reports true.
    kite::assignRetained(_runningAction, static_cast<kite::Sequence*>(nullptr));
    kite::assignRetained(_spawn, kite::Spawn::create(sequences));
    return _spawn;
}

void ActionNode::runOnTarget()
{
    kite::Node* target = getTargetNode();
    if (target && _runningAction)
        target->runAction(_runningAction);
}

void ActionNode::bindTarget(kite::Ref* root)
{
    auto* rootWidget = dynamic_cast<kite::ui::Widget*>(root);
    if (!rootWidget)
        return;
    // The lookup needs the action tag, so both readers call this method only after they have read
    // it.
    if (kite::ui::Widget* widget =
            kite::ui::Helper::seekActionWidgetByActionTag(rootWidget, _actionTag))
        _target.reset(widget);
}

void ActionNode::applyFrameStep(float duration, float progress, ActionFrame* source,
                                ActionFrame* destination)
{
    kite::Node* target = getTargetNode();
    if (!target || !destination)
        return;
    kite::ActionInterval* action = destination->getAction(duration, source);
    if (!action)
        return;
    // Starting the action by hand and updating it once places the widget at that fraction of the
    // step. It never goes through runAction, so nothing is left running for stopAction to end.
    action->startWithTarget(target);
    action->update(progress);
}

void ActionNode::initFromJson(const rapidjson::Value& json, kite::Ref* root)
{
    if (ReaderArguments::anyMissing("ActionNode::initFromJson", {{"root", root}}))
        return;
    const JsonValueHelper* helper = JsonValueHelper::getInstance();
    _actionTag = helper->getIntValue(json, "ActionTag");
    const int frameCount = helper->getArrayCount(json, "actionframelist");
    for (int i = 0; i < frameCount; ++i)
    {
        const rapidjson::Value& element = helper->getSubDictionary(json, "actionframelist", i);
        FrameRecord record;
        record.index = helper->getIntValue(element, "frameid");
        record.easingType = helper->getIntValue(element, "tweenType");
        const int parameterCount = helper->getArrayCount(element, "tweenParameter");
        for (int p = 0; p < parameterCount; ++p)
            record.easingParameters.push_back(
                helper->getFloatValueFromArray(element, "tweenParameter", p));

        // One element may carry several properties and gives a frame for each: positionx and
        // opacity together yield a move frame and a fade frame with the same index. A group is
        // recognised by its first key, so positiony without positionx is ignored.
        if (helper->checkObjectExist(element, "positionx"))
        {
            if (auto* frame = record.make<ActionMoveFrame>())
            {
                frame->setPosition(kite::Vec2(helper->getFloatValue(element, "positionx"),
                                              helper->getFloatValue(element, "positiony")));
                addFrame(frame);
            }
        }
        if (helper->checkObjectExist(element, "scalex"))
        {
            if (auto* frame = record.make<ActionScaleFrame>())
            {
                frame->setScaleX(helper->getFloatValue(element, "scalex"));
                frame->setScaleY(helper->getFloatValue(element, "scaley"));
                addFrame(frame);
            }
        }
        if (helper->checkObjectExist(element, "rotation"))
        {
            if (auto* frame = record.make<ActionRotationFrame>())
            {
                frame->setRotation(helper->getFloatValue(element, "rotation"));
                addFrame(frame);
            }
        }
        if (helper->checkObjectExist(element, "opacity"))
        {
            if (auto* frame = record.make<ActionFadeFrame>())
            {
                frame->setOpacity(helper->getIntValue(element, "opacity"));
                addFrame(frame);
            }
        }
        if (helper->checkObjectExist(element, "colorr"))
        {
            if (auto* frame = record.make<ActionTintFrame>())
            {
                frame->setColor(
                    kite::Color3B(CsbNodeReader::lowByte(helper->getIntValue(element, "colorr")),
                                  CsbNodeReader::lowByte(helper->getIntValue(element, "colorg")),
                                  CsbNodeReader::lowByte(helper->getIntValue(element, "colorb"))));
                addFrame(frame);
            }
        }
    }
    bindTarget(root);
}

void ActionNode::initFromBinary(const CsbLoader* loader, const stExpCsbNode* node, kite::Ref* root)
{
    if (ReaderArguments::anyMissing("ActionNode::initFromBinary",
                                    {{"loader", loader}, {"node", node}, {"root", root}}))
        return;
    // The list is only remembered during the walk and read after it, so the order of the two keys
    // does not matter.
    const stExpCsbNode* frameList = nullptr;
    CsbNodeReader::forEachChild(loader, node, [&](const stExpCsbNode& child, const char* key) {
        if (std::strcmp(key, "ActionTag") == 0)
            _actionTag = CsbNodeReader::toInt(child.getValue(loader));
        else if (std::strcmp(key, "actionframelist") == 0)
            frameList = &child;
    });
    if (frameList)
    {
        CsbNodeReader::forEachChild(loader, frameList,
                                    [&](const stExpCsbNode& frameNode, const char*) {
                                        readBinaryFrame(loader, &frameNode);
                                    });
    }
    bindTarget(root);
}

// A frame is made at the key that completes it, from what its record holds by then: keys that
// follow do not change it, and keys that never came keep the JSON defaults.
void ActionNode::readBinaryFrame(const CsbLoader* loader, const stExpCsbNode* frameNode)
{
    // With frameid 10, positionx 5 and positiony 7 in that order, positiony makes a move frame at
    // index 10 with (5, 7). Were frameid to come last, that frame would keep index 0.
    FrameRecord record;
    kite::Vec2 position;
    // Waits here until scaley completes the pair, just as green and blue wait for colorr; a record
    // with scalex alone makes no scale frame.
    float scaleX = 0.0f;
    int green = -1;
    int blue = -1;
    CsbNodeReader::forEachChild(loader, frameNode, [&](const stExpCsbNode& child, const char* key) {
        const char* value = child.getValue(loader);
        if (std::strcmp(key, "frameid") == 0)
            record.index = CsbNodeReader::toInt(value);
        else if (std::strcmp(key, "tweenType") == 0)
            record.easingType = CsbNodeReader::toInt(value);
        else if (std::strcmp(key, "tweenParameter") == 0)
        {
            CsbNodeReader::forEachChild(loader, &child,
                                        [&](const stExpCsbNode& parameter, const char*) {
                                            record.easingParameters.push_back(
                                                CsbNodeReader::toFloat(parameter.getValue(loader)));
                                        });
        }
        else if (std::strcmp(key, "positionx") == 0)
            position.x = CsbNodeReader::toFloat(value);
        else if (std::strcmp(key, "positiony") == 0)
        {
            position.y = CsbNodeReader::toFloat(value);
            if (auto* frame = record.make<ActionMoveFrame>())
            {
                frame->setPosition(position);
                addFrame(frame);
            }
        }
        else if (std::strcmp(key, "scalex") == 0)
            scaleX = CsbNodeReader::toFloat(value);
        else if (std::strcmp(key, "scaley") == 0)
        {
            if (auto* frame = record.make<ActionScaleFrame>())
            {
                frame->setScaleX(scaleX);
                frame->setScaleY(CsbNodeReader::toFloat(value));
                addFrame(frame);
            }
        }
        else if (std::strcmp(key, "rotation") == 0)
        {
            if (auto* frame = record.make<ActionRotationFrame>())
            {
                frame->setRotation(CsbNodeReader::toFloat(value));
                addFrame(frame);
            }
        }
        else if (std::strcmp(key, "opacity") == 0)
        {
            if (auto* frame = record.make<ActionFadeFrame>())
            {
                frame->setOpacity(CsbNodeReader::toInt(value));
                addFrame(frame);
            }
        }
        else if (std::strcmp(key, "colorb") == 0)
            blue = CsbNodeReader::toInt(value);
        else if (std::strcmp(key, "colorg") == 0)
            green = CsbNodeReader::toInt(value);
        else if (std::strcmp(key, "colorr") == 0)
        {
            if (auto* frame = record.make<ActionTintFrame>())
            {
                frame->setColor(kite::Color3B(CsbNodeReader::lowByte(CsbNodeReader::toInt(value)),
                                              CsbNodeReader::lowByte(green),
                                              CsbNodeReader::lowByte(blue)));
                addFrame(frame);
            }
        }
    });
}

} // namespace studio
