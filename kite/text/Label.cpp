/*
 * Shows text either as letter quads from a shared font atlas or, with a system font, as one sprite
 * holding the whole rendered text. Setters mostly store a value and raise _contentDirty or
 * _fontDirty; the work is done later in updateContent, for example when the size is asked for.
 * Choosing a font takes a reference from FontAtlasCache, which the label must give back exactly
 * once. Distance field labels carry an extra _fontScale inside the node's scale, and the scale
 * overrides hide it from the owner.
 */
#include "kite/text/Label.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerCustom.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/SaturatingCast.h"
#include "kite/runtime/StringUtils.h"
#include "kite/scene/Sprite.h"
#include "kite/text/FontAtlasCache.h"

#include <utility>

namespace kite {

namespace {

// Stores a setting and marks what depends on it, only when the value changes.
template <typename T>
void changeSetting(T& setting, const T& value, bool& dirty)
{
    // An equal value leaves the flag as it was, so repeated calls with the same setting cause no
    // new layout.
    if (setting == value)
        return;
    setting = value;
    dirty = true;
}

// Runs the setup on a new label: the label autoreleased, or null (the label deleted) on failure.
template <typename Setup>
Label* made(Label* label, Setup setup)
{
    // The label must be fresh from new, with nobody else holding it, since failure deletes it
    // outright.
    if (!setup(label))
    {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

float contentScale()
{
    return WindowMetrics::ofWindow().contentScale;
}

// The other font failures are logged where the font is read; a missing file must be said too.
bool fontFileExists(const std::string& fontFilePath)
{
    if (FileUtils::getInstance()->isFileExist(fontFilePath))
        return true;
    log("Label: createWithTTF: no font file \"%s\"", fontFilePath.c_str());
    return false;
}

} // namespace

// ---- creation ----------------------------------------------------------------------------------

Label* Label::create()
{
    return made(new Label(), [](Label*) { return true; });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath,
                            float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment)
{
    return made(new Label(nullptr, hAlignment, vAlignment), [&](Label* label) {
        // The file check comes first so that a missing file gets its own line. The size loses its
        // fraction: 18.7 becomes 18.
        if (!fontFileExists(fontFilePath)
            || !label->setTTFConfig(TTFConfig(fontFilePath, static_cast<int>(fontSize))))
            return false;
        // Both calls only mark the content dirty, so the text is laid out once, when it is first
        // needed.
        label->setDimensions(dimensions.width, dimensions.height);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                            TextHAlignment hAlignment, int maxLineWidth)
{
    return made(new Label(nullptr, hAlignment), [&](Label* label) {
        if (!fontFileExists(ttfConfig.fontFilePath) || !label->setTTFConfig(ttfConfig))
            return false;
        // Takes effect because the new label still has no fixed width.
        label->setMaxLineWidth(static_cast<float>(maxLineWidth));
        label->setString(text);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return made(new Label(nullptr, hAlignment, vAlignment), [&](Label* label) {
        // Nothing is loaded here, so this setup cannot fail; the font is first used when the text
        // sprite is built.
        label->setSystemFontName(fontName);
        label->setSystemFontSize(fontSize);
        label->setDimensions(dimensions.width, dimensions.height);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithBMFont(const std::string& bmfontFilePath, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth, const Vec2& imageOffset)
{
    return made(new Label(nullptr, hAlignment), [&](Label* label) {
        if (!label->setBMFontFilePath(bmfontFilePath, imageOffset))
            return false;
        label->setMaxLineWidth(static_cast<float>(maxLineWidth));
        label->setString(text);
        return true;
    });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startCharMap)
{
    // The text is left empty; the caller sets it afterwards.
    return made(new Label(), [&](Label* label) {
        return label->setCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    return made(new Label(), [&](Label* label) {
        return label->setCharMap(texture, itemWidth, itemHeight, startCharMap);
    });
}

Label* Label::createWithCharMap(const std::string& plistFile)
{
    return made(new Label(), [&](Label* label) { return label->setCharMap(plistFile); });
}

Label::Label(FontAtlas* atlas, TextHAlignment hAlignment, TextVAlignment vAlignment,
             bool useDistanceField, bool useA8Shader)
    : _fontAtlas(atlas)
    , _useDistanceField(useDistanceField)
    , _useA8Shader(useA8Shader)
    , _hAlignment(hAlignment)
    , _vAlignment(vAlignment)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    resetToDefaults();
    // The transform is read when the command runs, not when it is set up here.
    _drawCommand.func = [this]() { drawBatches(_drawTransform); };

    // A multi-page TrueType atlas asks its labels to let go of it, then to build a fresh one.
    auto isOurAtlas = [this](EventCustom* event) {
        // The event carries the atlas it is about, and labels using another atlas ignore it.
        return _fontAtlas && _labelType == LabelType::TTF && event->getUserData() == _fontAtlas;
    };
    auto* purge = EventListenerCustom::create(FontAtlas::CMD_PURGE_FONTATLAS,
                                              [this, isOurAtlas](EventCustom* event) {
                                                  if (!isOurAtlas(event))
                                                      return;
                                                  // Letters go before the atlas reference, since they
                                                  // are drawn from its pages.
                                                  removeAllChildrenAndLetters();
                                                  // The label itself is the batch node of page 0;
                                                  // nodes for further pages must not stay in the list
                                                  // once the children are gone.
                                                  _batchNodes.assign(1, this);
                                                  // The pointer is left set on purpose: the reset
                                                  // event that follows recognises its labels by
                                                  // comparing it. It must not be followed in between.
                                                  FontAtlasCache::releaseFontAtlas(_fontAtlas);
                                              });
    auto* reset = EventListenerCustom::create(FontAtlas::CMD_RESET_FONTATLAS,
                                              [this, isOurAtlas](EventCustom* event) {
                                                  if (!isOurAtlas(event))
                                                      return;
                                                  // The purge already gave the reference back. Left
                                                  // set, the pointer would be released a second time,
                                                  // or a new atlas at the same address would be taken
                                                  // for the one already held.
                                                  _fontAtlas = nullptr;
                                                  // The config's glyph text is the label's own copy, whatever became of the caller's.
                                                  setTTFConfig(_ttfConfig);
                                              });
    _eventDispatcher->addEventListenerWithSceneGraphPriority(purge, this);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(reset, this);
}

Label::~Label()
{
    if (_fontAtlas)
        FontAtlasCache::releaseFontAtlas(_fontAtlas);
    // Balances the retain in setFontAtlas.
    if (_reusedLetter)
        _reusedLetter->release();
}

std::string Label::getDescription() const
{
    std::string text;
    StringUtils::UTF16ToUTF8(_utf16Text, text);
    return "<Label | Tag = " + std::to_string(_tag) + ", Label = '" + text + "'>";
}

// ---- font --------------------------------------------------------------------------------------

void Label::resetToDefaults()
{
    // Used by the constructor and after a font could not be loaded. Font, effect, colour and
    // children go back to defaults, while text, dimensions and alignment are kept, so the label
    // can still show its text in the system font.
    storeTTFConfig(TTFConfig());
    _fontDirty = false;
    _systemFontName = "Helvetica";
    _systemFontSize = 12.0f;
    _batchNodes.assign(1, this);
    releaseFontAtlas();
    _labelType = LabelType::SYSTEM_FONT;
    _effect = LabelEffect::NORMAL;
    _shadowBlurRadius = 0;

    removeAllChildrenAndLetters();
    // Both nodes were children and went with the call above, so only the pointers are left to
    // clear.
    _textSprite = nullptr;
    _shadowNode = nullptr;
    if (_reusedLetter)
    {
        _reusedLetter->release();
        _reusedLetter = nullptr;
    }

    _textColor = Color4B(255, 255, 255, 255);
    _textColorF = Color4F(1, 1, 1, 1);
    setColor(Color3B::WHITE);
    _shadowEnabled = false;
    _clipMarginEnabled = false;
    _blendFuncDirty = false;
}

void Label::storeTTFConfig(const TTFConfig& config)
{
    // Read the text before assigning: the config may be the label's own.
    std::optional<std::string> glyphs;
    // An optional keeps "no custom glyphs" apart from an empty text.
    if (config.customGlyphs)
        glyphs = std::string(config.customGlyphs);
    _ttfConfig = config;
    _customGlyphs = std::move(glyphs);
    // The copied pointer still leads to the caller's text or to the label's replaced one, so it is
    // set anew to the string the label now owns.
    _ttfConfig.customGlyphs = _customGlyphs ? _customGlyphs->c_str() : nullptr;
}

void Label::releaseFontAtlas()
{
    if (!_fontAtlas)
        return;
    FontAtlasCache::releaseFontAtlas(_fontAtlas);
    _fontAtlas = nullptr;
}

void Label::removeAllChildrenAndLetters()
{
    // Without a texture atlas the label never had letter quads: only plain children to drop.
    if (_textureAtlas)
        SpriteBatchNode::removeAllChildrenWithCleanup(true);
    else
        Node::removeAllChildrenWithCleanup(true);
}

bool Label::setTTFConfig(const TTFConfig& ttfConfig)
{
    // Fetched before the old atlas is given up; on failure the label falls back to the system
    // font.
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(ttfConfig);
    if (!atlas)
    {
        resetToDefaults();
        return false;
    }
    _fontDirty = false;
    // Set before setFontAtlas, which picks the plain shader itself for any other type.
    _labelType = LabelType::TTF;
    setFontAtlas(atlas, ttfConfig.distanceFieldEnabled, true);
    storeTTFConfig(ttfConfig);

    if (_ttfConfig.outlineSize > 0)
    {
        // An outline rules out the distance field, even if the config asked for both. Turning it
        // off also takes _fontScale back out of the node's scale.
        _ttfConfig.distanceFieldEnabled = false;
        setDistanceFieldEnabled(false);
        _useA8Shader = false;
        _effect = LabelEffect::OUTLINE;
        updateShaderProgram();
    }
    else
    {
        _effect = LabelEffect::NORMAL;
        updateShaderProgram();
        if (_ttfConfig.distanceFieldEnabled)
        {
            // Distance field glyphs are built at one size and scaled to the wanted one. If that
            // size were 32, a font size of 48 at a content scale of 1 would give 1.5.
            _fontScale = contentScale() * _ttfConfig.fontSize / DistanceFieldFontSize;
            // The base class call, because the label's own setScale would multiply by _fontScale
            // once more.
            Node::setScale(_fontScale);
        }
    }
    return true;
}

bool Label::setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset)
{
    if (!useFontAtlas(FontAtlasCache::getFontAtlasFNT(bmfontFilePath, imageOffset),
                      LabelType::BMFONT))
        return false;
    // Recorded only once the atlas is in use, so a failed call leaves the earlier path.
    _bmFontFilePath = bmfontFilePath;
    return true;
}

bool Label::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                       int startCharMap)
{
    return useFontAtlas(
        FontAtlasCache::getFontAtlasCharMap(charMapFile, itemWidth, itemHeight, startCharMap),
        LabelType::CHARMAP);
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    return useFontAtlas(
        FontAtlasCache::getFontAtlasCharMap(texture, itemWidth, itemHeight, startCharMap),
        LabelType::CHARMAP);
}

bool Label::setCharMap(const std::string& plistFile)
{
    return useFontAtlas(FontAtlasCache::getFontAtlasCharMap(plistFile), LabelType::CHARMAP);
}

bool Label::useFontAtlas(FontAtlas* atlas, LabelType type)
{
    // Same fallback as a failed TrueType font: a null atlas resets the label to the system font
    // and reports false.
    if (!atlas)
    {
        resetToDefaults();
        return false;
    }
    _labelType = type;
    setFontAtlas(atlas);
    return true;
}

void Label::setFontAtlas(FontAtlas* atlas, bool distanceFieldEnabled, bool useA8Shader)
{
    // The cache added a reference for this request; giving it back leaves the label with exactly
    // one. Nothing else changes, so no new layout is due.
    if (atlas == _fontAtlas)
    {
        // The label holds one reference already.
        FontAtlasCache::releaseFontAtlas(atlas);
        return;
    }
    releaseFontAtlas();
    // The label takes over the caller's reference and must not retain the atlas again.
    _fontAtlas = atlas;

    Texture2D* firstPage = atlas->getTexture(0);
    // The first atlas sets up the batch node, with room for 30 quads to start; later ones only
    // swap the texture.
    if (_textureAtlas)
        _textureAtlas->setTexture(firstPage);
    else
        SpriteBatchNode::initWithTexture(firstPage, 30);

    // Made with the first atlas and kept for later ones. The retain is needed because
    // Sprite::create returns an autoreleased sprite.
    if (!_reusedLetter)
    {
        _reusedLetter = Sprite::create();
        _reusedLetter->setOpacityModifyRGB(_opacityModifyRGB);
        _reusedLetter->retain();
        // Anchored at the top left corner.
        _reusedLetter->setAnchorPoint(Vec2(0.0f, 1.0f));
    }
    _reusedLetter->setBatchNode(this);

    // Replaces a height from setLineHeight, so a custom one has to be set after the font.
    _lineHeight = atlas->getCommonLineHeight();
    _contentDirty = true;
    setDistanceFieldEnabled(distanceFieldEnabled);
    _useA8Shader = useA8Shader;
    // TrueType labels are left to setTTFConfig, which chooses the effect from the outline size.
    if (_labelType != LabelType::TTF)
    {
        _effect = LabelEffect::NORMAL;
        updateShaderProgram();
    }
}

void Label::setDistanceFieldEnabled(bool enabled)
{
    // Glyphs built at the wanted size need no compensating scale: the node keeps only the scale
    // its owner asked for.
    if (_useDistanceField && !enabled)
    {
        // With an owner's scale of 2 and a font scale of 1.5 the node holds 3, and 3 / 1.5 gives
        // the 2 back. The division must come before _fontScale is reset.
        Node::setScale(_scaleX / _fontScale, _scaleY / _fontScale);
        Node::setScaleZ(_scaleZ / _fontScale);
        _fontScale = 1.0f;
    }
    _useDistanceField = enabled;
}

void Label::setSystemFontName(const std::string& systemFont)
{
    // Marks the font, not the content: applyFontChange then drops any atlas and marks the content
    // itself.
    changeSetting(_systemFontName, systemFont, _fontDirty);
}

void Label::setSystemFontSize(float fontSize)
{
    changeSetting(_systemFontSize, fontSize, _fontDirty);
}

void Label::setFontDefinition(const FontDefinition& definition)
{
    _fontDefinition = definition;
    if (_fontDefinition.shadowEnabled)
    {
        // The label draws the shadow itself, so the flag is cleared to keep a second one out of
        // the text texture. An opacity of 0.5 becomes an alpha of 127.
        _fontDefinition.shadowEnabled = false;
        enableShadow(Color4B(0, 0, 0, static_cast<uint8_t>(_fontDefinition.shadowOpacity * 255)),
                     _fontDefinition.shadowOffset, static_cast<int>(_fontDefinition.shadowBlur));
    }
    // From now on updateContent leaves the definition as given and no longer fills it from the
    // label's settings.
    _compatibleMode = true;
}

void Label::applyFontChange()
{
    // Without an atlas, updateContent takes the system font path, which is how a label leaves a
    // TrueType or bitmap font.
    if (_fontAtlas)
    {
        _batchNodes.assign(1, this);
        releaseFontAtlas();
    }
    _contentDirty = true;
    _fontDirty = false;
}

// ---- text and settings -------------------------------------------------------------------------

void Label::setString(const std::string& text)
{
    if (text == _utf8Text)
        return;
    _utf8Text = text;
    _contentDirty = true;
    std::u16string utf16;
    // Text that cannot be converted leaves the previous UTF-16 text in place.
    if (StringUtils::UTF8ToUTF16(_utf8Text, utf16))
        _utf16Text = std::move(utf16);
}

int Label::getStringNumLines()
{
    // The count is taken in updateContent, so it would be stale while changes are waiting.
    if (_contentDirty)
        updateContent();
    return _numLines;
}

int Label::countLines() const
{
    if (_utf16Text.empty())
        return 0;
    int lines = 1;
    // Stops before the last character, so a closing line break adds no line: "a\nb" has 2 lines,
    // "a\n" has 1.
    for (size_t i = 0; i + 1 < _utf16Text.size(); ++i)
        if (_utf16Text[i] == u'\n')
            ++lines;
    return lines;
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment == _hAlignment && vAlignment == _vAlignment)
        return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _contentDirty = true;
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    changeSetting(_lineBreakWithoutSpace, breakWithoutSpace, _contentDirty);
}

// Only the width is tested: a label with a fixed height alone still accepts a maximum line width.
void Label::setMaxLineWidth(float maxLineWidth)
{
    // Fixed dimensions decide the line width.
    if (_width == 0.0f)
        changeSetting(_maxLineWidth, maxLineWidth, _contentDirty);
}

void Label::setDimensions(float width, float height)
{
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    _dimensions = Size(width, height);
    // A width of 0 therefore also clears an earlier maximum line width.
    _maxLineWidth = width;
    _contentDirty = true;
}

void Label::setLineHeight(float height)
{
    changeSetting(_lineHeight, height, _contentDirty);
}

float Label::getLineHeight() const
{
    // Zero with a text sprite, which is a single image without separate lines.
    return _textSprite ? 0.0f : _lineHeight;
}

void Label::setAdditionalKerning(float space)
{
    changeSetting(_additionalKerning, space, _contentDirty);
}

// ---- content -----------------------------------------------------------------------------------

void Label::updateContent()
{
    std::u16string utf16;
    if (StringUtils::UTF8ToUTF16(_utf8Text, utf16))
        _utf16Text = std::move(utf16);
    _numLines = countLines();
    // Done before layoutText and on the freshly converted text, so that there is one amount for
    // each letter.
    if (_fontAtlas)
        computeKernings(_utf16Text);

    // A sprite from an earlier system font build is dropped on both paths, or it would stay
    // visible under the new letters. Its shadow goes with it.
    if (_textSprite)
    {
        Node::removeChild(_textSprite, true);
        _textSprite = nullptr;
        if (_shadowNode)
        {
            Node::removeChild(_shadowNode, true);
            _shadowNode = nullptr;
        }
    }

    if (_fontAtlas)
    {
        layoutText();
    }
    else
    {
        // Gathers the label's current settings for the renderer, unless the owner supplied a whole
        // definition.
        if (!_compatibleMode)
        {
            _fontDefinition.fontName = _systemFontName;
            _fontDefinition.fontSize = SaturatingCast::toInt(_systemFontSize);
            _fontDefinition.fontAlignmentH = _hAlignment;
            _fontDefinition.fontAlignmentV = _vAlignment;
            _fontDefinition.fontDimensions = Size(_width, _height);
            _fontDefinition.fontFillColor = Color3B(_textColor.r, _textColor.g, _textColor.b);
            _fontDefinition.fontAlpha = _textColor.a;
            _fontDefinition.shadowEnabled = false;
            // Needs both the outline effect and a size above 0; size, colour and alpha of the
            // stroke are refreshed only then.
            _fontDefinition.strokeEnabled = _effect == LabelEffect::OUTLINE && _outlineSize > 0;
            if (_fontDefinition.strokeEnabled)
            {
                _fontDefinition.strokeSize = static_cast<float>(_outlineSize);
                _fontDefinition.strokeColor =
                    Color3B(_effectColor.r, _effectColor.g, _effectColor.b);
                _fontDefinition.strokeAlpha = _effectColor.a;
            }
        }
        buildSystemFontSprite();
    }
    // Cleared last, once letters or sprite match the settings.
    _contentDirty = false;
}

void Label::buildSystemFontSprite()
{
    _labelType = LabelType::SYSTEM_FONT;
    auto* texture = new Texture2D();
    texture->initWithString(_utf8Text.c_str(), _fontDefinition);
    _textSprite = Sprite::createWithTexture(texture);
    // Gives up the reference from new; the sprite keeps the texture alive.
    texture->release();
    // With no sprite to show, the label takes no room.
    if (!_textSprite)
    {
        setContentSize(Size::ZERO);
        return;
    }
    _textSprite->setCameraMask(getCameraMask(), true);
    // Anchored at the lower left corner so that the sprite covers exactly the label's content box.
    _textSprite->setAnchorPoint(Vec2::ZERO);
    setContentSize(_textSprite->getContentSize());
    // A blend function the owner chose is passed on; otherwise the sprite keeps its own.
    if (_blendFuncDirty)
        _textSprite->setBlendFunc(_blendFunc);
    // The base class call is needed because the label's own addChild does nothing.
    Node::addChild(_textSprite, 0, -1);
    // The sprite is new and has not seen earlier colour or opacity changes, so it is given the
    // current ones.
    _textSprite->updateDisplayedColor(_displayedColor);
    _textSprite->updateDisplayedOpacity(_displayedOpacity);
}

// ---- node overrides ----------------------------------------------------------------------------

void Label::setScale(float scale)
{
    // The owner's scale is stored multiplied by _fontScale: 2 with a font scale of 1.5 is kept as
    // 3.
    Node::setScale(_useDistanceField ? scale * _fontScale : scale);
}

void Label::setScaleX(float scaleX)
{
    Node::setScaleX(_useDistanceField ? scaleX * _fontScale : scaleX);
}

void Label::setScaleY(float scaleY)
{
    Node::setScaleY(_useDistanceField ? scaleY * _fontScale : scaleY);
}

float Label::getScaleX() const
{
    // Undoes what setScaleX added, so the owner reads back the 2 it set and not the stored 3.
    return _useDistanceField ? _scaleX / _fontScale : _scaleX;
}

float Label::getScaleY() const
{
    return _useDistanceField ? _scaleY / _fontScale : _scaleY;
}

const Size& Label::getContentSize() const
{
    // Asking the size brings the content up to date, as a visit would.
    auto* self = const_cast<Label*>(this);
    // Font before content, because applyFontChange marks the content dirty for the next step.
    if (_fontDirty)
        self->applyFontChange();
    if (_contentDirty)
        self->updateContent();
    return Node::getContentSize();
}

Rect Label::getBoundingBox() const
{
    // Called only for its refresh; the base class would otherwise compute the box from an outdated
    // size.
    getContentSize();
    return Node::getBoundingBox();
}

Texture2D* Label::getTexture() const
{
    // Null until a font atlas has set up the batch node, as with a label that has only used the
    // system font.
    return _textureAtlas ? SpriteBatchNode::getTexture() : nullptr;
}

void Label::setTexture(Texture2D* texture)
{
    if (_textureAtlas)
        SpriteBatchNode::setTexture(texture);
}

// Deliberately empty: a node passed here is neither attached nor kept. The label manages its own
// children through the base class.
void Label::addChild(Node*, int, int)
{
}

} // namespace kite
