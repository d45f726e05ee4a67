#pragma once

#include "kite/render/BatchCommand.h"
#include "kite/render/TextureProtocol.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/scene/Node.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace kite {

class Sprite;
class TextureAtlas;

// Draws many sprites of one texture with a single command. Its children, and theirs to any depth,
// are Sprites of its texture; each owns one quad of the batch's atlas. The quad order is the drawing
// order and follows the scene graph: a sprite's children with negative local Z come before it, the
// rest after it. The batch keeps quads, descendants and atlas indices consistent through insertion,
// removal and re-sorting.
class SpriteBatchNode : public Node, public TextureProtocol
{
public:
    static constexpr ssize_t DEFAULT_CAPACITY = 29;

    static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                              ssize_t capacity = DEFAULT_CAPACITY);
    // Null (with a log line) when the image cannot be loaded.
    static SpriteBatchNode* create(const std::string& fileImage,
                                   ssize_t capacity = DEFAULT_CAPACITY);

    ~SpriteBatchNode() override;

    std::string getDescription() const override;

    // Capacity 0 means the default. False when the atlas cannot be made.
    bool initWithTexture(Texture2D* texture, ssize_t capacity);
    bool initWithFile(const std::string& fileImage, ssize_t capacity);
    bool init() override;

    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    void setTextureAtlas(TextureAtlas* textureAtlas);
    // Every sprite of the batch, in atlas order.
    const std::vector<Sprite*>& getDescendants() const { return _descendants; }

    using Node::addChild;
    // Only Sprites are taken; they and their subtrees get quads at the end of the atlas.
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int localZOrder) override;
    void sortAllChildren() override;
    void removeChildAtIndex(ssize_t index, bool cleanup);

    // Puts a sprite and its subtree at the end of the atlas; a subtree holding anything but
    // sprites, or too many for an atlas, is refused with a log line (false).
    bool appendChild(Sprite* sprite);
    // Adds the sprite as a child with atlas index z and no quad: the caller fills the quad.
    SpriteBatchNode* addSpriteWithoutQuad(Sprite* sprite, int z, int tag);
    // Gives the sprite a quad at the index without making it a child. False, with a log line, when
    // the index is negative, past the atlas's last quad, or no atlas could hold a quad there.
    bool insertQuadFromSprite(Sprite* sprite, ssize_t index);
    // Takes the sprite and its subtree out of the atlas; they draw themselves again.
    void removeSpriteFromAtlas(Sprite* sprite);
    void reorderBatch(bool reorder) { _reorderChildDirty = reorder; }
    // Grows the atlas by a third, up to the most quads an atlas can address.
    void increaseAtlasCapacity();
    // Numbers the subtree in drawing order from `index`; returns the next free index.
    ssize_t rebuildIndexInOrder(Sprite* parent, ssize_t index);
    ssize_t highestAtlasIndexInChild(Sprite* sprite);
    ssize_t lowestAtlasIndexInChild(Sprite* sprite);
    // The slot a sprite already among its parent's children should take, inserted with local Z z.
    ssize_t atlasIndexForChild(Sprite* sprite, int z);

    // The sprites write their quads in draw; the children are not visited.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    SpriteBatchNode() = default;

    void updateBlendFunc();
    // Gives `sprite` (and, for a sprite with children, its subtree) consecutive slots from `index`.
    void updateAtlasIndex(Sprite* sprite, ssize_t* index);
    void swap(ssize_t oldIndex, ssize_t newIndex);
    // A child the batch may take: a Sprite with only Sprites below it, all of them with room in
    // the atlas. Refusals are logged.
    bool acceptsChild(Node* child) const;
    // Whether the atlas can take every node of the tree as well; a refusal is logged.
    bool hasRoomFor(const Node* tree, const char* operation) const;
    // appendChild's work on a subtree already known to hold only sprites; false when the atlas
    // filled up on the way.
    bool appendSpriteTree(Sprite* sprite);
    // Grows the atlas as increaseAtlasCapacity does until a quad can be inserted at the index.
    // False, with one log line naming the operation, when no atlas can hold it.
    bool makeRoomForQuad(ssize_t index, const char* operation);

    TextureAtlas* _textureAtlas = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    BatchCommand _batchCommand;
    std::vector<Sprite*> _descendants;
};

} // namespace kite
