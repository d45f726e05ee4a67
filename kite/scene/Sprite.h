#pragma once

#include "kite/render/QuadCommand.h"
#include "kite/render/TextureProtocol.h"
#include "kite/render/V3F_C4B_T2F_Quad.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Rect.h"
#include "kite/scene/Node.h"

#include <string>
#include <sys/types.h>

namespace kite {

class SpriteBatchNode;
class SpriteFrame;
class TextureAtlas;

// A node showing one rectangle of a texture as one coloured, textured quad. On its own it queues a
// quad command every frame; inside a SpriteBatchNode (directly or below another sprite of the batch)
// it writes its quad, in the batch node's space, into the batch's atlas slot instead and the batch
// draws all of them at once. Flipping mirrors the texture coordinates and the trim offset, never the
// node's scale.
class Sprite : public Node, public TextureProtocol
{
public:
    // The index of a sprite that owns no atlas slot.
    static constexpr ssize_t INDEX_NOT_INITIALIZED = -1;

    // A white sprite of zero size.
    static Sprite* create();
    // Null when the image cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    // The 2 x 2 white texture shapes without a picture of their own draw with, in the frame
    // loop's texture cache.
    static Texture2D* whiteTexture();
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    // Null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);
    // Null (with a log line) when no frame has that name.
    static Sprite* createWithSpriteFrameName(const std::string& spriteFrameName);

    ~Sprite() override;

    std::string getDescription() const override;

    // ---- batch mode ----
    virtual SpriteBatchNode* getBatchNode() const { return _batchNode; }
    // Null makes the sprite self-rendered again.
    virtual void setBatchNode(SpriteBatchNode* batchNode);
    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    void setTextureAtlas(TextureAtlas* textureAtlas) { _textureAtlas = textureAtlas; }
    ssize_t getAtlasIndex() const { return _atlasIndex; }
    // INDEX_NOT_INITIALIZED, or a slot of the sprite's atlas (below TextureAtlas::MAX_CAPACITY
    // while the sprite has none); anything else is refused with a log line.
    void setAtlasIndex(ssize_t atlasIndex);
    const Mat4& getTransformToBatch() const { return _transformToBatch; }

    // ---- texture and rectangle ----
    // Loads the image through the texture cache and shows all of it.
    virtual void setTexture(const std::string& filename);
    // Null means the shared 2 x 2 white texture. Ignored in batch mode: the batch's texture is used.
    void setTexture(Texture2D* texture) override;
    Texture2D* getTexture() const override { return _texture; }
    // Rect in points.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    virtual void setVertexRect(const Rect& rect) { _rect = rect; }
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    const Vec2& getOffsetPosition() const { return _offsetPosition; }
    const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }

    // ---- frames ----
    // Unknown names are refused with a log line.
    virtual void setSpriteFrame(const std::string& spriteFrameName);
    virtual void setSpriteFrame(SpriteFrame* newFrame);
    virtual void setDisplayFrame(SpriteFrame* newFrame) { setSpriteFrame(newFrame); }
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame describing what the sprite shows now, not the frame last set.
    virtual SpriteFrame* getSpriteFrame() const;
    virtual SpriteFrame* getDisplayFrame() const { return getSpriteFrame(); }
    virtual SpriteFrame* displayFrame() const { return getSpriteFrame(); }
    // Shows frame `frameIndex` (from 0) of a named animation of the animation cache; unknown names and
    // indexes outside its frames are refused with a log line.
    virtual void setDisplayFrameWithAnimationName(const std::string& animationName,
                                                  ssize_t frameIndex);

    // ---- flipping ----
    void setFlippedX(bool flippedX);
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flippedY);
    bool isFlippedY() const { return _flippedY; }

    // ---- dirty state (batch mode) ----
    virtual bool isDirty() const { return _dirty; }
    virtual void setDirty(bool dirty) { _dirty = dirty; }
    virtual void setReorderChildDirtyRecursively();
    virtual void setDirtyRecursively(bool value);

    // ---- blending ----
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // ---- initialisation ----
    bool init() override;
    // The texture must not be null.
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    // Every other init ends here; a null texture gives the white texture.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const std::string& spriteFrameName);
    // False when the image cannot be loaded.
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);

    // ---- Node operations with a sprite's side effects ----
    using Node::addChild;
    // In batch mode only sprites are taken, and they join the batch.
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int localZOrder) override;
    void sortAllChildren() override;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // Batch mode: recomputes a dirty quad in the batch's space and writes it to the atlas.
    void updateTransform() override;

    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

protected:
    friend class SpriteBatchNode;

    Sprite();

    void updateColor() override;
    // Rect in points.
    virtual void setTextureCoords(const Rect& rect);
    virtual void updateBlendFunc();

    // Batch mode: copies the quad into the atlas slot, when the slot is one of the atlas's.
    void writeQuadToAtlas();
    // After a transform setter: a sprite in a batch must rewrite its quad, and so must its children.
    void onTransformSet() override;
    // The hook has work only while the sprite is not marked already.
    void setRecursiveDirty(bool value)
    {
        _recursiveDirty = value;
        _transformSetHookArmed = !value;
    }
    // The quad's corners from the offset position and the rect, in the sprite's own space.
    void resetVertexPositions();
    // Batch mode: puts a child about to be added into the batch; false (with a log line) for a child
    // that is not a Sprite, has anything but Sprites below it, or does not fit the atlas.
    bool joinBatch(Node* child);
    // Whether the node and everything below it are Sprites, as every member of a batch must be.
    static bool isSpriteTree(const Node* node);

    // What drawing reads every frame first, right after Node's own per-frame members: the visit
    // fills the command and the renderer reads it with the quad and the node's world matrix, which
    // it asks for together by the command's address (kQuadOwnerBytesBefore).
    bool _insideBounds = true;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    Texture2D* _texture = nullptr;
    QuadCommand _quadCommand;
    V3F_C4B_T2F_Quad _quad{};

    TextureAtlas* _textureAtlas = nullptr;
    ssize_t _atlasIndex = INDEX_NOT_INITIALIZED;
    SpriteBatchNode* _batchNode = nullptr;
    bool _dirty = false;
    bool _recursiveDirty = false;
    bool _shouldBeHidden = false;
    Mat4 _transformToBatch;
    SpriteFrame* _spriteFrame = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _offsetPosition;
    Vec2 _unflippedOffsetPositionFromCenter;
    bool _opacityModifyRGB = false;
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace kite
