#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// Builds "KTLabelTTF" records: system-font labels with alignments and dimensions.
class LabelTTFLoader : public NodeLoader
{
public:
    static LabelTTFLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applyColorProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Color3B& color, SBReader* reader) override;
    void applyByteProperty(kite::Node* node, kite::Node* parent, const char* name,
                           unsigned char value, SBReader* reader) override;
    void applyBlendFuncProperty(kite::Node* node, kite::Node* parent, const char* name,
                                const kite::BlendFunc& blendFunc, SBReader* reader) override;
    void applyFontNameProperty(kite::Node* node, kite::Node* parent, const char* name,
                               const char* fontName, SBReader* reader) override;
    void applyTextProperty(kite::Node* node, kite::Node* parent, const char* name, const char* text,
                           SBReader* reader) override;
    void applyScaledFloatProperty(kite::Node* node, kite::Node* parent, const char* name,
                                  float value, SBReader* reader) override;
    void applyChoiceProperty(kite::Node* node, kite::Node* parent, const char* name, int value,
                             SBReader* reader) override;
    void applySizeProperty(kite::Node* node, kite::Node* parent, const char* name,
                           const kite::Size& size, SBReader* reader) override;
};

} // namespace scenebuilder
