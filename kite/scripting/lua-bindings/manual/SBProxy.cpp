/*
 * Lets scripts load scene-builder documents and work with the nodes that come out. A script gets a
 * reader from the proxy, loads a file through it, asks for a node's type name to learn which
 * script class fits, and attaches handler ids, which are kept in the shared ScriptHandlerMgr. The
 * proxy adds no state of its own.
 */
#include "kite/scripting/lua-bindings/manual/SBProxy.h"

#include "kite/editor-support/scene-builder/NodeLoaderLibrary.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/menu/Menu.h"
#include "kite/menu/MenuItemAtlasFont.h"
#include "kite/menu/MenuItemFont.h"
#include "kite/menu/MenuItemImage.h"
#include "kite/menu/MenuItemLabel.h"
#include "kite/menu/MenuItemToggle.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/scene/LayerGradient.h"
#include "kite/scene/Sprite.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/text/Label.h"
#include "kite/ui/Scale9Sprite.h"
#include "kite/ui/controls/ControlButton.h"

namespace kite {

SBProxy* SBProxy::create()
{
    auto* proxy = new SBProxy();
    if (!proxy->init())
    {
        // The proxy is not in the autorelease pool yet, so a failed one is deleted directly.
        delete proxy;
        return nullptr;
    }
    proxy->autorelease();
    return proxy;
}

scenebuilder::SBReader* SBProxy::createSBReader()
{
    auto* reader = new scenebuilder::SBReader(scenebuilder::NodeLoaderLibrary::getInstance());
    reader->autorelease();
    return reader;
}

Node* SBProxy::readSBFromFile(const char* fileName, scenebuilder::SBReader* reader,
                              bool ownedByProxy)
{
    if (!fileName || !*fileName || !reader)
        return nullptr;
    // Passing the proxy as owner is the only difference between the two loads.
    return ownedByProxy ? reader->load(fileName, this) : reader->load(fileName);
}

namespace {

template <class T>
bool is(Node* node)
{
    // Matches derived classes too, and a null node matches nothing.
    return dynamic_cast<T*>(node) != nullptr;
}

// The first class a node is, in the order a more specific class comes before its bases.
const struct
{
    bool (*test)(Node*);
    const char* name;
} kNodeTypes[] = {
    {is<Label>, "kt.Label"},
    {is<Sprite>, "kt.Sprite"},
    {is<extension::ControlButton>, "kt.ControlButton"},
    {is<LayerGradient>, "kt.LayerGradient"},
    {is<LayerColor>, "kt.LayerColor"},
    {is<ui::Scale9Sprite>, "ktui.Scale9Sprite"},
    {is<Menu>, "kt.Menu"},
    {is<MenuItemAtlasFont>, "kt.MenuItemAtlasFont"},
    {is<MenuItemFont>, "kt.MenuItemFont"},
    {is<MenuItemLabel>, "kt.MenuItemLabel"},
    {is<MenuItemImage>, "kt.MenuItemImage"},
    {is<MenuItemToggle>, "kt.MenuItemToggle"},
    {is<MenuItemSprite>, "kt.MenuItemSprite"},
    {is<MenuItem>, "kt.MenuItem"},
    {is<Layer>, "kt.Layer"},
    {is<ParticleSystemQuad>, "kt.ParticleSystemQuad"},
};

} // namespace

const char* SBProxy::getNodeTypeName(Node* node)
{
    if (!node)
        return nullptr;
    // The first matching row wins, so a row added below one of its class's bases would never be
    // reached: the base's test passes first.
    for (const auto& type : kNodeTypes)
        if (type.test(node))
            return type.name;
    return "No Support";
}

void SBProxy::setCallback(Node* node, int handlerId, int controlEvents)
{
    if (!node)
        return;
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    if (is<MenuItem>(node))
    {
        // A menu item has one click handler, so the event mask is ignored here and an earlier
        // handler is replaced.
        handlers->registerScriptHandler(node, handlerId,
                                        ScriptHandlerMgr::HandlerType::MENU_CLICKED);
        return;
    }
    if (!is<extension::Control>(node))
        return;
    // The bit number is added to type 7: a mask of 33 has bits 0 and 5 set, so the id is
    // registered under types 7 and 12, touch down and touch up inside.
    for (int bit = 0; bit < extension::Control::kEventCount; ++bit)
        if (controlEvents & (1 << bit))
            handlers->registerScriptHandler(
                node, handlerId,
                static_cast<ScriptHandlerMgr::HandlerType>(
                    static_cast<int>(ScriptHandlerMgr::HandlerType::CONTROL_TOUCH_DOWN) + bit));
}

} // namespace kite
