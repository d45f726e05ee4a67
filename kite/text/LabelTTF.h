#pragma once

#include "kite/platform/FontDefinition.h"
#include "kite/render/BlendProtocol.h"
#include "kite/runtime/Color3B.h"
#include "kite/scene/Node.h"
#include "kite/text/LabelProtocol.h"

#include <string>

namespace kite {

class Label;

// The older system-font label, kept for scenes and scripts written against it: a node that owns a
// Label as its only child and forwards to it. Its content size follows the inner label's, copied
// at the next visit after a change (or on request).
class LabelTTF : public Node, public LabelProtocol, public BlendProtocol
{
public:
    // Public for the script constructor; create() is the constructor and an autorelease.
    LabelTTF();
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size::ZERO,
                            TextHAlignment hAlignment = TextHAlignment::CENTER,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    static LabelTTF* createWithFontDefinition(const std::string& text,
                                              const FontDefinition& definition);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size::ZERO,
                        TextHAlignment hAlignment = TextHAlignment::LEFT,
                        TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition);

    void setTextDefinition(const FontDefinition& definition);
    const FontDefinition& getTextDefinition() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const;
    void setFontSize(float fontSize);
    float getFontSize() const;
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const;
    void setHorizontalAlignment(TextHAlignment hAlignment);
    TextHAlignment getHorizontalAlignment() const;
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextVAlignment getVerticalAlignment() const;

    // The update-texture flags are accepted for older callers and change nothing: the inner label
    // redraws by itself. The shadow's alpha is the opacity (0 to 1) clamped to a byte.
    void enableShadow(const Size& offset, float opacity, float blur, bool updateTexture = true);
    void disableShadow(bool updateTexture = true);
    void enableStroke(const Color3B& strokeColor, float strokeSize, bool updateTexture = true);
    void disableStroke(bool updateTexture = true);
    void setFontFillColor(const Color3B& tintColor, bool updateTexture = true);

    void setString(const std::string& text) override;
    const std::string& getString() const override;
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override;
    virtual void setFlippedX(bool flippedX);
    virtual void setFlippedY(bool flippedY);

    Label* getRenderLabel() const { return _renderLabel; }
    bool isContentDirty() const { return _contentDirty; }

    std::string getDescription() const override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    // Copy the inner label's size first, leaving the dirty flag to the visit.
    const Size& getContentSize() const override;
    Rect getBoundingBox() const override;

protected:
    ~LabelTTF() override;

private:
    void copyInnerContentSize() const;

    Label* _renderLabel = nullptr;
    bool _contentDirty = false;
};

} // namespace kite
