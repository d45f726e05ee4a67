/*
 * Chooses a label's shader, keeps its shadow, outline and glow settings, and draws it. visit first
 * applies pending font and content changes, then takes one of two paths: a system-font label
 * visits its text sprite and shadow sprite, any other queues a draw command for its page batches.
 * drawBatches sets the program, blending and uniforms and draws the shadow pass before the text.
 * Colour, opacity, blending and camera mask are passed on to the two sprites when they exist,
 * while letter quads get their colour from updateColor.
 */
#include "kite/render/GLProgram.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/TextureAtlas.h"
#include "kite/scene/Sprite.h"
#include "kite/text/Label.h"

namespace kite {

namespace {

// The fraction comes from an alpha divided by 255, so it lies between 0 and 1 and the product fits
// a byte. The result is cut, not rounded: 0.5 of 255 gives 127.
uint8_t scaledOpacity(float fraction, uint8_t opacity)
{
    return static_cast<uint8_t>(fraction * opacity);
}

void setColorUniform(GLProgram* program, int location, const Color4F& color)
{
    program->setUniformLocationWith4f(location, color.r, color.g, color.b, color.a);
}

} // namespace

// ---- shaders and effects -----------------------------------------------------------------------

void Label::updateShaderProgram()
{
    // Stays null for a glow without a distance field; the label then keeps the program it has, and
    // the text colour location is read from that one.
    const char* programName = nullptr;
    bool readsEffectColor = false;
    switch (_effect)
    {
    case LabelEffect::NORMAL:
        programName = _useDistanceField ? "ShaderLabelDFNormal"
                      : _useA8Shader    ? "ShaderLabelNormal"
                                        : "ShaderPositionTextureColor";
        break;
    case LabelEffect::OUTLINE:
        programName = "ShaderLabelOutline";
        readsEffectColor = true;
        break;
    case LabelEffect::GLOW:
        if (_useDistanceField)
        {
            programName = "ShaderLabelDFGlow";
            readsEffectColor = true;
        }
        break;
    default:
        return;
    }
    if (programName)
        setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(programName));
    GLProgram* program = getGLProgram();
    if (!program)
        return;
    // Looked up just for the programs chosen with an effect colour; drawBatches sets this uniform
    // under OUTLINE and GLOW.
    if (readsEffectColor)
        _effectColorUniform = program->getUniformLocationForName("u_effectColor");
    _textColorUniform = program->getUniformLocationForName("u_textColor");
}

void Label::setTextColor(const Color4B& color)
{
    _textColor = color;
    // The float copy feeds the shader uniform; the byte colour is what visitSystemFontSprites
    // compares with the fill colour.
    _textColorF = Color4F(color);
}

void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int)
{
    _shadowEnabled = true;
    // Makes the next visit recompute the shadow's transform even if the label has not moved.
    _shadowDirty = true;
    _shadowColor = Color3B(shadowColor.r, shadowColor.g, shadowColor.b);
    _shadowOpacity = shadowColor.a / 255.0f;
    const float scale = WindowMetrics::ofWindow().contentScale;
    // Stored in pixels: at a content scale of 2, an offset of (2, -2) is kept as (4, -4), and
    // shadowOffsetInPoints turns it back.
    _shadowOffset = Size(offset.width * scale, offset.height * scale);
    // Shadows are always drawn sharp.
    _shadowBlurRadius = 0;

    // An existing shadow sprite is updated in place; otherwise visitSystemFontSprites creates one
    // later from the same fields.
    if (_textSprite && _shadowNode)
    {
        _shadowNode->setColor(_shadowColor);
        _shadowNode->setOpacity(scaledOpacity(_shadowOpacity, _displayedOpacity));
        _shadowNode->setPosition(shadowOffsetInPoints());
    }
}

// The offset is kept in pixels; positions are in points.
Vec2 Label::shadowOffsetInPoints() const
{
    const float scale = WindowMetrics::ofWindow().contentScale;
    return Vec2(_shadowOffset.width / scale, _shadowOffset.height / scale);
}

void Label::enableOutline(const Color4B& outlineColor, int outlineSize)
{
    _effectColor = outlineColor;
    _effectColorF = Color4F(outlineColor);
    // A size of zero or less changes the stored colour and leaves the current effect and outline
    // size alone.
    if (outlineSize <= 0)
        return;
    _outlineSize = outlineSize;
    // The outline size is part of the TrueType configuration, so a new size means applying the
    // configuration again; the same size skips that.
    if (_labelType == LabelType::TTF && _ttfConfig.outlineSize != outlineSize)
    {
        TTFConfig outlined = _ttfConfig;
        outlined.outlineSize = outlineSize;
        setTTFConfig(outlined);
        updateShaderProgram();
    }
    _effect = LabelEffect::OUTLINE;
    _contentDirty = true;
}

void Label::enableGlow(const Color4B& glowColor)
{
    // Glow needs a distance-field font, which is requested through the TrueType configuration, so
    // other label types ignore the call.
    if (_labelType != LabelType::TTF)
        return;
    if (!_ttfConfig.distanceFieldEnabled)
    {
        TTFConfig field = _ttfConfig;
        // The glow configuration carries no outline, so an earlier outline size is dropped here.
        field.outlineSize = 0;
        field.distanceFieldEnabled = true;
        setTTFConfig(field);
        _contentDirty = true;
    }
    _effect = LabelEffect::GLOW;
    _effectColor = glowColor;
    _effectColorF = Color4F(glowColor);
    // Runs after _effect is set, because the program is chosen by it.
    updateShaderProgram();
}

void Label::disableEffect()
{
    // Only a TrueType label has an outlined atlas to leave; any other label's config is unused,
    // and applying it would throw away the label's font.
    if (_effect == LabelEffect::OUTLINE && _labelType == LabelType::TTF)
    {
        _ttfConfig.outlineSize = 0;
        setTTFConfig(_ttfConfig);
    }
    // Reset before updateShaderProgram, which would otherwise pick the old effect's program again.
    _effect = LabelEffect::NORMAL;
    updateShaderProgram();
    _contentDirty = true;
    // The shadow ends together with the outline or glow.
    _shadowEnabled = false;
    if (_shadowNode)
    {
        Node::removeChild(_shadowNode, true);
        // Cleared so that later calls do not use the removed node, and so that a new shadow can
        // create its own sprite.
        _shadowNode = nullptr;
    }
}

// ---- visit and draw ----------------------------------------------------------------------------

void Label::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // A hidden or empty label returns before the pending work, which stays marked for a later
    // visit.
    if (!_visible || _utf8Text.empty())
        return;
    // The font is applied before the content, since the layout reads the font atlas.
    if (_fontDirty)
        applyFontChange();
    if (_contentDirty)
        updateContent();

    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The shadow's transform is recomputed when the label moved, changed size or got new shadow
    // settings.
    if (_shadowEnabled && _shadowBlurRadius <= 0
        && ((flags & (TRANSFORM_DIRTY_BIT | CONTENT_SIZE_DIRTY_BIT)) || _shadowDirty))
        updateShadowTransform(parentTransform);

    // Tested after the update above, so the shadow's transform is kept current even on a visit
    // this camera skips.
    if (!isVisitableByVisitingCamera(renderer))
        return;
    renderer->getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer->getMatrixStack().load(MatrixStackType::MODELVIEW, _modelViewTransform);
    if (_textSprite)
        visitSystemFontSprites(renderer, flags);
    else
        draw(renderer, _modelViewTransform, flags);
    renderer->getMatrixStack().pop(MatrixStackType::MODELVIEW);
}

// The node's transform as if it stood at its shadow's place.
void Label::updateShadowTransform(const Mat4& parentTransform)
{
    const Vec2 offset = shadowOffsetInPoints();
    // The position is shifted directly and the transform marked dirty both times: once so the
    // shadow's place is used, once so the label's own place returns. At (100, 50) with an offset
    // of (2, -2), the transform is taken at (102, 48).
    _position += offset;
    markTransformDirty();
    _shadowTransform = parentTransform * getNodeToParentTransform();
    _position -= offset;
    markTransformDirty();
    _shadowDirty = false;
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // Culling is tested again only when the transform changed.
    if (flags & TRANSFORM_DIRTY_BIT)
        _insideBounds = renderer->checkVisibility(transform, _contentSize);
    // When the transform has not changed, the answer from the earlier test still decides.
    if (!_insideBounds)
        return;
    _drawCommand.init(_globalZOrder, transform, flags);
    _drawTransform = transform;
    for (SpriteBatchNode* batch : _batchNodes)
        batch->getTextureAtlas()->setRenderer(renderer);
    renderer->addCommand(&_drawCommand);
}

void Label::drawBatches(const Mat4& transform)
{
    // The quad count is that of one atlas, so it proves the label empty only when there is one
    // page; with more, another page may hold letters.
    if (!_textureAtlas || (_batchNodes.size() == 1 && _textureAtlas->getTotalQuads() == 0))
        return;
    GLProgram* program = getGLProgram();
    // The program must be current before its uniforms are set.
    program->use();
    GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    if (_labelType == LabelType::TTF)
        setColorUniform(program, _textColorUniform, _textColorF);
    if (_effect == LabelEffect::OUTLINE || _effect == LabelEffect::GLOW)
        setColorUniform(program, _effectColorUniform, _effectColorF);
    // Drawn first, so the text lies over its shadow.
    if (_shadowEnabled && _shadowBlurRadius <= 0)
        drawShadowPass();
    drawAllPages(transform);
}

void Label::drawAllPages(const Mat4& transform)
{
    getGLProgram()->setUniformsForBuiltins(transform);
    // Letter sprites handed out by getLetter write their quads from their own transforms.
    for (Node* child : _children)
        if (child->getTag() >= 0)
            child->updateTransform();
    for (SpriteBatchNode* batch : _batchNodes)
        batch->getTextureAtlas()->drawQuads();
}

// The same quads once more, in the shadow's colour, under the shadow's transform.
void Label::drawShadowPass()
{
    // The label's own colour is saved, not the displayed one, because setColor takes the own
    // colour and would apply the parent's tint a second time.
    const Color3B ownColor = _realColor;
    const uint8_t ownOpacity = _displayedOpacity;
    // Set before setColor, here and when restoring, so that the recolouring uses the matching
    // opacity. A shadow fraction of 0.5 with a label opacity of 200 gives 100.
    _displayedOpacity = scaledOpacity(_shadowOpacity, ownOpacity);
    setColor(_shadowColor);
    drawAllPages(_shadowTransform);
    _displayedOpacity = ownOpacity;
    setColor(ownColor);
}

void Label::visitSystemFontSprites(Renderer* renderer, uint32_t parentFlags)
{
    // The fill colour is part of the rendered text image, so a change made by setTextColor needs
    // the content rebuilt. Alpha is not compared.
    if (_fontDefinition.fontFillColor.r != _textColor.r
        || _fontDefinition.fontFillColor.g != _textColor.g
        || _fontDefinition.fontFillColor.b != _textColor.b)
        updateContent();

    if (_shadowEnabled && !_shadowNode && _textSprite)
    {
        // The shadow is a second sprite on the text's own texture, created on the first visit that
        // needs it.
        _shadowNode = Sprite::createWithTexture(_textSprite->getTexture());
        if (_shadowNode)
        {
            if (_blendFuncDirty)
                _shadowNode->setBlendFunc(_blendFunc);
            _shadowNode->setCameraMask(getCameraMask(), true);
            _shadowNode->setAnchorPoint(Vec2::ZERO);
            _shadowNode->setColor(_shadowColor);
            _shadowNode->setOpacity(scaledOpacity(_shadowOpacity, _displayedOpacity));
            _shadowNode->setPosition(shadowOffsetInPoints());
            // Tag -1 keeps the sprite apart from letter sprites.
            Node::addChild(_shadowNode, 0, -1);
        }
    }
    // Visited before the text so that it lies behind it.
    if (_shadowNode)
        _shadowNode->visit(renderer, _modelViewTransform, parentFlags);
    // Tested again because updateContent above may have changed the sprite.
    if (_textSprite)
        _textSprite->visit(renderer, _modelViewTransform, parentFlags);
}

// ---- colour and blending -----------------------------------------------------------------------

void Label::updateColor()
{
    if (!_textureAtlas)
        return;
    // One colour serves all corners of all quads, so it is computed once, outside the loops.
    const Color4B color = vertexColor(_displayedColor, _displayedOpacity, _opacityModifyRGB);
    for (SpriteBatchNode* batch : _batchNodes)
    {
        TextureAtlas* atlas = batch->getTextureAtlas();
        V3F_C4B_T2F_Quad* quads = atlas->getQuads();
        for (ssize_t i = 0; i < atlas->getTotalQuads(); ++i)
        {
            quads[i].bl.colors = quads[i].br.colors = quads[i].tl.colors = quads[i].tr.colors =
                color;
            atlas->updateQuad(quads[i], i);
        }
    }
}

void Label::updateDisplayedColor(const Color3B& parentColor)
{
    applyParentColor(parentColor);
    if (_textSprite)
    {
        _textSprite->updateDisplayedColor(_displayedColor);
        if (_shadowNode)
            _shadowNode->updateDisplayedColor(_displayedColor);
    }
}

bool Label::handsDisplayedValuesTo(const Node* child) const
{
    // Names the two sprites that updateDisplayedColor and updateDisplayedOpacity serve directly;
    // for a label without a text sprite the answer is false.
    return _textSprite && (child == _textSprite || child == _shadowNode);
}

void Label::updateDisplayedOpacity(uint8_t parentOpacity)
{
    applyParentOpacity(parentOpacity);
    if (_textSprite)
    {
        _textSprite->updateDisplayedOpacity(_displayedOpacity);
        if (_shadowNode)
            _shadowNode->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Label::setOpacityModifyRGB(bool modify)
{
    if (modify == _opacityModifyRGB)
        return;
    _opacityModifyRGB = modify;
    // The flag enters the vertex colour, so the colours already stored in the quads must be
    // written again.
    updateColor();
}

void Label::setBlendFunc(const BlendFunc& blendFunc)
{
    _blendFunc = blendFunc;
    // Tells visitSystemFontSprites to give this blending to a shadow sprite created later.
    _blendFuncDirty = true;
    if (_textSprite)
        _textSprite->setBlendFunc(blendFunc);
    if (_shadowNode)
        _shadowNode->setBlendFunc(blendFunc);
}

void Label::setCameraMask(unsigned short mask, bool applyChildren)
{
    SpriteBatchNode::setCameraMask(mask, applyChildren);
    // The two sprites get the mask even when applyChildren is false, so the cameras that see the
    // label also see its text.
    if (_textSprite)
        _textSprite->setCameraMask(mask, applyChildren);
    if (_shadowNode)
        _shadowNode->setCameraMask(mask, applyChildren);
}

} // namespace kite
