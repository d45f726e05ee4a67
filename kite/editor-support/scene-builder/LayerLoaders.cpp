#include "kite/editor-support/scene-builder/LayerColorLoader.h"
#include "kite/editor-support/scene-builder/LayerGradientLoader.h"
#include "kite/editor-support/scene-builder/LayerLoader.h"
#include "kite/editor-support/scene-builder/MenuLoader.h"
#include "kite/menu/Menu.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/LayerGradient.h"

namespace scenebuilder {

LayerLoader* LayerLoader::create()
{
    return makeLoader<LayerLoader>();
}

kite::Node* LayerLoader::createNodeInstance(kite::Node*, SBReader*)
{
    return kite::Layer::create();
}

void LayerLoader::applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name,
                                    bool value, SBReader* reader)
{
    auto* layer = static_cast<kite::Layer*>(node);
    if (named(name, "isTouchEnabled"))
        layer->setTouchEnabled(value);
    else if (named(name, "isAccelerometerEnabled"))
        layer->setAccelerometerEnabled(value);
    else if (!named(name, "isMouseEnabled") && !named(name, "isKeyboardEnabled"))
        NodeLoader::applyBoolProperty(node, parent, name, value, reader);
}

LayerColorLoader* LayerColorLoader::create()
{
    return makeLoader<LayerColorLoader>();
}

kite::Node* LayerColorLoader::createNodeInstance(kite::Node*, SBReader*)
{
    return kite::LayerColor::create();
}

void LayerColorLoader::applyColorProperty(kite::Node* node, kite::Node*, const char* name,
                                          const kite::Color3B& color, SBReader*)
{
    if (named(name, "color"))
        node->setColor(color);
    else
        logUnexpectedProperty(name);
}

void LayerColorLoader::applyByteProperty(kite::Node* node, kite::Node*, const char* name,
                                         unsigned char value, SBReader*)
{
    if (named(name, "opacity"))
        node->setOpacity(value);
    else
        logUnexpectedProperty(name);
}

void LayerColorLoader::applyBlendFuncProperty(kite::Node* node, kite::Node*, const char* name,
                                              const kite::BlendFunc& blendFunc, SBReader*)
{
    if (named(name, "blendFunc"))
        static_cast<kite::LayerColor*>(node)->setBlendFunc(blendFunc);
    else
        logUnexpectedProperty(name);
}

LayerGradientLoader* LayerGradientLoader::create()
{
    return makeLoader<LayerGradientLoader>();
}

kite::Node* LayerGradientLoader::createNodeInstance(kite::Node*, SBReader*)
{
    return kite::LayerGradient::create();
}

void LayerGradientLoader::applyColorProperty(kite::Node* node, kite::Node*, const char* name,
                                             const kite::Color3B& color, SBReader*)
{
    auto* gradient = static_cast<kite::LayerGradient*>(node);
    if (named(name, "startColor"))
        gradient->setStartColor(color);
    else if (named(name, "endColor"))
        gradient->setEndColor(color);
    else
        logUnexpectedProperty(name);
}

void LayerGradientLoader::applyByteProperty(kite::Node* node, kite::Node*, const char* name,
                                            unsigned char value, SBReader*)
{
    auto* gradient = static_cast<kite::LayerGradient*>(node);
    if (named(name, "startOpacity"))
        gradient->setStartOpacity(value);
    else if (named(name, "endOpacity"))
        gradient->setEndOpacity(value);
    else
        logUnexpectedProperty(name);
}

void LayerGradientLoader::applyBlendFuncProperty(kite::Node* node, kite::Node*, const char* name,
                                                 const kite::BlendFunc& blendFunc, SBReader*)
{
    if (named(name, "blendFunc"))
        static_cast<kite::LayerColor*>(node)->setBlendFunc(blendFunc);
    else
        logUnexpectedProperty(name);
}

void LayerGradientLoader::applyPointProperty(kite::Node* node, kite::Node* parent, const char* name,
                                             const kite::Vec2& point, SBReader* reader)
{
    if (named(name, "vector"))
        static_cast<kite::LayerGradient*>(node)->setVector(point);
    else
        LayerLoader::applyPointProperty(node, parent, name, point, reader);
}

MenuLoader* MenuLoader::create()
{
    return makeLoader<MenuLoader>();
}

kite::Node* MenuLoader::createNodeInstance(kite::Node*, SBReader*)
{
    kite::Menu* menu = kite::Menu::create();
    if (menu)
        menu->setContentSize(kite::Size::ZERO);
    return menu;
}

} // namespace scenebuilder
