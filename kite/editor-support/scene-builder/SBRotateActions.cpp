#include "kite/editor-support/scene-builder/SBRotateTo.h"
#include "kite/editor-support/scene-builder/SBRotateXTo.h"
#include "kite/editor-support/scene-builder/SBRotateYTo.h"
#include "kite/scene/Node.h"

namespace scenebuilder {

void SBRotateAction::initWithAngle(float duration, float angle)
{
    initWithDuration(duration);
    _dstAngle = angle;
}

void SBRotateAction::startWithTarget(kite::Node* target)
{
    kite::ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startAngle = readAngle(target);
    _diffAngle = _dstAngle - _startAngle;
}

void SBRotateAction::update(float time)
{
    if (_target)
        writeAngle(_target, _startAngle + _diffAngle * time);
}

namespace {

template <class Action>
Action* makeRotation(float duration, float angle)
{
    auto* action = new Action();
    action->initWithAngle(duration, angle);
    action->autorelease();
    return action;
}

} // namespace

SBRotateTo* SBRotateTo::create(float duration, float angle)
{
    return makeRotation<SBRotateTo>(duration, angle);
}
float SBRotateTo::readAngle(kite::Node* target) const
{
    return target->getRotation();
}
void SBRotateTo::writeAngle(kite::Node* target, float angle) const
{
    target->setRotation(angle);
}

SBRotateXTo* SBRotateXTo::create(float duration, float angle)
{
    return makeRotation<SBRotateXTo>(duration, angle);
}
float SBRotateXTo::readAngle(kite::Node* target) const
{
    return target->getRotationSkewX();
}
void SBRotateXTo::writeAngle(kite::Node* target, float angle) const
{
    target->setRotationSkewX(angle);
}

SBRotateYTo* SBRotateYTo::create(float duration, float angle)
{
    return makeRotation<SBRotateYTo>(duration, angle);
}
float SBRotateYTo::readAngle(kite::Node* target) const
{
    return target->getRotationSkewY();
}
void SBRotateYTo::writeAngle(kite::Node* target, float angle) const
{
    target->setRotationSkewY(angle);
}

} // namespace scenebuilder
