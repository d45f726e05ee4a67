#pragma once

#include "kite/runtime/Rect.h"
#include "kite/scene/Node.h"

#include <functional>
#include <string>

namespace kite {

// A node a Menu highlights while a finger is on it and activates when the finger lifts there.
// Activation calls the native callback and, for items made while a script engine was installed,
// sends the engine a menu-clicked event so the item's script tap handler runs.
class MenuItem : public Node
{
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);

    std::string getDescription() const override;

    // The item's box in its parent's space.
    Rect rect() const;

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled);
    virtual bool isSelected() const { return _selected; }

    void setCallback(const Callback& callback) { _callback = callback; }

protected:
    MenuItem() = default;
    bool initWithCallback(const Callback& callback);

    bool _selected = false;
    bool _enabled = false;
    Callback _callback;

private:
    void sendClickToScript();
};

} // namespace kite
