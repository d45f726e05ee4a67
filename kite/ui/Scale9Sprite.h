#pragma once

#include "kite/render/BlendProtocol.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/scene/Node.h"
#include "kite/ui/FlippedByScale.h"

#include <array>
#include <string>

namespace kite {
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
} // namespace kite

namespace kite::ui {

// One image drawn at any size while its corners keep theirs: four cap insets cut it into nine
// pieces; the corners are drawn unscaled, the top and bottom edges stretch across, the left and right
// edges stretch up and down and the centre both ways. With nine-slicing off the whole image is drawn
// once at its own size. The pieces share the image's texture and are kept apart from the ordinary
// children, so scripts never see them; they have no parent and are drawn from this node's visit.
// Resizing only moves and scales the pieces; a new image, rectangle or set of insets rebuilds them.
class Scale9Sprite : public FlippedByScale<Node>, public BlendProtocol
{
public:
    enum class State
    {
        NORMAL = 0,
        GRAY = 1,
    };

    // The creators return null only when the init fails: an image that cannot be loaded still
    // gives a valid, empty sprite that draws nothing.
    // An empty sprite, as scripts construct it; init gives it an image.
    Scale9Sprite();
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);

    ~Scale9Sprite() override;

    // With nine-slicing off the image takes the same anchor point.
    void setAnchorPoint(const Vec2& anchorPoint) override;
    // Moves the pieces at the next visit; leaves the preferred size alone.
    void setContentSize(const Size& contentSize) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    // The pieces and the image always follow the node's displayed opacity and colour.
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    // Public, as scripts switch cascading off.
    void disableCascadeOpacity() override;
    void disableCascadeColor() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithFile(const Rect& capInsets, const std::string& file);
    virtual bool initWithFile(const std::string& file);
    // A null frame is refused with a log line.
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& name);
    // A zero rect stands for the whole texture, zero cap insets for the thirds of the image, a zero
    // original size for the rect's size. A null sprite leaves the node empty; all succeed.
    virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    virtual bool init(Sprite* sprite, const Rect& rect, const Rect& capInsets);
    virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                      const Size& originalSize, const Rect& capInsets);
    // A null batch node is refused with a log line.
    virtual bool initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, bool rotated,
                                   const Rect& capInsets);
    virtual bool initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect,
                                   const Rect& capInsets);

    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // Takes a new image and rebuilds the pieces; false (and no pieces) when the sprite has no frame.
    virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated,
                                  const Rect& capInsets);
    virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated,
                                  const Vec2& offset, const Size& originalSize,
                                  const Rect& capInsets);
    // A null frame is refused with a log line and changes nothing.
    virtual void setSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets = Rect::ZERO);

    // Places the pieces and the image when the size moved them, and sorts the pieces when needed.
    virtual void sortAllProtectedChildren();

    // A new sprite of this one's image with other cap insets; null on failure.
    Scale9Sprite* resizableSpriteWithCapInsets(const Rect& capInsets) const;

    // Keeps the content size.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    void setInsetLeft(float inset);
    float getInsetLeft() const { return _insetLeft; }
    void setInsetTop(float inset);
    float getInsetTop() const { return _insetTop; }
    void setInsetRight(float inset);
    float getInsetRight() const { return _insetRight; }
    void setInsetBottom(float inset);
    float getInsetBottom() const { return _insetBottom; }

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    const Size& getOriginalSize() const { return _originalSize; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }

    // Gives the image and, with nine-slicing on, the pieces the normal or the grey program. Pieces
    // built later start with a new sprite's program.
    void setState(State state);

    // The whole image; null before any image.
    Sprite* getSprite() const { return _scale9Image; }

protected:
    enum Piece
    {
        TOP_LEFT,
        TOP,
        TOP_RIGHT,
        LEFT,
        CENTER,
        RIGHT,
        BOTTOM_LEFT,
        BOTTOM,
        BOTTOM_RIGHT,
        PIECE_COUNT,
    };

    // Makes one piece; every piece of a build comes from here.
    virtual Sprite* createPiece(Texture2D* texture, const Rect& rect, bool rotated);

    bool _spritesGenerated = false;
    Rect _spriteRect;
    bool _spriteFrameRotated = false;
    Rect _capInsetsInternal;
    bool _positionsAreDirty = true;
    Sprite* _scale9Image = nullptr;
    std::array<Sprite*, PIECE_COUNT> _pieces{};
    bool _scale9Enabled = true;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Size _topLeftSize;
    Size _centerSize;
    Size _bottomRightSize;
    Vec2 _centerOffset;
    Size _originalSize;
    Vec2 _offset;
    Size _preferredSize;
    Rect _capInsets;
    float _insetLeft = 0;
    float _insetTop = 0;
    float _insetRight = 0;
    float _insetBottom = 0;
    Vector<Node*> _protectedChildren;
    bool _reorderProtectedChildDirty = false;

private:
    // Pieces are released (and exited) in this order.
    static constexpr Piece kReleaseOrder[] = {
        TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, BOTTOM,
    };
    // Pieces are built, and therefore drawn, in this order.
    static constexpr Piece kBuildOrder[] = {
        CENTER, TOP, BOTTOM, LEFT, RIGHT, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT,
    };

    // Allocates, runs `init` on the new sprite and autoreleases it; null when init fails.
    template <class Init>
    static Scale9Sprite* createWith(Init&& init);

    void releasePieces();
    void createSlicedSprites();
    void updatePositions();
    // Sets the four insets from the given cap insets, against the original size.
    void updateInsetsFrom(const Rect& capInsets);
    // Cap insets from the four insets: zero when all are zero.
    void applyInsets();
    // Runs `call` on every piece in list order.
    void callOnPieces(void (Node::*call)());
    // Visits the pieces (or the image, with nine-slicing off) from `first` while they are behind
    // the node, or to the end; returns where it stopped.
    ssize_t visitDrawnParts(ssize_t first, bool behindOnly, Renderer* renderer, uint32_t flags);
};

} // namespace kite::ui
