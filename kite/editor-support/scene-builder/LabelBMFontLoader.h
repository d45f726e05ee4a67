/*
 * Declares the loader for bitmap-font label records. It creates an empty label, and the handlers
 * then fill in its font file, text, colour, opacity and blending as the properties arrive.
 */
#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// Builds "KTLabelBMFont" records: bitmap-font labels.
class LabelBMFontLoader : public NodeLoader
{
public:
    static LabelBMFontLoader* create();

protected:
    // The label starts without font or text; both come later, through the font-file and text
    // handlers.
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applyColorProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Color3B& color, SBReader* reader) override;
    // In each of these handlers a name that is not the label's own is logged, not passed to
    // NodeLoader.
    void applyByteProperty(kite::Node* node, kite::Node* parent, const char* name,
                           unsigned char value, SBReader* reader) override;
    void applyBlendFuncProperty(kite::Node* node, kite::Node* parent, const char* name,
                                const kite::BlendFunc& blendFunc, SBReader* reader) override;
    void applyBitmapFontFileProperty(kite::Node* node, kite::Node* parent, const char* name,
                                     const char* fontFile, SBReader* reader) override;
    void applyTextProperty(kite::Node* node, kite::Node* parent, const char* name, const char* text,
                           SBReader* reader) override;
};

} // namespace scenebuilder
