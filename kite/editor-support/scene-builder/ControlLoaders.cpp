/*
 * Applies the properties of control and button records to live nodes. A value enters at the
 * handler for its type; the button's handler tries its own names first, and for some types passes
 * the rest to ControlLoader, which in turn leaves what it does not know to NodeLoader. Per-state
 * button properties carry the state as a suffix on the name, which stateOf() splits off. Handlers
 * cast the node without a run-time check, so they must be given the kind of node their loader
 * creates.
 */
#include "kite/editor-support/scene-builder/ControlButtonLoader.h"
#include "kite/editor-support/scene-builder/ControlLoader.h"
#include "kite/ui/controls/ControlButton.h"

#include <string>

namespace scenebuilder {

using kite::extension::ControlState;

void ControlLoader::applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name,
                                      bool value, SBReader* reader)
{
    auto* control = static_cast<kite::extension::Control*>(node);
    if (named(name, "enabled"))
        control->setEnabled(value);
    else if (named(name, "selected"))
        control->setSelected(value);
    else
        NodeLoader::applyBoolProperty(node, parent, name, value, reader);
}

void ControlLoader::applyControlCallbackProperty(kite::Node* node, kite::Node*, const char* name,
                                                 ControlCallbackData* callback, SBReader*)
{
    // The name is checked before the callback, so an unexpected property is logged even when it
    // comes with no callback.
    if (!named(name, "ktControl"))
    {
        logUnexpectedProperty(name);
        return;
    }
    // A null callback leaves the control without a target, and nothing is logged here.
    if (callback)
        static_cast<kite::extension::Control*>(node)->addTargetForControlEvents(
            callback->target, callback->handler, callback->controlEvents);
}

namespace {

// The control state a per-state property names: "base|1" normal, "base|2" highlighted, "base|3"
// disabled; false for any other name.
bool stateOf(const char* name, const char* base, ControlState& state)
{
    // Built once and shared by every call; a new state needs only a row here.
    static const struct
    {
        const char* suffix;
        ControlState state;
    } suffixes[] = {{"|1", ControlState::NORMAL},
                    {"|2", ControlState::HIGHLIGHTED},
                    {"|3", ControlState::DISABLED}};
    // The whole name is compared, not a prefix. With base "title", "title|2" gives HIGHLIGHTED,
    // while "titleTTF|2" matches none of "title|1", "title|2" and "title|3" and so cannot be
    // mistaken for a title.
    const std::string property = name;
    for (const auto& entry : suffixes)
        if (property == std::string(base) + entry.suffix)
        {
            state = entry.state;
            return true;
        }
    // `state` is left untouched here. The callers pass it uninitialised, so they may read it only
    // after a true result.
    return false;
}

} // namespace

ControlButtonLoader* ControlButtonLoader::create()
{
    return makeLoader<ControlButtonLoader>();
}

kite::Node* ControlButtonLoader::createNodeInstance(kite::Node*, SBReader*)
{
    return kite::extension::ControlButton::create();
}

void ControlButtonLoader::applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name,
                                            bool value, SBReader* reader)
{
    // For a button, a bool is tried as "zoomOnTouchDown", then as "enabled" or "selected" in
    // ControlLoader, then in NodeLoader.
    if (named(name, "zoomOnTouchDown"))
        static_cast<kite::extension::ControlButton*>(node)->setZoomOnTouchDown(value);
    else
        ControlLoader::applyBoolProperty(node, parent, name, value, reader);
}

void ControlButtonLoader::applyStringProperty(kite::Node* node, kite::Node* parent,
                                              const char* name, const char* text, SBReader* reader)
{
    ControlState state;
    // ControlLoader declares no string handler of its own, so other names end up in the one it
    // inherits.
    if (stateOf(name, "title", state))
        static_cast<kite::extension::ControlButton*>(node)->setTitleForState(text, state);
    else
        ControlLoader::applyStringProperty(node, parent, name, text, reader);
}

void ControlButtonLoader::applyFontNameProperty(kite::Node* node, kite::Node*, const char* name,
                                                const char* fontName, SBReader*)
{
    ControlState state;
    if (stateOf(name, "titleTTF", state))
        static_cast<kite::extension::ControlButton*>(node)->setTitleTTFForState(fontName, state);
    else
        logUnexpectedProperty(name);
}

void ControlButtonLoader::applyScaledFloatProperty(kite::Node* node, kite::Node*, const char* name,
                                                   float value, SBReader*)
{
    ControlState state;
    // The size is set apart from the font name, each for its own state: "titleTTFSize|1" changes
    // only the normal state's size.
    if (stateOf(name, "titleTTFSize", state))
        static_cast<kite::extension::ControlButton*>(node)->setTitleTTFSizeForState(value, state);
    else
        logUnexpectedProperty(name);
}

void ControlButtonLoader::applyPointProperty(kite::Node* node, kite::Node* parent, const char* name,
                                             const kite::Vec2& point, SBReader* reader)
{
    if (named(name, "labelAnchorPoint"))
        static_cast<kite::extension::ControlButton*>(node)->setLabelAnchorPoint(point);
    else
        ControlLoader::applyPointProperty(node, parent, name, point, reader);
}

void ControlButtonLoader::applySizeProperty(kite::Node* node, kite::Node* parent, const char* name,
                                            const kite::Size& size, SBReader* reader)
{
    // The property name is spelled with a single r, unlike the setter; it has to match the name in
    // the records.
    if (named(name, "preferedSize"))
        static_cast<kite::extension::ControlButton*>(node)->setPreferredSize(size);
    else
        ControlLoader::applySizeProperty(node, parent, name, size, reader);
}

void ControlButtonLoader::applySpriteFrameProperty(kite::Node* node, kite::Node*, const char* name,
                                                   kite::SpriteFrame* frame, SBReader*)
{
    ControlState state;
    // The name is tested before the frame, so a known name with a null frame keeps the current
    // background and logs nothing, while an unknown name is logged either way.
    if (!stateOf(name, "backgroundSpriteFrame", state))
        logUnexpectedProperty(name);
    else if (frame)
        static_cast<kite::extension::ControlButton*>(node)->setBackgroundSpriteFrameForState(frame,
                                                                                             state);
}

void ControlButtonLoader::applyColorProperty(kite::Node* node, kite::Node*, const char* name,
                                             const kite::Color3B& color, SBReader*)
{
    ControlState state;
    if (stateOf(name, "titleColor", state))
        static_cast<kite::extension::ControlButton*>(node)->setTitleColorForState(color, state);
    else
        logUnexpectedProperty(name);
}

} // namespace scenebuilder
