#pragma once

#include "kite/runtime/Vector.h"
#include "kite/scene/Layer.h"
#include "kite/ui/controls/Invocation.h"

#include <new>
#include <unordered_map>

namespace kite {
class Touch;
}

namespace kite::extension {

// The states a control shows; the button's per-state tables take any integer as a key.
enum class ControlState : int
{
    NORMAL = 1,
    HIGHLIGHTED = 2,
    DISABLED = 4,
};

// The base of the classic control widgets: enabled / selected / highlighted flags, a state, and
// for each of the nine control events an ordered list of target-actions, fired by
// sendActionsForControlEvents and forwarded to script handlers. It claims no touch itself.
class Control : public Layer
{
public:
    using ActionHandler = ControlActionHandler;
    // Bits 0 to 8 of a mask name the nine events; higher bits are ignored everywhere.
    static constexpr int kEventCount = 9;

    static Control* create();

    bool init() override;

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const { return _highlighted; }
    // Re-lays the control out after a change; nothing to do in the base.
    virtual void needsLayout() {}
    virtual void sendActionsForControlEvents(int events);
    virtual void addTargetForControlEvents(Ref* target, ActionHandler action, int events);
    // Null target and null action together empty each list; otherwise a null one matches all.
    virtual void removeTargetForControlEvents(Ref* target, ActionHandler action, int events);
    // The touch in this control's node space; (0, 0) for a null touch.
    virtual Vec2 getTouchLocation(Touch* touch);
    // False for a null touch and for a control without a parent.
    virtual bool isTouchInside(Touch* touch);
    virtual ControlState getState() const { return _state; }

    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // False as soon as one ancestor is hidden.
    bool hasVisibleParents() const;

    // The invocations of one event, in firing order (empty when it has none).
    const Vector<Invocation*>& invocationsForControlEvent(ControlEvent event);

protected:
    Control() = default;
    ~Control() override = default;

    // Sets the state field; the button's highlight changes it too.
    void setState(ControlState state) { _state = state; }
    // The flag alone, for a control whose look does not follow the state.
    void storeEnabled(bool enabled) { _enabled = enabled; }

private:
    void removeTargetForControlEvent(Ref* target, ActionHandler action, ControlEvent event);
    void sendScriptControlEvent(ControlEvent event);

    bool _enabled = false;
    bool _selected = false;
    bool _highlighted = false;
    std::unordered_map<int, Vector<Invocation*>> _dispatchTable;
    bool _opacityModifyRGB = false;
    ControlState _state = ControlState::NORMAL;
};

// The two-phase create of the controls: new, the given initialisation, autorelease; null (the
// object deleted) when the initialisation fails.
template <class T, class Init>
T* createInitialised(Init&& init)
{
    auto* control = new (std::nothrow) T();
    if (control && init(control))
    {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

// Each set bit of the mask, from bit 0 up to bit 8, as its single event.
template <class F>
void forEachControlEvent(int events, F&& visit)
{
    for (int bit = 0; bit < Control::kEventCount; ++bit)
        if ((events & (1 << bit)) != 0)
            visit(static_cast<ControlEvent>(1 << bit));
}

} // namespace kite::extension
