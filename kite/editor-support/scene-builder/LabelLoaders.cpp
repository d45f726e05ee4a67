/*
 * Builds bitmap-font and system-font labels from records. Both loaders create the same empty
 * kite::Label and differ in the font properties they accept: one takes a font file, the other a
 * font name, size, alignment and dimensions. Colour, opacity and blending go through one shared
 * helper, which reports whether it knew the name so that the calling handler can log the ones it
 * did not. Handlers cast the node to Label without a check, so it must come from the loader's own
 * createNodeInstance().
 */
#include "kite/editor-support/scene-builder/LabelBMFontLoader.h"
#include "kite/editor-support/scene-builder/LabelTTFLoader.h"
#include "kite/text/Label.h"

namespace scenebuilder {

namespace {

// Colour, opacity and blending: what both label loaders share.
bool applyLabelLook(kite::Label* label, const char* name, const kite::Color3B* color,
                    const unsigned char* opacity, const kite::BlendFunc* blendFunc)
{
    // Each caller passes one value and null for the other two. The null tests tie a name to its
    // type: "opacity" arriving through the colour handler has no opacity value, falls to the end
    // and returns false, so it is logged.
    if (color && std::strcmp(name, "color") == 0)
        label->setColor(*color);
    else if (opacity && std::strcmp(name, "opacity") == 0)
        label->setOpacity(*opacity);
    else if (blendFunc && std::strcmp(name, "blendFunc") == 0)
        label->setBlendFunc(*blendFunc);
    else
        return false;
    return true;
}

} // namespace

LabelBMFontLoader* LabelBMFontLoader::create()
{
    return makeLoader<LabelBMFontLoader>();
}

kite::Node* LabelBMFontLoader::createNodeInstance(kite::Node*, SBReader*)
{
    // No font is chosen here, so the label depends on a later "fntFile" property for its bitmap
    // font.
    return kite::Label::create();
}

void LabelBMFontLoader::applyColorProperty(kite::Node* node, kite::Node*, const char* name,
                                           const kite::Color3B& color, SBReader*)
{
    // Only the colour slot is filled, so "color" is the one name accepted here.
    if (!applyLabelLook(static_cast<kite::Label*>(node), name, &color, nullptr, nullptr))
        logUnexpectedProperty(name);
}

void LabelBMFontLoader::applyByteProperty(kite::Node* node, kite::Node*, const char* name,
                                          unsigned char value, SBReader*)
{
    if (!applyLabelLook(static_cast<kite::Label*>(node), name, nullptr, &value, nullptr))
        logUnexpectedProperty(name);
}

void LabelBMFontLoader::applyBlendFuncProperty(kite::Node* node, kite::Node*, const char* name,
                                               const kite::BlendFunc& blendFunc, SBReader*)
{
    if (!applyLabelLook(static_cast<kite::Label*>(node), name, nullptr, nullptr, &blendFunc))
        logUnexpectedProperty(name);
}

void LabelBMFontLoader::applyBitmapFontFileProperty(kite::Node* node, kite::Node*, const char* name,
                                                    const char* fontFile, SBReader*)
{
    // Sets the font only; the text comes separately through "string".
    if (named(name, "fntFile"))
        static_cast<kite::Label*>(node)->setBMFontFilePath(fontFile, kite::Vec2::ZERO);
    else
        logUnexpectedProperty(name);
}

void LabelBMFontLoader::applyTextProperty(kite::Node* node, kite::Node*, const char* name,
                                          const char* text, SBReader*)
{
    if (named(name, "string"))
        static_cast<kite::Label*>(node)->setString(text);
    else
        logUnexpectedProperty(name);
}

LabelTTFLoader* LabelTTFLoader::create()
{
    return makeLoader<LabelTTFLoader>();
}

kite::Node* LabelTTFLoader::createNodeInstance(kite::Node*, SBReader*)
{
    // The same plain label as in the bitmap-font loader; the font name and size set later are what
    // make it a system-font label.
    return kite::Label::create();
}

void LabelTTFLoader::applyColorProperty(kite::Node* node, kite::Node*, const char* name,
                                        const kite::Color3B& color, SBReader*)
{
    if (!applyLabelLook(static_cast<kite::Label*>(node), name, &color, nullptr, nullptr))
        logUnexpectedProperty(name);
}

void LabelTTFLoader::applyByteProperty(kite::Node* node, kite::Node*, const char* name,
                                       unsigned char value, SBReader*)
{
    // The byte is passed on unchanged as the opacity, from 0 to 255.
    if (!applyLabelLook(static_cast<kite::Label*>(node), name, nullptr, &value, nullptr))
        logUnexpectedProperty(name);
}

void LabelTTFLoader::applyBlendFuncProperty(kite::Node* node, kite::Node*, const char* name,
                                            const kite::BlendFunc& blendFunc, SBReader*)
{
    if (!applyLabelLook(static_cast<kite::Label*>(node), name, nullptr, nullptr, &blendFunc))
        logUnexpectedProperty(name);
}

void LabelTTFLoader::applyFontNameProperty(kite::Node* node, kite::Node*, const char* name,
                                           const char* fontName, SBReader*)
{
    // The name goes to the label's system font setting, not to the font-file path the bitmap-font
    // loader uses.
    if (named(name, "fontName"))
        static_cast<kite::Label*>(node)->setSystemFontName(fontName);
    else
        logUnexpectedProperty(name);
}

void LabelTTFLoader::applyTextProperty(kite::Node* node, kite::Node*, const char* name,
                                       const char* text, SBReader*)
{
    if (named(name, "string"))
        static_cast<kite::Label*>(node)->setString(text);
    else
        logUnexpectedProperty(name);
}

void LabelTTFLoader::applyScaledFloatProperty(kite::Node* node, kite::Node*, const char* name,
                                              float value, SBReader*)
{
    // The value is used as it arrives; no scaling is done here.
    if (named(name, "fontSize"))
        static_cast<kite::Label*>(node)->setSystemFontSize(value);
    else
        logUnexpectedProperty(name);
}

void LabelTTFLoader::applyChoiceProperty(kite::Node* node, kite::Node*, const char* name, int value,
                                         SBReader*)
{
    auto* label = static_cast<kite::Label*>(node);
    // The stored integer is cast straight to the enum, so the numbers in the records must agree
    // with the enumerators of TextHAlignment and TextVAlignment. Reordering either enum would
    // change how existing records look.
    if (named(name, "horizontalAlignment"))
        label->setHorizontalAlignment(static_cast<kite::TextHAlignment>(value));
    else if (named(name, "verticalAlignment"))
        label->setVerticalAlignment(static_cast<kite::TextVAlignment>(value));
    else
        logUnexpectedProperty(name);
}

void LabelTTFLoader::applySizeProperty(kite::Node* node, kite::Node* parent, const char* name,
                                       const kite::Size& size, SBReader* reader)
{
    // "dimensions" sets the label's text area. Other sizes go on to NodeLoader, unlike the label's
    // other handlers, which log a name they do not know.
    if (named(name, "dimensions"))
        static_cast<kite::Label*>(node)->setDimensions(size.width, size.height);
    else
        NodeLoader::applySizeProperty(node, parent, name, size, reader);
}

} // namespace scenebuilder
