#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// Builds "KTScale9Sprite" records: the size comes from "preferedSize", never "contentSize".
class Scale9SpriteLoader : public NodeLoader
{
public:
    static Scale9SpriteLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applySpriteFrameProperty(kite::Node* node, kite::Node* parent, const char* name,
                                  kite::SpriteFrame* frame, SBReader* reader) override;
    void applyColorProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Color3B& color, SBReader* reader) override;
    void applyByteProperty(kite::Node* node, kite::Node* parent, const char* name,
                           unsigned char value, SBReader* reader) override;
    void applyBlendFuncProperty(kite::Node* node, kite::Node* parent, const char* name,
                                const kite::BlendFunc& blendFunc, SBReader* reader) override;
    void applySizeProperty(kite::Node* node, kite::Node* parent, const char* name,
                           const kite::Size& size, SBReader* reader) override;
    void applyFloatProperty(kite::Node* node, kite::Node* parent, const char* name, float value,
                            SBReader* reader) override;
};

} // namespace scenebuilder
