#include "kite/menu/MenuItem.h"

#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"

namespace kite {

MenuItem* MenuItem::create()
{
    return create(Callback());
}

MenuItem* MenuItem::create(const Callback& callback)
{
    auto* item = new MenuItem();
    item->initWithCallback(callback);
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const Callback& callback)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

std::string MenuItem::getDescription() const
{
    return "<MenuItem | tag = " + std::to_string(_tag) + ">";
}

Rect MenuItem::rect() const
{
    return Rect(_position.x - _contentSize.width * _anchorPoint.x,
                _position.y - _contentSize.height * _anchorPoint.y, _contentSize.width,
                _contentSize.height);
}

void MenuItem::selected()
{
    _selected = true;
}

void MenuItem::unselected()
{
    _selected = false;
}

void MenuItem::setEnabled(bool enabled)
{
    _enabled = enabled;
}

void MenuItem::activate()
{
    if (!_enabled)
        return;
    // A callback may remove the item from its menu; it must outlive the script event below.
    retain();
    if (_callback)
        _callback(this);
    sendClickToScript();
    release();
}

void MenuItem::sendClickToScript()
{
    if (_scriptType == static_cast<int>(ScriptType::NONE))
        return;
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (!engine)
        return;
    BasicScriptData data{this, nullptr};
    ScriptEngineEvent event{ScriptEventKind::MENU_CLICKED, &data};
    engine->sendEvent(&event);
}

} // namespace kite
