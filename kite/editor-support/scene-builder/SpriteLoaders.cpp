/*
 * Implements the loaders for plain and nine-slice sprites, which share a pattern: create an empty
 * node, then apply one named property per call. The hooks for frame, flip, colour, byte and
 * blending log a name they do not know. The size and float hooks, which only the nine-slice loader
 * has, hand such a name to NodeLoader instead.
 */
#include "kite/editor-support/scene-builder/Scale9SpriteLoader.h"
#include "kite/editor-support/scene-builder/SpriteLoader.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/Scale9Sprite.h"

namespace scenebuilder {

SpriteLoader* SpriteLoader::create()
{
    return makeLoader<SpriteLoader>();
}

kite::Node* SpriteLoader::createNodeInstance(kite::Node*, SBReader*)
{
    return kite::Sprite::create();
}

void SpriteLoader::applySpriteFrameProperty(kite::Node* node, kite::Node*, const char* name,
                                            kite::SpriteFrame* frame, SBReader*)
{
    // The name is tested before the frame, so a wrong name is logged even when its frame is null,
    // while a null "displayFrame" passes silently.
    if (!named(name, "displayFrame"))
        logUnexpectedProperty(name);
    else if (frame)
        static_cast<kite::Sprite*>(node)->setSpriteFrame(frame);
}

void SpriteLoader::applyFlipProperty(kite::Node* node, kite::Node*, const char* name, bool flipX,
                                     bool flipY, SBReader*)
{
    if (!named(name, "flip"))
    {
        logUnexpectedProperty(name);
        return;
    }
    // Both axes are set on each call, so a false value also clears an earlier flip.
    auto* sprite = static_cast<kite::Sprite*>(node);
    sprite->setFlippedX(flipX);
    sprite->setFlippedY(flipY);
}

void SpriteLoader::applyColorProperty(kite::Node* node, kite::Node*, const char* name,
                                      const kite::Color3B& color, SBReader*)
{
    if (named(name, "color"))
        node->setColor(color);
    else
        logUnexpectedProperty(name);
}

void SpriteLoader::applyByteProperty(kite::Node* node, kite::Node*, const char* name,
                                     unsigned char value, SBReader*)
{
    if (named(name, "opacity"))
        node->setOpacity(value);
    else
        logUnexpectedProperty(name);
}

void SpriteLoader::applyBlendFuncProperty(kite::Node* node, kite::Node*, const char* name,
                                          const kite::BlendFunc& blendFunc, SBReader*)
{
    if (named(name, "blendFunc"))
        static_cast<kite::Sprite*>(node)->setBlendFunc(blendFunc);
    else
        logUnexpectedProperty(name);
}

Scale9SpriteLoader* Scale9SpriteLoader::create()
{
    return makeLoader<Scale9SpriteLoader>();
}

kite::Node* Scale9SpriteLoader::createNodeInstance(kite::Node*, SBReader*)
{
    kite::ui::Scale9Sprite* sprite = kite::ui::Scale9Sprite::create();
    // The anchor moves to the corner at the origin before any property is applied. Creation may
    // give null, which is returned as it is.
    if (sprite)
        sprite->setAnchorPoint(kite::Vec2::ZERO);
    return sprite;
}

void Scale9SpriteLoader::applySpriteFrameProperty(kite::Node* node, kite::Node*, const char* name,
                                                  kite::SpriteFrame* frame, SBReader*)
{
    // The key differs from the "displayFrame" of SpriteLoader; each loader logs the other's name
    // as unexpected.
    if (named(name, "spriteFrame"))
        static_cast<kite::ui::Scale9Sprite*>(node)->setSpriteFrame(frame, kite::Rect::ZERO);
    else
        logUnexpectedProperty(name);
}

void Scale9SpriteLoader::applyColorProperty(kite::Node* node, kite::Node*, const char* name,
                                            const kite::Color3B& color, SBReader*)
{
    if (named(name, "color"))
        node->setColor(color);
    else
        logUnexpectedProperty(name);
}

void Scale9SpriteLoader::applyByteProperty(kite::Node* node, kite::Node*, const char* name,
                                           unsigned char value, SBReader*)
{
    if (named(name, "opacity"))
        node->setOpacity(value);
    else
        logUnexpectedProperty(name);
}

// Accepts "blendFunc" without using its value, so that records carrying it are not logged as
// unexpected.
void Scale9SpriteLoader::applyBlendFuncProperty(kite::Node*, kite::Node*, const char* name,
                                                const kite::BlendFunc&, SBReader*)
{
    // A nine-slice sprite keeps its own blending.
    if (!named(name, "blendFunc"))
        logUnexpectedProperty(name);
}

// Works the same in whichever order the sizes arrive: with "contentSize" 100 x 40 and
// "preferedSize" 200 x 80, only 200 x 80 reaches the sprite. Returning early also keeps
// "contentSize" away from NodeLoader.
void Scale9SpriteLoader::applySizeProperty(kite::Node* node, kite::Node* parent, const char* name,
                                           const kite::Size& size, SBReader* reader)
{
    // The preferred size decides; the editor's content size would stretch the slices twice.
    if (named(name, "contentSize"))
        return;
    // The spelling is the key this loader matches; changing it here alone would send the property
    // to NodeLoader.
    if (named(name, "preferedSize"))
        static_cast<kite::ui::Scale9Sprite*>(node)->setPreferredSize(size);
    else
        NodeLoader::applySizeProperty(node, parent, name, size, reader);
}

void Scale9SpriteLoader::applyFloatProperty(kite::Node* node, kite::Node* parent, const char* name,
                                            float value, SBReader* reader)
{
    auto* sprite = static_cast<kite::ui::Scale9Sprite*>(node);
    // Each inset arrives as a property of its own and sets one side, leaving the other three
    // alone. Other floats go to NodeLoader.
    if (named(name, "insetLeft"))
        sprite->setInsetLeft(value);
    else if (named(name, "insetTop"))
        sprite->setInsetTop(value);
    else if (named(name, "insetRight"))
        sprite->setInsetRight(value);
    else if (named(name, "insetBottom"))
        sprite->setInsetBottom(value);
    else
        NodeLoader::applyFloatProperty(node, parent, name, value, reader);
}

} // namespace scenebuilder
