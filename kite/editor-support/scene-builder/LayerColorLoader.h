#pragma once

#include "kite/editor-support/scene-builder/LayerLoader.h"

namespace scenebuilder {

// Builds "KTLayerColor" records: a layer of one colour.
class LayerColorLoader : public LayerLoader
{
public:
    static LayerColorLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applyColorProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Color3B& color, SBReader* reader) override;
    void applyByteProperty(kite::Node* node, kite::Node* parent, const char* name,
                           unsigned char value, SBReader* reader) override;
    void applyBlendFuncProperty(kite::Node* node, kite::Node* parent, const char* name,
                                const kite::BlendFunc& blendFunc, SBReader* reader) override;
};

} // namespace scenebuilder
