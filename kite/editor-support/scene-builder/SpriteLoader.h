/*
 * Declares the loader for plain sprites, whose five property hooks each accept a single property
 * name. A name that does not match is logged and is not passed on to NodeLoader, so a new property
 * needs a branch of its own in the matching hook.
 */
#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// Builds "KTSprite" records: the frame shown, flips, colour, opacity and blending.
class SpriteLoader : public NodeLoader
{
public:
    static SpriteLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    // A null frame is accepted and leaves the sprite as createNodeInstance made it.
    void applySpriteFrameProperty(kite::Node* node, kite::Node* parent, const char* name,
                                  kite::SpriteFrame* frame, SBReader* reader) override;
    void applyFlipProperty(kite::Node* node, kite::Node* parent, const char* name, bool flipX,
                           bool flipY, SBReader* reader) override;
    void applyColorProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Color3B& color, SBReader* reader) override;
    void applyByteProperty(kite::Node* node, kite::Node* parent, const char* name,
                           unsigned char value, SBReader* reader) override;
    void applyBlendFuncProperty(kite::Node* node, kite::Node* parent, const char* name,
                                const kite::BlendFunc& blendFunc, SBReader* reader) override;
};

} // namespace scenebuilder
