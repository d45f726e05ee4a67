#pragma once

#include "kite/platform/FontDefinition.h"
#include "kite/render/BlendProtocol.h"
#include "kite/scene/Node.h"
#include "kite/text/LabelProtocol.h"

#include <string>

namespace kite {

class Label;
class Sprite;

// The older bitmap-font label, kept for scenes and scripts written against it: a node that owns a
// Label set to a .fnt font as its child and forwards to it. Its content size follows the inner
// label's after every change. Opacity cascades to the inner label; colour is handed to it directly.
class LabelBMFont : public Node, public LabelProtocol, public BlendProtocol
{
public:
    // Public for the script constructor; create() is the constructor and an autorelease.
    LabelBMFont();
    static LabelBMFont* create();
    // Null when the font cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::LEFT,
                               const Vec2& imageOffset = Vec2::ZERO);

    bool initWithString(const std::string& text, const std::string& fntFile, float width = 0,
                        TextHAlignment alignment = TextHAlignment::LEFT,
                        const Vec2& imageOffset = Vec2::ZERO);

    // The same file again does nothing; a file that fails to load keeps the current font and name.
    void setFntFile(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getFntFile() const { return _fntFile; }

    void setString(const std::string& text) override;
    const std::string& getString() const override;
    virtual void setAlignment(TextHAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override;
    virtual Sprite* getLetter(int index);

    Label* getRenderLabel() const { return _label; }

    std::string getDescription() const override;
    // The letter sprite of that index, as getLetter.
    Node* getChildByTag(int tag) const override;
    // The inner label's colour; the wrapper keeps its own.
    void setColor(const Color3B& color) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;
    const Size& getContentSize() const override;
    Rect getBoundingBox() const override;

protected:
    ~LabelBMFont() override;

private:
    // True, with the name stored, when the font loaded into the inner label.
    bool loadFont(const std::string& fntFile, const Vec2& imageOffset);
    void refreshContentSize() const;

    std::string _fntFile;
    Label* _label = nullptr;
};

} // namespace kite
