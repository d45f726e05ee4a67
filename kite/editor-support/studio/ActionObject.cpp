/*
 * Reads one animation from JSON or the binary format and runs it through its widgets' nodes. play
 * stops the old run, puts the widgets at time 0, starts the nodes and then schedules
 * simulationActionUpdate, which polls the nodes and, once all are done, runs the callback and
 * loops or ends. stop takes the check off again and raises _runGeneration, by which the check
 * notices that the callback changed the run.
 */
#include "kite/editor-support/studio/ActionObject.h"

#include "kite/actions/CallFunc.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/ReaderArguments.h"
#include "kite/frame/Director.h"
#include "kite/events/Scheduler.h"
#include "kite/events/Timer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace studio {

namespace {

// One constant serves both schedule and unschedule, which have to name the same selector and
// target for the check to be taken off again.
const kite::SchedulerSelector kCheckSelector =
    static_cast<kite::SchedulerSelector>(&ActionObject::simulationActionUpdate);

ActionNode* newNode()
{
    ActionNode* node = new (std::nothrow) ActionNode();
    if (node)
        node->autorelease();
    return node;
}

} // namespace

ActionObject::ActionObject()
    : _scheduler(kite::Director::getInstance()->getScheduler())
{
    if (_scheduler)
        _scheduler->retain();
}

ActionObject::~ActionObject()
{
    // Comes before the scheduler is released, since stop still unschedules through it.
    stop();
    if (_callback)
        _callback->release();
    if (_scheduler)
        _scheduler->release();
}

void ActionObject::setUnitTime(float unitTime)
{
    _unitTime = unitTime;
    for (ActionNode* node : _actionNodes)
        node->setUnitTime(unitTime);
}

void ActionObject::addActionNode(ActionNode* node)
{
    if (ReaderArguments::anyMissing("ActionObject::addActionNode", {{"node", node}}))
        return;
    _actionNodes.pushBack(node);
    // The node takes over this object's unit time, whatever it had before, and builds its spawn in
    // the same call.
    node->setUnitTime(_unitTime);
}

void ActionObject::removeActionNode(ActionNode* node)
{
    if (ReaderArguments::anyMissing("ActionObject::removeActionNode", {{"node", node}}))
        return;
    _actionNodes.eraseObject(node);
}

void ActionObject::play()
{
    stop();
    updateToFrameByTime(0.0f);
    for (ActionNode* node : _actionNodes)
        node->playAction();
    _playing = true;
    if (_scheduler)
        _scheduler->schedule(kCheckSelector, this, 0.0f, kite::REPEAT_FOREVER, 0.0f, false);
}

void ActionObject::play(kite::CallFunc* callback)
{
    play();
    // The old callback stays in place while play runs and is swapped only afterwards; play itself
    // does not execute it.
    kite::assignRetained(_callback, callback);
}

void ActionObject::pause()
{
    _playing = false;
}

void ActionObject::stop()
{
    ++_runGeneration;
    for (ActionNode* node : _actionNodes)
        node->stopAction();
    _playing = false;
    if (_scheduler)
        _scheduler->unschedule(kCheckSelector, this);
}

void ActionObject::updateToFrameByTime(float time)
{
    _currentTime = time;
    for (ActionNode* node : _actionNodes)
        node->updateToTime(time);
}

void ActionObject::simulationActionUpdate(float)
{
    // An object without nodes passes this loop and so completes at its first check.
    for (ActionNode* node : _actionNodes)
    {
        if (!node->isActionDone())
            return;
    }
    // The callback may release this object (through the manager or a script) or the callback
    // itself (by playing with another one); both stay alive until the check is over.
    retain();
    // If the callback calls stop or play, the count moves on, say from 3 to 4, and the block after
    // the call leaves the new state alone.
    const uint32_t generation = _runGeneration;
    if (kite::CallFunc* callback = _callback)
    {
        callback->retain();
        callback->execute();
        callback->release();
    }
    if (generation == _runGeneration)
    {
        if (_loop)
            play();
        else
        {
            _playing = false;
            if (_scheduler)
                _scheduler->unschedule(kCheckSelector, this);
        }
    }
    release();
}

void ActionObject::appendReadNode(ActionNode* node, int64_t& longestSpan)
{
    addActionNode(node);
    // Frames 5 to 45 at unit time 0.1 give a span of 40 and a total of 4.0 seconds; a later,
    // shorter node leaves that total as it is. 64 bits hold the difference of any two 32-bit
    // indexes.
    const int64_t span = int64_t(node->getLastFrameIndex()) - node->getFirstFrameIndex();
    longestSpan = std::max(longestSpan, span);
    _totalTime = static_cast<float>(longestSpan) * _unitTime;
}

void ActionObject::initFromJson(const rapidjson::Value& json, kite::Ref* root)
{
    if (ReaderArguments::anyMissing("ActionObject::initFromJson", {{"root", root}}))
        return;
    const JsonValueHelper* helper = JsonValueHelper::getInstance();
    setName(helper->getStringValue(json, "name"));
    setLoop(helper->getBooleanValue(json, "loop"));
    // Has to come before the nodes are read, as appendReadNode uses the unit time for each node
    // and for the total.
    setUnitTime(helper->getFloatValue(json, "unittime"));
    const int nodeCount = helper->getArrayCount(json, "actionnodelist");
    int64_t longestSpan = 0;
    _totalTime = 0.0f;
    for (int i = 0; i < nodeCount; ++i)
    {
        ActionNode* node = newNode();
        if (!node)
            break;
        node->initFromJson(helper->getSubDictionary(json, "actionnodelist", i), root);
        appendReadNode(node, longestSpan);
    }
}

void ActionObject::initFromBinary(const CsbLoader* loader, const stExpCsbNode* node,
                                  kite::Ref* root)
{
    if (ReaderArguments::anyMissing("ActionObject::initFromBinary",
                                    {{"loader", loader}, {"node", node}, {"root", root}}))
        return;
    // Kept until the walk is over, because the keys may come in any order: read on the spot, the
    // list could have its total time worked out with a unit time that a later key replaces.
    const stExpCsbNode* nodeList = nullptr;
    CsbNodeReader::forEachChild(loader, node, [&](const stExpCsbNode& child, const char* key) {
        const char* value = child.getValue(loader);
        if (std::strcmp(key, "name") == 0)
            setName(value);
        else if (std::strcmp(key, "loop") == 0)
            setLoop(CsbNodeReader::toInt(value) == 1);
        else if (std::strcmp(key, "unittime") == 0)
            setUnitTime(CsbNodeReader::toFloat(value));
        else if (std::strcmp(key, "actionnodelist") == 0)
            nodeList = &child;
    });
    _totalTime = 0.0f;
    if (!nodeList)
        return;
    int64_t longestSpan = 0;
    CsbNodeReader::forEachChild(loader, nodeList, [&](const stExpCsbNode& child, const char*) {
        if (ActionNode* actionNode = newNode())
        {
            actionNode->initFromBinary(loader, &child, root);
            appendReadNode(actionNode, longestSpan);
        }
    });
}

} // namespace studio
