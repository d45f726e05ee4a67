#pragma once

#include "kite/editor-support/scene-builder/LayerLoader.h"

namespace scenebuilder {

// Builds "KTLayerGradient" records: its start and end colours and opacities and its vector; a
// gradient has no single "color" or "opacity".
class LayerGradientLoader : public LayerLoader
{
public:
    static LayerGradientLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applyColorProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Color3B& color, SBReader* reader) override;
    void applyByteProperty(kite::Node* node, kite::Node* parent, const char* name,
                           unsigned char value, SBReader* reader) override;
    void applyBlendFuncProperty(kite::Node* node, kite::Node* parent, const char* name,
                                const kite::BlendFunc& blendFunc, SBReader* reader) override;
    void applyPointProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Vec2& point, SBReader* reader) override;
};

} // namespace scenebuilder
