/*
 * Keeps a control's flags and state and sends its events to the targets registered for them. A
 * mask of events is split into single bits, and each bit is the key of one ordered list in the
 * dispatch table. Sending walks the list of each event and then hands that event to the script
 * engine. The touch listener made in init forwards to virtual handlers; the base refuses each
 * touch, so a subclass has to claim one in onTouchBegan to follow it.
 */
#include "kite/ui/controls/Control.h"

#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/events/Touch.h"

#include <new>

namespace kite::extension {

Control* Control::create()
{
    // The base's constructor is protected: it is made here, not by createInitialised.
    auto* control = new (std::nothrow) Control();
    if (control && control->init())
    {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

bool Control::init()
{
    if (!Layer::init())
        return false;
    _state = ControlState::NORMAL;
    // These setters are virtual: a subclass's overrides, and its needsLayout, run during this init
    // and must cope with an object that is not fully set up.
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Control::setEnabled(bool enabled)
{
    _enabled = enabled;
    // The state is replaced outright, HIGHLIGHTED included, while the highlighted flag stays as it
    // was.
    _state = enabled ? ControlState::NORMAL : ControlState::DISABLED;
    needsLayout();
}

void Control::setSelected(bool selected)
{
    _selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted)
{
    _highlighted = highlighted;
    needsLayout();
}

void Control::setOpacityModifyRGB(bool value)
{
    _opacityModifyRGB = value;
    for (Node* child : getChildren())
        child->setOpacityModifyRGB(value);
}

const Vector<Invocation*>& Control::invocationsForControlEvent(ControlEvent event)
{
    // Looking up an event without targets creates its empty list, so there is a list to refer to;
    // this is also why the method is not const.
    return _dispatchTable[static_cast<int>(event)];
}

void Control::addTargetForControlEvents(Ref* target, ActionHandler action, int events)
{
    forEachControlEvent(events, [&](ControlEvent event) {
        // A mask of 5 adds one invocation to the list of event 1 and another to that of event 4.
        // Duplicates are not looked for: a pair added twice fires twice.
        _dispatchTable[static_cast<int>(event)].pushBack(Invocation::create(target, action, event));
    });
}

void Control::removeTargetForControlEvents(Ref* target, ActionHandler action, int events)
{
    forEachControlEvent(
        events, [&](ControlEvent event) { removeTargetForControlEvent(target, action, event); });
}

void Control::removeTargetForControlEvent(Ref* target, ActionHandler action, ControlEvent event)
{
    Vector<Invocation*>& list = _dispatchTable[static_cast<int>(event)];
    if (target == nullptr && action == nullptr)
    {
        list.clear();
        return;
    }
    // Matches are gathered first, because erasing from the list while looping over it would
    // invalidate the loop.
    std::vector<Invocation*> matching;
    for (Invocation* invocation : list)
    {
        const bool targetMatches = target == nullptr || invocation->getTarget() == target;
        const bool actionMatches = action == nullptr || invocation->getAction() == action;
        if (targetMatches && actionMatches)
            matching.push_back(invocation);
    }
    for (Invocation* invocation : matching)
        list.eraseObject(invocation);
}

void Control::sendActionsForControlEvents(int events)
{
    // An action may remove this control from its parent, the last owner.
    retain();
    // Events go in bit order: with a mask of 5, event 1 is finished, script handler included,
    // before event 4 starts.
    forEachControlEvent(events, [this](ControlEvent event) {
        // A copy: actions that add or remove targets of this event count from the next dispatch.
        const Vector<Invocation*> invocations = _dispatchTable[static_cast<int>(event)];
        for (Invocation* invocation : invocations)
            invocation->invoke(this);
        sendScriptControlEvent(event);
    });
    release();
}

void Control::sendScriptControlEvent(ControlEvent event)
{
    if (_scriptType != static_cast<int>(ScriptType::LUA))
        return;
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (!engine)
        return;
    // Each script event carries its own bit only, so a handler runs once per event it is for.
    int32_t mask = static_cast<int32_t>(event);
    // The engine receives pointers to these locals, which are valid only until sendEvent returns.
    BasicScriptData data{this, &mask};
    ScriptEngineEvent scriptEvent{ScriptEventKind::CONTROL, &data};
    engine->sendEvent(&scriptEvent);
}

Vec2 Control::getTouchLocation(Touch* touch)
{
    if (touch == nullptr)
        return Vec2::ZERO;
    return convertToNodeSpace(touch->getLocation());
}

bool Control::isTouchInside(Touch* touch)
{
    if (touch == nullptr || getParent() == nullptr)
        return false;
    // The bounding box is in the parent's space, so the touch is converted by the parent and not
    // by this control.
    const Vec2 location = getParent()->convertToNodeSpace(touch->getLocation());
    return getBoundingBox().containsPoint(location);
}

bool Control::hasVisibleParents() const
{
    // Starts at the parent, so a caller that also cares about the control's own visibility tests
    // that separately.
    for (const Node* parent = getParent(); parent != nullptr; parent = parent->getParent())
        if (!parent->isVisible())
            return false;
    return true;
}

bool Control::onTouchBegan(Touch*, Event*)
{
    return false;
}

void Control::onTouchMoved(Touch*, Event*)
{
}
void Control::onTouchEnded(Touch*, Event*)
{
}
void Control::onTouchCancelled(Touch*, Event*)
{
}

} // namespace kite::extension
