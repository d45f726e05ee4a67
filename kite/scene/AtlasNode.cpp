/*
 * Draws quads from one texture atlas with a single command and keeps colour and blending in step
 * with the texture's alpha. Initialisation builds the atlas, then picks the blending, then counts
 * the cells that fit in the texture. With premultiplied alpha the colour has to be scaled by the
 * opacity, so the caller's colour is kept apart in _colorUnmodified and the scaled one goes to
 * Node. Changes of colour, opacity or scaling mode meet in setColor, which starts from the
 * unscaled colour.
 */
#include "kite/scene/AtlasNode.h"

#include "kite/render/GLProgramState.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/NodeServices.h"
#include "kite/runtime/Log.h"

#include <algorithm>

namespace kite {

AtlasNode* AtlasNode::create(const std::string& tile, int tileWidth, int tileHeight,
                             int itemsToRender)
{
    auto* node = new AtlasNode();
    if (!node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender))
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

AtlasNode::~AtlasNode()
{
    if (_textureAtlas != nullptr)
        _textureAtlas->release();
}

bool AtlasNode::initWithTileFile(const std::string& tile, int tileWidth, int tileHeight,
                                 int itemsToRender)
{
    Texture2D* texture = NodeServices::get().textureCache->addImage(tile);
    // The texture cache reports an image it cannot read.
    if (texture == nullptr)
        return false;
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool AtlasNode::initWithTexture(Texture2D* texture, int tileWidth, int tileHeight,
                                int itemsToRender)
{
    // The item counts are the texture size divided by the item size.
    if (tileWidth <= 0 || tileHeight <= 0)
    {
        kite::log("AtlasNode: item size %d x %d refused: both must be positive", tileWidth,
                  tileHeight);
        return false;
    }
    _itemWidth = tileWidth;
    _itemHeight = tileHeight;
    _colorUnmodified = Color3B::WHITE;
    _opacityModifyRGB = true;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    auto* atlas = new TextureAtlas();
    if (!atlas->initWithTexture(texture, std::max(itemsToRender, 0)))
    {
        atlas->release();
        kite::log("AtlasNode: cannot make an atlas of %d quads", itemsToRender);
        return false;
    }
    setTextureAtlas(atlas);
    // setTextureAtlas took its own reference, so the one from new is dropped and the node remains
    // the owner.
    atlas->release();

    updateBlendFunc();
    // This differs from updateBlendFunc only when there is no texture: the blend function stays
    // the premultiplied one, but colours are not scaled.
    _opacityModifyRGB = texture != nullptr && texture->hasPremultipliedAlpha();

    if (texture != nullptr)
    {
        const Size size = _ignoreContentScaleFactor ? texture->getContentSizeInPixels()
                                                    : texture->getContentSize();
        // The cast drops a partial cell: a texture 100 wide with items 32 wide has 3 per row.
        _itemsPerColumn = static_cast<int>(size.height / _itemHeight);
        _itemsPerRow = static_cast<int>(size.width / _itemWidth);
    }
    // Kept as passed, even when negative; draw submits nothing for a count below one.
    _quadsToDraw = itemsToRender;
    setGLProgramState(
        GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP"));
    return true;
}

Texture2D* AtlasNode::getTexture() const
{
    return _textureAtlas != nullptr ? _textureAtlas->getTexture() : nullptr;
}

void AtlasNode::setTexture(Texture2D* texture)
{
    if (_textureAtlas == nullptr)
    {
        kite::log("AtlasNode: setTexture on a node without an atlas is ignored");
        return;
    }
    _textureAtlas->setTexture(texture);
    updateBlendFunc();
    _opacityModifyRGB = texture != nullptr && texture->hasPremultipliedAlpha();
}

void AtlasNode::updateBlendFunc()
{
    Texture2D* texture = getTexture();
    const bool premultiplied = texture == nullptr || texture->hasPremultipliedAlpha();
    // This replaces a blend function set by hand, so a caller of setTexture who wants another one
    // must call setBlendFunc afterwards.
    _blendFunc = BlendFunc::alphaBlend(premultiplied);
    setOpacityModifyRGB(premultiplied);
}

void AtlasNode::setTextureAtlas(TextureAtlas* textureAtlas)
{
    // Retaining before releasing keeps the atlas alive when the node is given the one it already
    // holds.
    if (textureAtlas != nullptr)
        textureAtlas->retain();
    if (_textureAtlas != nullptr)
        _textureAtlas->release();
    _textureAtlas = textureAtlas;
}

// Draws at most the quads the atlas holds: the count is free for scripts to set.
void AtlasNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (_textureAtlas == nullptr || _textureAtlas->getTexture() == nullptr)
        return;
    const ssize_t quads = std::min(_quadsToDraw, _textureAtlas->getTotalQuads());
    if (quads < 1)
        return;
    // The renderer receives the command's address, so the command is a member and not a local that
    // would end with this call.
    _quadCommand.init(_globalZOrder, _textureAtlas->getTexture()->getName(), getGLProgramState(),
                      _blendFunc, _textureAtlas->getQuads(), quads, transform, flags);
    renderer->addCommand(&_quadCommand);
}

void AtlasNode::setOpacity(uint8_t opacity)
{
    // The base call comes first because setColor scales by _displayedOpacity and has to see the
    // new value.
    Node::setOpacity(opacity);
    if (_opacityModifyRGB)
        setColor(_colorUnmodified);
}

const Color3B& AtlasNode::getColor() const
{
    // While scaling is on, Node holds the scaled colour, so the caller's own colour is returned
    // instead.
    return _opacityModifyRGB ? _colorUnmodified : Node::getColor();
}

void AtlasNode::setColor(const Color3B& color)
{
    _colorUnmodified = color;
    Color3B shown = color;
    if (_opacityModifyRGB)
    {
        const int opacity = _displayedOpacity;
        // Worked in int and rounded down: 200 at opacity 128 is 25600 / 255, shown as 100.
        // Starting from the unscaled colour keeps repeated opacity changes from darkening it
        // further.
        shown.r = static_cast<uint8_t>(color.r * opacity / 255);
        shown.g = static_cast<uint8_t>(color.g * opacity / 255);
        shown.b = static_cast<uint8_t>(color.b * opacity / 255);
    }
    Node::setColor(shown);
}

void AtlasNode::setOpacityModifyRGB(bool modify)
{
    // Read before the flag changes, since getColor chooses by it, and copied because setColor
    // writes the colours that getColor refers to.
    const Color3B old = getColor();
    _opacityModifyRGB = modify;
    setColor(old);
}

} // namespace kite
