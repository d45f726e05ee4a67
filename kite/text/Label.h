#pragma once

#include "kite/render/CustomCommand.h"
#include "kite/runtime/Color4B.h"
#include "kite/runtime/Color4F.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/text/FontAtlas.h"
#include "kite/text/FontAtlasCache.h"
#include "kite/platform/FontDefinition.h"
#include "kite/text/LabelProtocol.h"
#include "kite/text/TTFConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kite {

class Sprite;
class Texture2D;

enum class LabelType
{
    TTF = 0,
    BMFONT = 1,
    CHARMAP = 2,
    SYSTEM_FONT = 3,
};

// A shadow is a flag of its own, so 2 is never an effect.
enum class LabelEffect
{
    NORMAL = 0,
    OUTLINE = 1,
    GLOW = 3,
};

// One UTF-16 unit of a laid-out text.
struct PlacedLetter
{
    // A copy of the atlas's letter; drawn only when valid.
    LetterDefinition definition;
    // Top-left corner in label points.
    Vec2 position;
    Size size;
    // The letter's quad in its page's texture atlas.
    int atlasIndex = 0;
};

// The engine's text node. TrueType, bitmap-font and character-map labels lay their letters out
// themselves and draw them as quads of a shared font atlas, one batch per atlas page, all with one
// custom command; system-font labels show one sprite of the whole text rendered by the device.
// Setters only mark the label dirty: the content is rebuilt at the next visit or query.
class Label : public SpriteBatchNode, public LabelProtocol
{
public:
    // Distance-field atlases are built at this size and the label scales them to the wanted one.
    static constexpr int DistanceFieldFontSize = FontAtlasCache::DistanceFieldFontSize;

    static Label* create();
    // Null when the font file does not exist or its atlas cannot be built.
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                int maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithBMFont(const std::string& bmfontFilePath, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT,
                                   int maxLineWidth = 0, const Vec2& imageOffset = Vec2::ZERO);
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startCharMap);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight,
                                    int startCharMap);
    static Label* createWithCharMap(const std::string& plistFile);

    ~Label() override;

    // ---- font ----
    // Each returns false, and the label falls back to the system font, when the font cannot be had.
    // The config's custom glyph text is copied.
    virtual bool setTTFConfig(const TTFConfig& ttfConfig);
    virtual const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    virtual bool setBMFontFilePath(const std::string& bmfontFilePath,
                                   const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return _bmFontFilePath; }
    virtual bool setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                            int startCharMap);
    virtual bool setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    virtual bool setCharMap(const std::string& plistFile);
    virtual void setSystemFontName(const std::string& systemFont);
    virtual const std::string& getSystemFontName() const { return _systemFontName; }
    virtual void setSystemFontSize(float fontSize);
    virtual float getSystemFontSize() const { return _systemFontSize; }
    virtual void requestSystemFontRefresh() { _fontDirty = true; }
    // Used unchanged from then on for system-font rendering.
    virtual void setFontDefinition(const FontDefinition& definition);
    const FontDefinition& getFontDefinition() const { return _fontDefinition; }
    // Binds an atlas the caller got from the atlas cache; the label takes over that reference.
    virtual void setFontAtlas(FontAtlas* atlas, bool distanceFieldEnabled = false,
                              bool useA8Shader = false);
    FontAtlas* getFontAtlas() const { return _fontAtlas; }
    LabelType getLabelType() const { return _labelType; }

    // ---- text ----
    void setString(const std::string& text) override;
    const std::string& getString() const override { return _utf8Text; }
    int getStringNumLines();
    int getStringLength() const { return static_cast<int>(_utf16Text.size()); }

    // ---- layout settings (points, except line height and kerning in pixels) ----
    void setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getTextAlignment() const { return _hAlignment; }
    void setHorizontalAlignment(TextHAlignment hAlignment)
    {
        setAlignment(hAlignment, _vAlignment);
    }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    // Ignored while the label has a fixed width.
    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return _maxLineWidth; }
    // A fixed label size; 0 lets the size follow the text. The width is also the line width.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _height); }
    float getWidth() const { return _width; }
    void setHeight(float height) { setDimensions(_width, height); }
    float getHeight() const { return _height; }
    void setLineHeight(float height);
    // 0 for a label shown through the system font.
    float getLineHeight() const;
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return _additionalKerning; }
    // Crops a TrueType label's box to the ink of its first and last lines.
    void setClipMarginEnabled(bool clipEnabled) { _clipMarginEnabled = clipEnabled; }
    bool isClipMarginEnabled() const { return _clipMarginEnabled; }

    // ---- effects and colours ----
    virtual void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // Shadows are always sharp: the blur radius is not used.
    virtual void enableShadow(const Color4B& shadowColor = Color4B(0, 0, 0, 255),
                              const Size& offset = Size(2, -2), int blurRadius = 0);
    virtual void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
    // TrueType labels only; switches them to distance fields.
    virtual void enableGlow(const Color4B& glowColor);
    virtual void disableEffect();
    LabelEffect getLabelEffect() const { return _effect; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    // In pixels.
    const Size& getShadowOffset() const { return _shadowOffset; }
    // 0 to 1, from the alpha of the shadow colour.
    float getShadowOpacity() const { return _shadowOpacity; }
    const Color4B& getEffectColor() const { return _effectColor; }

    // ---- content ----
    // Rebuilds now what the setters marked.
    virtual void updateContent();
    // A sprite sharing the quad of letter `index`, made on first request; null for system-font
    // labels and letters that are not drawn.
    virtual Sprite* getLetter(int letterIndex);
    virtual void updateShaderProgram();
    const std::vector<PlacedLetter>& getLetters() const { return _letters; }
    int getLetterCount() const { return _letterCount; }

    // ---- node overrides ----
    // Null until a font atlas gave the label its first page.
    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    std::string getDescription() const override;
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    float getScaleX() const override;
    float getScaleY() const override;
    using Node::setScale;
    const Size& getContentSize() const override;
    Rect getBoundingBox() const override;
    using SpriteBatchNode::addChild;
    // Labels manage their children themselves.
    void addChild(Node* child, int localZOrder, int tag) override;
    void sortAllChildren() override {}
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setBlendFunc(const BlendFunc& blendFunc) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;

protected:
    // Only the text sprite and its shadow take the label's displayed values.
    bool handsDisplayedValuesTo(const Node* child) const override;
    friend class LabelTextFormatter;

    Label(FontAtlas* atlas = nullptr, TextHAlignment hAlignment = TextHAlignment::LEFT,
          TextVAlignment vAlignment = TextVAlignment::TOP, bool useDistanceField = false,
          bool useA8Shader = false);

    void updateColor() override;
    virtual void layoutText();

    void resetToDefaults();
    // Keeps the config with a copy of its custom glyph text that the label owns.
    void storeTTFConfig(const TTFConfig& config);
    void applyFontChange();
    // Binds an atlas from the cache as the font of the given type; null falls back to the system font.
    bool useFontAtlas(FontAtlas* atlas, LabelType type);
    void setDistanceFieldEnabled(bool enabled);
    // The node's children go, with any letter sprites among the label's own batch.
    void removeAllChildrenAndLetters();
    void releaseFontAtlas();
    int countLines() const;
    bool computeKernings(const std::u16string& text);
    bool recordLetter(const Vec2& position, const LetterDefinition& definition, int letterIndex);
    bool recordPlaceholder(int letterIndex);
    void createPageBatchNodes();
    void refreshLetterSprites();
    void rebuildQuads();

    void buildSystemFontSprite();
    void visitSystemFontSprites(Renderer* renderer, uint32_t parentFlags);
    void drawBatches(const Mat4& transform);
    void drawShadowPass();
    void drawAllPages(const Mat4& transform);
    void updateShadowTransform(const Mat4& parentTransform);
    Vec2 shadowOffsetInPoints() const;

    // Font source.
    LabelType _labelType = LabelType::SYSTEM_FONT;
    FontAtlas* _fontAtlas = nullptr;
    TTFConfig _ttfConfig;
    // The label's own copy of the config's custom glyph text (the caller's may not outlive it).
    std::optional<std::string> _customGlyphs;
    std::string _bmFontFilePath;
    std::string _systemFontName = "Helvetica";
    float _systemFontSize = 12.0f;
    FontDefinition _fontDefinition;
    bool _compatibleMode = false;
    // One per atlas page; entry 0 is the label itself, the others are its children. Not retained.
    std::vector<SpriteBatchNode*> _batchNodes;
    bool _useDistanceField = false;
    bool _useA8Shader = false;
    float _fontScale = 1.0f;

    // Text.
    std::string _utf8Text;
    std::u16string _utf16Text;
    int _numLines = -1;
    std::unique_ptr<int[]> _horizontalKernings;

    // Layout settings.
    float _maxLineWidth = 0.0f;
    Size _dimensions;
    float _width = 0.0f;
    float _height = 0.0f;
    TextHAlignment _hAlignment;
    TextVAlignment _vAlignment;
    float _lineHeight = 0.0f;
    float _additionalKerning = 0.0f;
    bool _lineBreakWithoutSpace = false;
    bool _clipMarginEnabled = false;

    // Letters.
    std::vector<PlacedLetter> _letters;
    int _letterCount = 0;
    // Builds every quad, so no sprite is made per letter.
    Sprite* _reusedLetter = nullptr;
    Rect _reusedRect;

    // System font.
    Sprite* _textSprite = nullptr;
    Sprite* _shadowNode = nullptr;

    // Effects and colours.
    LabelEffect _effect = LabelEffect::NORMAL;
    Color4B _effectColor;
    Color4F _effectColorF = Color4F(0, 0, 0, 1);
    int _outlineSize = 0;
    bool _shadowEnabled = false;
    bool _shadowDirty = false;
    // In pixels.
    Size _shadowOffset;
    int _shadowBlurRadius = 0;
    Color3B _shadowColor;
    float _shadowOpacity = 0.0f;
    Mat4 _shadowTransform;
    Color4B _textColor = Color4B(255, 255, 255, 255);
    Color4F _textColorF = Color4F(1, 1, 1, 1);
    int _effectColorUniform = -1;
    int _textColorUniform = -1;
    bool _opacityModifyRGB = false;
    bool _blendFuncDirty = false;

    // Rendering.
    // Set up once to draw the batches under _drawTransform, which each draw refreshes.
    CustomCommand _drawCommand;
    Mat4 _drawTransform;
    bool _insideBounds = true;
    bool _contentDirty = false;
    bool _fontDirty = false;
};

} // namespace kite
