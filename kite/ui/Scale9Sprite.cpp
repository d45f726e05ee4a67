/*
 * Draws an image at any size by cutting it into a 3 x 3 grid whose corners keep their size while
 * the edges and the middle stretch. Creators, inits and most setters that touch the image lead to
 * updateWithSprite, which stores rectangle, trim and insets and has createSlicedSprites cut the
 * pieces. Each piece is held twice: in _pieces by its place in the grid, and in _protectedChildren
 * for drawing. A size change just sets _positionsAreDirty, and the next visit places the pieces
 * before it draws them. With slicing off there are no pieces and the whole image is drawn instead.
 */
#include "kite/ui/Scale9Sprite.h"

#include "kite/render/Renderer.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/GrayscaleProgram.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace kite::ui {

namespace {

// The rescaled length of a stretched middle and its scale. A middle with no extent on the axis
// cannot be scaled: it gets scale 0 and the whole sizable length, so the far caps still reach the
// node's edge.
struct Stretch
{
    float scale;
    float length;
};

// A sizable length of 120 over a middle of 40 gives scale 3 and length 120.
Stretch stretch(float sizable, float middle)
{
    if (middle == 0)
        return {0, sizable};
    const float scale = sizable / middle;
    return {scale, middle * scale};
}

} // namespace

Scale9Sprite::Scale9Sprite()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scale9Sprite::~Scale9Sprite()
{
    releasePieces();
    if (_scale9Image)
        _scale9Image->release();
}

// ---- creators --------------------------------------------------------------------------------

template <class Init>
Scale9Sprite* Scale9Sprite::createWith(Init&& init)
{
    return autoreleasedOrNull(new (std::nothrow) Scale9Sprite(), std::forward<Init>(init));
}

Scale9Sprite* Scale9Sprite::create()
{
    return createWith([&](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return createWith([&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect)
{
    return createWith([&](Scale9Sprite* s) { return s->initWithFile(file, rect); });
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file)
{
    return createWith([&](Scale9Sprite* s) { return s->initWithFile(capInsets, file); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return createWith([&](Scale9Sprite* s) { return s->initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    return createWith(
        [&](Scale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame)
{
    return createWith([&](Scale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets)
{
    return createWith([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    Scale9Sprite* sprite =
        createWith([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name); });
    // An unknown frame name ends up here as well as a failed allocation, because the init returns
    // false for it.
    if (!sprite)
        log("Could not allocate Scale9Sprite()");
    return sprite;
}

Scale9Sprite* Scale9Sprite::resizableSpriteWithCapInsets(const Rect& capInsets) const
{
    // Both objects then hold the same image sprite, each with a retain of its own, while the new
    // one cuts its own pieces. It starts at the image's original size, not at this node's present
    // size.
    return createWith([&](Scale9Sprite* s) {
        return s->init(_scale9Image, _spriteRect, _spriteFrameRotated, _offset, _originalSize,
                       capInsets);
    });
}

// ---- inits -----------------------------------------------------------------------------------

bool Scale9Sprite::init()
{
    return init(nullptr, Rect::ZERO, Rect::ZERO);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return init(Sprite::create(file), rect, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    return initWithFile(file, rect, Rect::ZERO);
}

bool Scale9Sprite::initWithFile(const Rect& capInsets, const std::string& file)
{
    return initWithFile(file, Rect::ZERO, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file)
{
    return initWithFile(file, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    if (!spriteFrame)
    {
        log("Scale9Sprite: initWithSpriteFrame: the sprite frame is null");
        return false;
    }
    return init(Sprite::createWithSpriteFrame(spriteFrame), spriteFrame->getRect(),
                spriteFrame->isRotated(), spriteFrame->getOffset(), spriteFrame->getOriginalSize(),
                capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame)
{
    return initWithSpriteFrame(spriteFrame, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // An unknown name stops at the null test and returns false, without the log line
    // initWithSpriteFrame writes for a null frame.
    return frame && initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrameName(name, Rect::ZERO);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets)
{
    // Without trim data the untrimmed size is the rectangle's own and the offset is zero. If the
    // rectangle is zero too, updateWithSprite replaces both sizes with the texture's.
    return init(sprite, rect, rotated, Vec2::ZERO, rect.size, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, const Rect& capInsets)
{
    return init(sprite, rect, false, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                        const Size& originalSize, const Rect& capInsets)
{
    // An image that cannot be taken leaves an empty sprite, which is still a valid node.
    if (sprite)
        updateWithSprite(sprite, rect, rotated, offset, originalSize, capInsets);
    return true;
}

bool Scale9Sprite::initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, bool rotated,
                                     const Rect& capInsets)
{
    if (!batchNode)
    {
        log("Scale9Sprite: initWithBatchNode: the batch node is null");
        return false;
    }
    // The batch node only supplies its texture; the new sprite is not added to it.
    return init(Sprite::createWithTexture(batchNode->getTexture()), rect, rotated, capInsets);
}

bool Scale9Sprite::initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect,
                                     const Rect& capInsets)
{
    return initWithBatchNode(batchNode, rect, false, capInsets);
}

// ---- taking an image -------------------------------------------------------------------------

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated,
                                    const Rect& capInsets)
{
    return updateWithSprite(sprite, rect, rotated, Vec2::ZERO, rect.size, capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated,
                                    const Vec2& offset, const Size& originalSize,
                                    const Rect& capInsets)
{
    // Read before anything changes, because the pieces made below are new sprites and get this
    // look back at the end.
    const uint8_t opacity = getOpacity();
    const Color3B color = getColor();

    // The old pieces go before the image is checked, so a call that returns false leaves the node
    // without pieces.
    releasePieces();

    // A null sprite means that the image already held stays and only the rectangle, trim and
    // insets are replaced. With no image held the call fails further down.
    if (!sprite)
    {
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
    else
    {
        Texture2D* texture = sprite->getTexture();
        _blendFunc = BlendFunc::alphaBlend(texture && texture->hasPremultipliedAlpha());
        SpriteFrame* frame = sprite->getSpriteFrame();
        if (!frame)
            return false;
        // The first image is retained and kept until the destructor; later ones only lend it their
        // sprite frame. When the held image itself is passed, as setCapInsets does, there is
        // nothing to take over.
        if (!_scale9Image)
        {
            _scale9Image = sprite;
            _scale9Image->retain();
        }
        else if (sprite != _scale9Image)
        {
            _scale9Image->setSpriteFrame(frame);
        }
    }
    if (!_scale9Image || !_scale9Image->getSpriteFrame())
        return false;

    _capInsets = capInsets;
    Rect imageRect = rect;
    // A zero rectangle selects the whole texture, or an empty area when the image has no texture.
    if (imageRect.equals(Rect::ZERO))
    {
        const Texture2D* texture = _scale9Image->getTexture();
        const Size textureSize = texture ? texture->getContentSize() : Size::ZERO;
        imageRect = Rect(0, 0, textureSize.width, textureSize.height);
    }
    _spriteRect = imageRect;
    _offset = offset;
    _spriteFrameRotated = rotated;
    // A zero original size means the image was not trimmed, so the rectangle's size serves for
    // both.
    _originalSize = originalSize.equals(Size::ZERO) ? imageRect.size : originalSize;
    _preferredSize = _originalSize;
    // Two copies are kept on purpose: createSlicedSprites may replace this one with thirds, while
    // _capInsets keeps what the caller asked for, and setScale9Enabled passes that on again.
    _capInsetsInternal = capInsets;

    if (_scale9Enabled)
        createSlicedSprites();

    // Has to follow the slicing, because it hands the blend function to the pieces that exist at
    // this moment.
    setBlendFunc(_blendFunc);
    // The node falls back to the image's own size here. A caller that wants to keep its size has
    // to save it first and set it again, as setCapInsets does.
    setContentSize(_originalSize);

    if (_spritesGenerated)
    {
        // New pieces take the node's look.
        setOpacity(opacity);
        setColor(color);
    }
    _spritesGenerated = true;
    return true;
}

Sprite* Scale9Sprite::createPiece(Texture2D* texture, const Rect& rect, bool rotated)
{
    return Sprite::createWithTexture(texture, rect, rotated);
}

// Works through three stages: the grid in coordinates of the untrimmed image, the same cells
// clipped to the pixels that survived trimming, and those cells moved to their place in the
// texture. The corner and centre cells are also kept unclipped, because the layout must treat the
// image as if nothing had been trimmed.
void Scale9Sprite::createSlicedSprites()
{
    // All insets refer to this untrimmed size. For an image 100 wide, trimmed to 80 with an offset
    // of 4, trim.x below is ceil(4 + 20 x 0.5) = 14: 14 empty columns on the left and 6 on the
    // right.
    const float width = _originalSize.width;
    const float height = _originalSize.height;

    // Where the trimmed rectangle lies inside the untrimmed image.
    const Vec2 trim(std::ceil(_offset.x + (width - _spriteRect.size.width) * 0.5f),
                    std::ceil(_offset.y + (height - _spriteRect.size.height) * 0.5f));

    // An image of 90 x 60 gets the middle (30, 20, 30, 20), which leaves caps 30 wide and 20 high
    // on every side.
    if (_capInsetsInternal.equals(Rect::ZERO))
        _capInsetsInternal = Rect(width / 3, height / 3, width / 3, height / 3);

    // The rectangle the untrimmed image would cover in the texture: with the trimmed part at x 200
    // and a trim of 14 it starts at 186. For a rotated frame the two trims change places, because
    // the image lies on its side there; width and height stay unrotated.
    const Rect original =
        _spriteFrameRotated
            ? Rect(_spriteRect.origin.x - trim.y, _spriteRect.origin.y - trim.x, width, height)
            : Rect(_spriteRect.origin.x - trim.x, _spriteRect.origin.y - trim.y, width, height);

    const float leftWidth = _capInsetsInternal.origin.x;
    const float centerWidth = _capInsetsInternal.size.width;
    // The far caps get what the insets leave over: a width of 100 with a left cap of 30 and a
    // middle of 40 leaves 30.
    const float rightWidth = original.size.width - (leftWidth + centerWidth);
    const float topHeight = _capInsetsInternal.origin.y;
    const float centerHeight = _capInsetsInternal.size.height;
    const float bottomHeight = original.size.height - (topHeight + centerHeight);

    // Texture space, y downwards, relative to the untrimmed image.
    const float columns[] = {0, leftWidth, leftWidth + centerWidth};
    const float columnWidths[] = {leftWidth, centerWidth, rightWidth};
    const float rows[] = {0, topHeight, topHeight + centerHeight};
    const float rowHeights[] = {topHeight, centerHeight, bottomHeight};
    // Cells are stored row by row from the top, so the centre is 1 x 3 + 1 = 4. The Piece values
    // are used as indexes into this array and must keep that numbering.
    std::array<Rect, PIECE_COUNT> rects;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            rects[row * 3 + column] =
                Rect(columns[column], rows[row], columnWidths[column], rowHeights[row]);
    // Copied before the clipping below, which changes the cells in place.
    Rect unclippedTopLeft = rects[TOP_LEFT];
    Rect unclippedCenter = rects[CENTER];
    Rect unclippedBottomRight = rects[BOTTOM_RIGHT];

    // Trimmed-away parts of the image give smaller or empty pieces.
    if (_capInsetsInternal.getMaxX() <= width || _capInsetsInternal.getMaxY() <= height)
    {
        // The area that has pixels, in the same coordinates as the cells. With a trim of 14 and 80
        // remaining columns it runs from 14 to 94: a left cap from 0 to 30 shrinks to 14 to 30,
        // and a right cap from 70 to 100 ends at 94.
        const Rect pixels(trim.x, trim.y, _spriteRect.size.width, _spriteRect.size.height);
        for (Rect& r : rects)
            r = r.intersection(pixels);
    }

    if (!_spriteFrameRotated)
    {
        auto toTexture = [&](Rect& r) {
            r.origin.x += original.origin.x;
            r.origin.y += original.origin.y;
        };
        for (Rect& r : rects)
            toTexture(r);
        toTexture(unclippedTopLeft);
        toTexture(unclippedCenter);
        toTexture(unclippedBottomRight);
    }
    else
    {
        // A rotated sprite takes the transformed origin with the untransformed size.
        AffineTransform t = AffineTransformTranslate(
            AffineTransform(), original.origin.x + original.size.height, original.origin.y);
        t = AffineTransformRotate(t, 1.57079633f);
        auto toTexture = [&](Rect& r) { r.origin = RectApplyAffineTransform(r, t).origin; };
        for (Rect& r : rects)
            toTexture(r);
        toTexture(unclippedTopLeft);
        toTexture(unclippedCenter);
        toTexture(unclippedBottomRight);
    }

    // Moving the cells changed their origins only, so these are still the untrimmed sizes in the
    // image's own orientation. updatePositions takes the caps off the content size with them.
    _topLeftSize = unclippedTopLeft.size;
    _centerSize = unclippedCenter.size;
    _bottomRightSize = unclippedBottomRight.size;

    const Rect& c = rects[CENTER];
    const Rect& u = unclippedCenter;
    if (!_spriteFrameRotated)
    {
        // How far clipping moved the middle of the centre cell. A cell from 30 to 60 clipped to 40
        // to 60 has its middle at 50 instead of 45, so x is 5. The y difference is taken the other
        // way round, because texture y runs down and node y runs up.
        _centerOffset = Vec2((c.origin.x + c.size.width / 2) - (u.origin.x + u.size.width / 2),
                             (u.origin.y + u.size.height / 2) - (c.origin.y + c.size.height / 2));
    }
    else
    {
        // In a rotated frame a cell's height extends along texture x and its width along y, so the
        // half sizes trade places. The result is then turned back to the node's axes.
        const float dx = (c.origin.x + c.size.height / 2) - (u.origin.x + u.size.height / 2);
        const float dy = (u.origin.y + u.size.width / 2) - (c.origin.y + c.size.width / 2);
        _centerOffset = Vec2(-dy, dx);
    }

    Texture2D* texture = _scale9Image->getTexture();
    for (Piece piece : kBuildOrder)
    {
        const Rect& r = rects[piece];
        // Cells that were trimmed away or have no extent get no sprite. Their slot in _pieces
        // stays null, which is why the loops over _pieces test each entry.
        if (r.size.width <= 0 || r.size.height <= 0)
            continue;
        Sprite* sprite = createPiece(texture, r, _spriteFrameRotated);
        if (!sprite)
            continue;
        // This retain belongs to the _pieces slot; releasePieces gives it back when it clears the
        // slot.
        sprite->retain();
        _pieces[piece] = sprite;
        _protectedChildren.pushBack(sprite);
        _reorderProtectedChildDirty = true;
    }
    _positionsAreDirty = true;
}

void Scale9Sprite::releasePieces()
{
    // Running pieces are told to exit before a single one is released, so all of them are still
    // whole while onExit runs.
    for (Piece piece : kReleaseOrder)
    {
        if (_pieces[piece] && _pieces[piece]->isRunning())
            _pieces[piece]->onExit();
    }
    for (Piece piece : kReleaseOrder)
    {
        if (_pieces[piece])
        {
            _pieces[piece]->release();
            // A cleared slot makes a second call harmless: setScale9Enabled releases the pieces
            // and then updateWithSprite does so again.
            _pieces[piece] = nullptr;
        }
    }
    _protectedChildren.clear();
}

// ---- placing ---------------------------------------------------------------------------------

void Scale9Sprite::updatePositions()
{
    // Splits the content size into fixed caps and a stretched middle. With caps of 30, a middle of
    // 40 and a width of 200, the middle gets 140 at scale 3.5, so left is 30 and right is 170.
    const Size size = _contentSize;
    const Stretch across =
        stretch(size.width - _topLeftSize.width - _bottomRightSize.width, _centerSize.width);
    const Stretch upwards =
        stretch(size.height - _topLeftSize.height - _bottomRightSize.height, _centerSize.height);

    const float left = _topLeftSize.width;
    // Node y runs upwards, so the lower boundary comes from the bottom cap.
    const float bottom = _bottomRightSize.height;
    const float right = left + across.length;
    const float top = bottom + upwards.length;
    // The centre offset is in image units and has to grow with the middle. With the numbers above,
    // a centre clipped by 10 on its left is 30 wide with offset 5: it is drawn 105 wide around 100
    // + 17.5, from 65 to 170, and still meets the right cap.
    const float middleX = left + across.length * 0.5f + _centerOffset.x * across.scale;
    const float middleY = bottom + upwards.length * 0.5f + _centerOffset.y * upwards.scale;

    struct Placement
    {
        Piece piece;
        Vec2 anchor;
        Vec2 position;
        bool scaleX;
        bool scaleY;
    };
    // Each anchor is the corner or edge of the piece that faces the middle. A piece made smaller
    // by trimming therefore stays joined to its neighbours, and the missing pixels leave a gap on
    // the outer side: a left cap clipped to 16 of 30 covers 14 to 30.
    const Placement placements[] = {
        {BOTTOM_LEFT, Vec2(1, 1), Vec2(left, bottom), false, false},
        {BOTTOM_RIGHT, Vec2(0, 1), Vec2(right, bottom), false, false},
        {TOP_LEFT, Vec2(1, 0), Vec2(left, top), false, false},
        {TOP_RIGHT, Vec2(0, 0), Vec2(right, top), false, false},
        {LEFT, Vec2(1, 0.5f), Vec2(left, middleY), false, true},
        {RIGHT, Vec2(0, 0.5f), Vec2(right, middleY), false, true},
        {TOP, Vec2(0.5f, 0), Vec2(middleX, top), true, false},
        {BOTTOM, Vec2(0.5f, 1), Vec2(middleX, bottom), true, false},
        {CENTER, Vec2(0.5f, 0.5f), Vec2(middleX, middleY), true, true},
    };
    for (const Placement& p : placements)
    {
        Sprite* sprite = _pieces[p.piece];
        if (!sprite)
            continue;
        sprite->setAnchorPoint(p.anchor);
        sprite->setPosition(p.position);
        // Corners keep their size, the top and bottom edges stretch across, the left and right
        // edges stretch upwards, and the centre does both.
        if (p.scaleX)
            sprite->setScaleX(across.scale);
        if (p.scaleY)
            sprite->setScaleY(upwards.scale);
    }
}

void Scale9Sprite::sortAllProtectedChildren()
{
    // Placing waits until here, so several size changes between two visits cost one pass.
    if (_positionsAreDirty)
    {
        updatePositions();
        if (_scale9Image)
        {
            // The whole image, drawn when slicing is off, is set so that its anchor lies at the
            // same fraction of the content: (0.5, 0.5) in 200 x 100 gives (100, 50).
            const Vec2& anchor = _scale9Image->getAnchorPoint();
            _scale9Image->setPosition(
                Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y));
        }
        _positionsAreDirty = false;
    }
    if (_reorderProtectedChildDirty)
    {
        // The sort is stable, so pieces that isBefore does not tell apart keep the order in which
        // they were built.
        std::stable_sort(_protectedChildren.begin(), _protectedChildren.end(), isBefore);
        _reorderProtectedChildDirty = false;
    }
}

// ---- visit -----------------------------------------------------------------------------------

ssize_t Scale9Sprite::visitDrawnParts(ssize_t first, bool behindOnly, Renderer* renderer,
                                      uint32_t flags)
{
    // Visits the parts from index first on and returns the index of the first one not visited. The
    // caller runs it once for parts with a negative z order and passes the result to a second run
    // for the rest.
    if (!_scale9Enabled)
    {
        // The whole image stands in for the pieces: one item at index 0.
        if (first > 0 || !_scale9Image || (behindOnly && _scale9Image->getLocalZOrder() >= 0))
            return first;
        _scale9Image->visit(renderer, _modelViewTransform, flags);
        return 1;
    }
    ssize_t i = first;
    for (; i < _protectedChildren.size(); ++i)
    {
        Node* piece = _protectedChildren.at(i);
        // Stopping at the first part that is not behind relies on the list being sorted already.
        if (behindOnly && piece->getLocalZOrder() >= 0)
            break;
        piece->visit(renderer, _modelViewTransform, flags);
    }
    return i;
}

void Scale9Sprite::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    // The drawing order is: children with negative z, parts with negative z, the node itself, the
    // remaining parts, the remaining children. A child with z 0 or more therefore covers the
    // sliced image.
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // Paired with the pop at the end; a return between the two would leave the stack one matrix
    // too deep for the nodes visited next.
    renderer->getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer->getMatrixStack().load(MatrixStackType::MODELVIEW, _modelViewTransform);

    // Both sorts must come before the loops, which split each list at its first entry with z 0 or
    // more. The second one also places the pieces.
    sortAllChildren();
    sortAllProtectedChildren();

    ssize_t i = 0;
    for (; i < _children.size(); ++i)
    {
        Node* child = _children.at(i);
        if (child->getLocalZOrder() >= 0)
            break;
        child->visit(renderer, _modelViewTransform, flags);
    }
    const ssize_t j = visitDrawnParts(0, true, renderer, flags);
    if (isVisitableByVisitingCamera(renderer))
        draw(renderer, _modelViewTransform, flags);
    visitDrawnParts(j, false, renderer, flags);
    for (; i < _children.size(); ++i)
        _children.at(i)->visit(renderer, _modelViewTransform, flags);

    renderer->getMatrixStack().pop(MatrixStackType::MODELVIEW);
}

// ---- sizes, insets and the image -------------------------------------------------------------

void Scale9Sprite::setContentSize(const Size& contentSize)
{
    Node::setContentSize(contentSize);
    _positionsAreDirty = true;
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    setContentSize(size);
    _preferredSize = size;
}

void Scale9Sprite::setAnchorPoint(const Vec2& anchorPoint)
{
    Node::setAnchorPoint(anchorPoint);
    // The image follows the node's anchor only while it is the part being drawn. Its position is
    // worked out from that anchor, so it has to be placed again.
    if (!_scale9Enabled && _scale9Image)
    {
        _scale9Image->setAnchorPoint(anchorPoint);
        _positionsAreDirty = true;
    }
}

// Turns the middle rectangle into distances from the four edges. For an original size of 100 x 60,
// the rectangle (30, 20, 40, 20) gives left 30, top 20, right 30 and bottom 20. It reads
// _originalSize, so it runs after updateWithSprite.
void Scale9Sprite::updateInsetsFrom(const Rect& capInsets)
{
    _insetLeft = capInsets.origin.x;
    _insetTop = capInsets.origin.y;
    _insetRight = _originalSize.width - _insetLeft - capInsets.size.width;
    _insetBottom = _originalSize.height - _insetTop - capInsets.size.height;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    // Saved because updateWithSprite resets the content size to the image's original size, and new
    // insets must not resize the node.
    const Size contentSize = _contentSize;
    // Passing the held image keeps it and only cuts the pieces again with the new insets.
    updateWithSprite(_scale9Image, _spriteRect, _spriteFrameRotated, _offset, _originalSize,
                     capInsets);
    updateInsetsFrom(capInsets);
    setContentSize(contentSize);
}

void Scale9Sprite::applyInsets()
{
    // Four zero insets ask for the default split into thirds, not for a middle that covers the
    // whole image.
    if (_insetLeft == 0 && _insetTop == 0 && _insetRight == 0 && _insetBottom == 0)
    {
        setCapInsets(Rect::ZERO);
        return;
    }
    // The reverse of updateInsetsFrom: on a width of 100, insets of 30 left and 30 right give a
    // middle that starts at 30 and is 40 wide.
    setCapInsets(Rect(_insetLeft, _insetTop, _originalSize.width - _insetLeft - _insetRight,
                      _originalSize.height - _insetTop - _insetBottom));
}

// Each of the four inset setters cuts the pieces anew at once, so changing all four does the work
// four times; setCapInsets does it in one go.
void Scale9Sprite::setInsetLeft(float inset)
{
    _insetLeft = inset;
    applyInsets();
}

void Scale9Sprite::setInsetTop(float inset)
{
    _insetTop = inset;
    applyInsets();
}

void Scale9Sprite::setInsetRight(float inset)
{
    _insetRight = inset;
    applyInsets();
}

void Scale9Sprite::setInsetBottom(float inset)
{
    _insetBottom = inset;
    applyInsets();
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    if (!spriteFrame)
    {
        log("Scale9Sprite: setSpriteFrame: the sprite frame is null");
        return;
    }
    // The new sprite mainly carries the frame's texture; the area, rotation and trim come from the
    // frame itself. If an image is held already, the new sprite only lends it its sprite frame.
    updateWithSprite(Sprite::createWithTexture(spriteFrame->getTexture()), spriteFrame->getRect(),
                     spriteFrame->isRotated(), spriteFrame->getOffset(),
                     spriteFrame->getOriginalSize(), capInsets);
    updateInsetsFrom(capInsets);
    // The node takes the new frame's untrimmed size, unlike setCapInsets, which keeps the size it
    // had.
    setContentSize(spriteFrame->getOriginalSize());
}

void Scale9Sprite::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled)
        return;
    _scale9Enabled = enabled;
    // Needed for switching off, where nothing else removes the pieces and the whole image takes
    // over.
    releasePieces();
    markTransformDirty();
    // Passes _capInsets, the caller's own values, so zero insets lead to thirds again. The content
    // size goes back to the image's original size on the way.
    if (enabled && _scale9Image)
        updateWithSprite(_scale9Image, _spriteRect, _spriteFrameRotated, _offset, _originalSize,
                         _capInsets);
    _positionsAreDirty = true;
}

// ---- look ------------------------------------------------------------------------------------

void Scale9Sprite::setBlendFunc(const BlendFunc& blendFunc)
{
    _blendFunc = blendFunc;
    // The image gets it even while the pieces are drawn, so that it looks right once slicing is
    // switched off.
    if (_scale9Image)
        _scale9Image->setBlendFunc(blendFunc);
    for (Sprite* piece : _pieces)
    {
        if (piece)
            piece->setBlendFunc(blendFunc);
    }
}

void Scale9Sprite::setState(State state)
{
    GLProgramState* programState = nullptr;
    switch (state)
    {
    case State::NORMAL:
        programState =
            GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP");
        break;
    case State::GRAY:
        programState = GrayscaleProgram::getProgramState();
        break;
    }
    // Without a program state the present look stays as it is.
    if (!programState)
        return;
    if (_scale9Image)
        _scale9Image->setGLProgramState(programState);
    // With slicing off there are no pieces to update.
    if (!_scale9Enabled)
        return;
    for (Sprite* piece : _pieces)
    {
        if (piece)
            piece->setGLProgramState(programState);
    }
}

void Scale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity)
{
    applyParentOpacity(parentOpacity);
    // The image and the pieces are this node's own picture, so they follow its displayed opacity
    // in any case. The cascade flag decides for the children only.
    if (_scale9Image)
        _scale9Image->updateDisplayedOpacity(_displayedOpacity);
    for (Node* piece : _protectedChildren)
        piece->updateDisplayedOpacity(_displayedOpacity);
    if (!_cascadeOpacityEnabled)
        return;
    for (Node* child : _children)
        child->updateDisplayedOpacity(_displayedOpacity);
}

void Scale9Sprite::updateDisplayedColor(const Color3B& parentColor)
{
    applyParentColor(parentColor);
    // Same split as for opacity: picture first and unconditionally, children only when colour
    // cascades.
    if (_scale9Image)
        _scale9Image->updateDisplayedColor(_displayedColor);
    for (Node* piece : _protectedChildren)
        piece->updateDisplayedColor(_displayedColor);
    if (!_cascadeColorEnabled)
        return;
    for (Node* child : _children)
        child->updateDisplayedColor(_displayedColor);
}

void Scale9Sprite::disableCascadeColor()
{
    // White takes the place of this node's colour for the children, the pieces and the image
    // alike.
    for (Node* child : _children)
        child->updateDisplayedColor(Color3B::WHITE);
    for (Node* piece : _protectedChildren)
        piece->updateDisplayedColor(Color3B::WHITE);
    if (_scale9Image)
        _scale9Image->updateDisplayedColor(Color3B::WHITE);
}

// The image keeps what it displays, as the node itself does.
void Scale9Sprite::disableCascadeOpacity()
{
    // The node goes back to its own opacity, without the share its parent had in the displayed
    // one.
    _displayedOpacity = _realOpacity;
    for (Node* child : _children)
        child->updateDisplayedOpacity(255);
    for (Node* piece : _protectedChildren)
        piece->updateDisplayedOpacity(255);
}

// ---- life cycle ------------------------------------------------------------------------------

void Scale9Sprite::callOnPieces(void (Node::*call)())
{
    // Calls through the member pointer, so a piece's own override runs. Index and size are read
    // anew each turn, which leaves no iterator to go stale if a call changes the list.
    for (ssize_t i = 0; i < _protectedChildren.size(); ++i)
        (_protectedChildren.at(i)->*call)();
}

void Scale9Sprite::onEnter()
{
    // This and the four methods after it run the Node version first and then pass the same event
    // to the pieces.
    Node::onEnter();
    callOnPieces(&Node::onEnter);
}

void Scale9Sprite::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    callOnPieces(&Node::onEnterTransitionDidFinish);
}

void Scale9Sprite::onExit()
{
    Node::onExit();
    callOnPieces(&Node::onExit);
}

void Scale9Sprite::onExitTransitionDidStart()
{
    Node::onExitTransitionDidStart();
    callOnPieces(&Node::onExitTransitionDidStart);
}

void Scale9Sprite::cleanup()
{
    Node::cleanup();
    callOnPieces(&Node::cleanup);
}

void Scale9Sprite::setCameraMask(unsigned short mask, bool applyChildren)
{
    // The image and the pieces are visited as nodes of their own, so each needs the mask. The
    // pieces hand it on to their children whatever applyChildren says.
    Node::setCameraMask(mask, applyChildren);
    if (_scale9Image)
        _scale9Image->setCameraMask(mask, applyChildren);
    for (Node* piece : _protectedChildren)
        piece->setCameraMask(mask, true);
}

} // namespace kite::ui
