#include "kite/editor-support/scene-builder/MenuItemImageLoader.h"
#include "kite/editor-support/scene-builder/MenuItemLoader.h"
#include "kite/menu/MenuItemImage.h"

namespace scenebuilder {

void MenuItemLoader::applyCallbackProperty(kite::Node* node, kite::Node*, const char* name,
                                           CallbackData* callback, SBReader*)
{
    if (!named(name, "block"))
    {
        logUnexpectedProperty(name);
        return;
    }
    if (!callback || !callback->handler)
        return;
    // The handler is bound to its target already; the item passes itself as the sender.
    static_cast<kite::MenuItem*>(node)->setCallback(callback->handler);
}

void MenuItemLoader::applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name,
                                       bool value, SBReader* reader)
{
    if (named(name, "isEnabled"))
        static_cast<kite::MenuItem*>(node)->setEnabled(value);
    else
        NodeLoader::applyBoolProperty(node, parent, name, value, reader);
}

MenuItemImageLoader* MenuItemImageLoader::create()
{
    return makeLoader<MenuItemImageLoader>();
}

kite::Node* MenuItemImageLoader::createNodeInstance(kite::Node*, SBReader*)
{
    return kite::MenuItemImage::create();
}

void MenuItemImageLoader::applySpriteFrameProperty(kite::Node* node, kite::Node*, const char* name,
                                                   kite::SpriteFrame* frame, SBReader*)
{
    auto* item = static_cast<kite::MenuItemImage*>(node);
    if (named(name, "normalSpriteFrame"))
    {
        if (frame)
            item->setNormalSpriteFrame(frame);
    }
    else if (named(name, "selectedSpriteFrame"))
    {
        if (frame)
            item->setSelectedSpriteFrame(frame);
    }
    else if (named(name, "disabledSpriteFrame"))
    {
        if (frame)
            item->setDisabledSpriteFrame(frame);
    }
    else
        logUnexpectedProperty(name);
}

} // namespace scenebuilder
