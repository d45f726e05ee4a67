/*
 * Draws a whole tree of sprites with one command, from one texture atlas. Sprites join through
 * addChild, which checks the tree, adopts it and gives the sprites in it a quad each. Sorting
 * relies on two lists running in step: the sprite at position i of _descendants owns quad i of the
 * atlas and has i as its atlas index. Joining only marks the batch as unsorted; the next visit
 * moves the quads until slot order is drawing order, then draw has the sprites refresh their quads
 * and queues the command.
 */
#include "kite/scene/SpriteBatchNode.h"

#include "kite/render/GLProgramState.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/NodeServices.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"

#include <algorithm>
#include <utility>

namespace kite {

// ---- creation --------------------------------------------------------------------------------

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, ssize_t capacity)
{
    auto* batchNode = new SpriteBatchNode();
    if (!batchNode->initWithTexture(texture, capacity))
    {
        delete batchNode;
        return nullptr;
    }
    batchNode->autorelease();
    return batchNode;
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileImage, ssize_t capacity)
{
    auto* batchNode = new SpriteBatchNode();
    if (!batchNode->initWithFile(fileImage, capacity))
    {
        delete batchNode;
        return nullptr;
    }
    batchNode->autorelease();
    return batchNode;
}

// Sprites kept alive elsewhere must not point at the gone batch and its atlas.
SpriteBatchNode::~SpriteBatchNode()
{
    // The children are still alive here, because Node's destructor runs after this one.
    for (Sprite* sprite : _descendants)
        sprite->setBatchNode(nullptr);
    if (_textureAtlas)
        _textureAtlas->release();
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, ssize_t capacity)
{
    // init passes 0 and relies on this.
    if (capacity == 0)
        capacity = DEFAULT_CAPACITY;
    auto* atlas = new TextureAtlas();
    // The atlas logs why it refused.
    if (!atlas->initWithTexture(texture, capacity))
    {
        atlas->release();
        return false;
    }
    // setTextureAtlas takes a reference of its own, so the one from new is given back after it.
    // Released first, the atlas would be gone before the batch held it.
    setTextureAtlas(atlas);
    atlas->release();
    updateBlendFunc();

    _children.reserve(capacity);
    _descendants.reserve(static_cast<size_t>(capacity));
    // The quads are in this node's space, unlike those of a sprite drawn alone, so the program is
    // one that applies the model-view matrix.
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor"));
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& fileImage, ssize_t capacity)
{
    // A failed load has the texture cache's line.
    Texture2D* texture = NodeServices::get().textureCache->addImage(fileImage);
    if (!texture)
        return false;
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::init()
{
    // A texture with nothing loaded into it, so that the batch has an atlas from the start;
    // setTexture can replace it later.
    auto* texture = new Texture2D();
    texture->autorelease();
    return initWithTexture(texture, 0);
}

std::string SpriteBatchNode::getDescription() const
{
    return "<SpriteBatchNode | tag = " + std::to_string(_tag) + ">";
}

// ---- texture and blending --------------------------------------------------------------------

Texture2D* SpriteBatchNode::getTexture() const
{
    return _textureAtlas->getTexture();
}

// Replaces the blend function as well. The quads keep their texture coordinates, which are
// fractions of the old texture's size.
void SpriteBatchNode::setTexture(Texture2D* texture)
{
    _textureAtlas->setTexture(texture);
    updateBlendFunc();
}

void SpriteBatchNode::updateBlendFunc()
{
    Texture2D* texture = _textureAtlas->getTexture();
    const bool premultiplied = texture && texture->hasPremultipliedAlpha();
    _blendFunc = BlendFunc::alphaBlend(premultiplied);
    setOpacityModifyRGB(premultiplied);
}

void SpriteBatchNode::setTextureAtlas(TextureAtlas* textureAtlas)
{
    assignRetained(_textureAtlas, textureAtlas);
}

// ---- children --------------------------------------------------------------------------------

namespace {

// Counts the node itself too, since each sprite of a tree needs a quad: a sprite with two
// children, one of which has a child, makes 4.
ssize_t countNodes(const Node* node)
{
    ssize_t count = 1;
    for (const Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

} // namespace

bool SpriteBatchNode::acceptsChild(Node* child) const
{
    // Null is passed on to Node::addChild, which is why addChild tests the child again before
    // using it.
    if (!child)
        return true;
    if (!Sprite::isSpriteTree(child))
    {
        log("SpriteBatchNode: addChild: a sprite batch takes only sprites as children");
        return false;
    }
    return hasRoomFor(child, "addChild");
}

// A child without a quad would still be sorted into the atlas: a tree that does not fit is
// refused whole, before anything changes.
bool SpriteBatchNode::hasRoomFor(const Node* tree, const char* operation) const
{
    // A label whose font gave it no page has no atlas to put quads in.
    if (_textureAtlas == nullptr)
    {
        log("SpriteBatchNode: %s: the batch has no texture atlas, so it takes no sprites",
            operation);
        return false;
    }
    const ssize_t sprites = countNodes(tree);
    // Measured against the most an atlas can hold, not its present capacity, which can still grow.
    // Filling it exactly is allowed.
    if (static_cast<ssize_t>(_descendants.size()) + sprites <= TextureAtlas::MAX_CAPACITY)
        return true;
    log("SpriteBatchNode: %s: no room for %zd more sprites: an atlas holds at most %zd quads",
        operation, sprites, TextureAtlas::MAX_CAPACITY);
    return false;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag)
{
    if (!acceptsChild(child))
        return;
    Node::addChild(child, localZOrder, tag);
    // Node's addChild refuses some children with a log line; only adopted ones get quads.
    if (child && child->getParent() == this)
        appendChild(static_cast<Sprite*>(child));
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!acceptsChild(child))
        return;
    Node::addChild(child, localZOrder, name);
    if (child && child->getParent() == this)
        appendChild(static_cast<Sprite*>(child));
}

bool SpriteBatchNode::appendChild(Sprite* sprite)
{
    // Scripts reach this directly: a tree with anything but sprites in it would be read as sprites.
    if (!Sprite::isSpriteTree(sprite))
    {
        log("SpriteBatchNode: appendChild: a sprite batch takes only trees of sprites");
        return false;
    }
    return hasRoomFor(sprite, "appendChild") && appendSpriteTree(sprite);
}

// Only an atlas that cannot get the memory to grow stops the walk.
bool SpriteBatchNode::appendSpriteTree(Sprite* sprite)
{
    // The sprite goes to the end, ahead of its own children. Its place by local Z comes with the
    // next sort, which the mark below asks for.
    const auto index = static_cast<ssize_t>(_descendants.size());
    if (!makeRoomForQuad(index, "appendChild"))
        return false;
    _reorderChildDirty = true;
    // The batch is set before the index, since setAtlasIndex judges a slot by the sprite's atlas;
    // makeRoomForQuad has already made the slot exist.
    sprite->setBatchNode(this);
    // The quad inserted below may still have its corners in the sprite's own space; the mark makes
    // the next updateTransform replace them.
    sprite->setDirty(true);

    _descendants.push_back(sprite);
    sprite->setAtlasIndex(index);
    _textureAtlas->insertQuad(sprite->getQuad(), index);

    for (Node* child : sprite->getChildren())
    {
        if (!appendSpriteTree(static_cast<Sprite*>(child)))
            return false;
    }
    return true;
}

// z is used twice, as the sprite's atlas slot and as its local Z order.
SpriteBatchNode* SpriteBatchNode::addSpriteWithoutQuad(Sprite* sprite, int z, int tag)
{
    // A sprite without a slot would be sorted into the atlas all the same; the refusal is logged.
    sprite->setAtlasIndex(z);
    if (sprite->getAtlasIndex() != z)
        return this;
    // Finds the place that keeps _descendants ascending by atlas index: with 0, 1 and 3 listed, a
    // z of 2 goes in ahead of 3.
    auto position =
        std::find_if(_descendants.begin(), _descendants.end(),
                     [z](const Sprite* descendant) { return descendant->getAtlasIndex() >= z; });
    _descendants.insert(position, sprite);
    // Node's addChild, not ours: the caller fills the quads.
    Node::addChild(sprite, z, tag);
    reorderBatch(false);
    return this;
}

bool SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, ssize_t index)
{
    // Past the last quad the new one would stand beyond the atlas's count, never drawn.
    if (index > _textureAtlas->getTotalQuads() && index < TextureAtlas::MAX_CAPACITY)
    {
        log("SpriteBatchNode: insertQuadFromSprite: index %zd is past the %zd quads of the atlas",
            index, _textureAtlas->getTotalQuads());
        return false;
    }
    if (!makeRoomForQuad(index, "insertQuadFromSprite"))
        return false;
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    _textureAtlas->insertQuad(sprite->getQuad(), index);
    // insertQuad copied the quad as the sprite had it. updateTransform works on a dirty sprite, so
    // the mark is needed for the corners to be written in the batch's space now.
    sprite->setDirty(true);
    sprite->updateTransform();
    return true;
}

void SpriteBatchNode::removeSpriteFromAtlas(Sprite* sprite)
{
    // A sprite that owns no slot here (a stranger, or one already out) must not shift the atlas's
    // memory from an index outside it.
    const ssize_t index = sprite->getAtlasIndex();
    if (index >= 0 && index < _textureAtlas->getTotalQuads())
        _textureAtlas->removeQuadAtIndex(index);
    sprite->setBatchNode(nullptr);

    auto position = std::find(_descendants.begin(), _descendants.end(), sprite);
    if (position != _descendants.end())
    {
        // The atlas has closed the gap, so the indexes must follow: with slot 2 of five taken out,
        // the sprites in slots 3 and 4 get 2 and 3. A sprite not listed shifts nobody.
        for (auto later = position + 1; later != _descendants.end(); ++later)
            (*later)->setAtlasIndex((*later)->getAtlasIndex() - 1);
        _descendants.erase(position);
    }

    // The children come last, when the loop above has lowered their indexes to match the atlas
    // after its shift.
    for (Node* child : sprite->getChildren())
        removeSpriteFromAtlas(static_cast<Sprite*>(child));
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup)
{
    // Only direct children pass; a deeper sprite is removed through its own parent.
    if (!child || !_children.contains(child))
        return;
    // Out of the atlas first: Node::removeChild may drop the last reference and free the sprite.
    removeSpriteFromAtlas(static_cast<Sprite*>(child));
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeChildAtIndex(ssize_t index, bool cleanup)
{
    // The index counts the direct children in their present order; it is not an atlas slot.
    if (index < 0 || index >= _children.size())
    {
        log("SpriteBatchNode: removeChildAtIndex: no child at index %zd", index);
        return;
    }
    removeChild(_children.at(index), cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Done while the sprites are still held: the Node call below may free them, and clearing
    // _descendants afterwards does not look at its entries.
    for (Sprite* sprite : _descendants)
        sprite->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
    _descendants.clear();
    _textureAtlas->removeAllQuads();
}

namespace {

// Growth by a third, never past what an atlas can address.
ssize_t grownCapacity(ssize_t capacity)
{
    // Adding 1 lets small capacities grow: 0 becomes 1, 1 becomes 2 and 29 becomes 40. Without it
    // 1 * 4 / 3 would stay 1, and the loop in makeRoomForQuad would not end.
    return std::min((capacity + 1) * 4 / 3, TextureAtlas::MAX_CAPACITY);
}

} // namespace

void SpriteBatchNode::increaseAtlasCapacity()
{
    const ssize_t capacity = _textureAtlas->getCapacity();
    if (capacity >= TextureAtlas::MAX_CAPACITY)
    {
        log("SpriteBatchNode: increaseAtlasCapacity: the atlas already holds the most quads an "
            "atlas can, %zd",
            TextureAtlas::MAX_CAPACITY);
        return;
    }
    _textureAtlas->resizeCapacity(grownCapacity(capacity));
}

bool SpriteBatchNode::makeRoomForQuad(ssize_t index, const char* operation)
{
    // An insert moves later quads up, so the count matters as much as the index: with 10 quads,
    // index 3 needs 11 places and index 12 needs 13.
    const ssize_t needed = std::max(index, _textureAtlas->getTotalQuads()) + 1;
    if (index < 0 || needed > TextureAtlas::MAX_CAPACITY)
    {
        log("SpriteBatchNode: %s: no room for a quad at index %zd: an atlas holds at most %zd "
            "quads",
            operation, index, TextureAtlas::MAX_CAPACITY);
        return false;
    }
    ssize_t capacity = _textureAtlas->getCapacity();
    // The steps are worked out before the atlas is touched, so it is resized at most once: for 11
    // places a capacity of 5 goes to 8, then 12. The loop ends because needed is at most
    // MAX_CAPACITY.
    while (capacity < needed)
        capacity = grownCapacity(capacity);
    // The atlas logs why it cannot grow.
    return capacity == _textureAtlas->getCapacity() || _textureAtlas->resizeCapacity(capacity);
}

// ---- ordering --------------------------------------------------------------------------------

// The batch is re-sorted lazily, at the next sortAllChildren.
void SpriteBatchNode::reorderChild(Node* child, int localZOrder)
{
    // An unchanged order returns early, which spares the batch a full sort.
    if (!child || localZOrder == child->getLocalZOrder())
        return;
    Node::reorderChild(child, localZOrder);
}

void SpriteBatchNode::sortAllChildren()
{
    if (!_reorderChildDirty)
        return;
    Node::sortAllChildren();
    if (!_children.empty())
    {
        // Every level must be in order before the slots are given out, since updateAtlasIndex
        // expects the children behind a sprite to come first in its list.
        for (Node* child : _children)
            child->sortAllChildren();
        // One counter runs through the whole tree, so each sprite takes the slot after the one
        // drawn before it.
        ssize_t index = 0;
        for (Node* child : _children)
            updateAtlasIndex(static_cast<Sprite*>(child), &index);
    }
    _reorderChildDirty = false;
}

// Gives out slots in drawing order; those below *index are final. Take a sprite P in slot 0 with
// child A (Z -1) in slot 1 and child B (Z 2) in slot 2. A goes first and trades places with P, P
// is then already right in slot 1, and B stays in slot 2.
void SpriteBatchNode::updateAtlasIndex(Sprite* sprite, ssize_t* index)
{
    bool placed = false;
    auto place = [&]() {
        // Read before setAtlasIndex overwrites it, because it tells where the sprite's quad still
        // lies.
        const ssize_t oldIndex = sprite->getAtlasIndex();
        sprite->setAtlasIndex(*index);
        sprite->setOrderOfArrival(0);
        if (oldIndex != *index)
            swap(oldIndex, *index);
        ++*index;
        placed = true;
    };

    const Vector<Node*>& children = sprite->getChildren();
    if (children.empty())
    {
        place();
        return;
    }
    // Children behind the sprite (negative local Z) take the slots before it.
    if (children.at(0)->getLocalZOrder() >= 0)
        place();
    for (Node* child : children)
    {
        if (!placed && child->getLocalZOrder() >= 0)
            place();
        updateAtlasIndex(static_cast<Sprite*>(child), index);
    }
    // Reached when all the children are behind the sprite, which then takes the slot after them.
    if (!placed)
        place();
}

// Trades the quads and the list entries of two slots. Only the displaced sprite gets its index
// here; the caller has already set the other one's. The entries must match the slots beforehand,
// or the wrong sprite is renumbered.
void SpriteBatchNode::swap(ssize_t oldIndex, ssize_t newIndex)
{
    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    std::swap(quads[oldIndex], quads[newIndex]);
    _descendants[static_cast<size_t>(newIndex)]->setAtlasIndex(oldIndex);
    std::swap(_descendants[static_cast<size_t>(oldIndex)],
              _descendants[static_cast<size_t>(newIndex)]);
}

// Numbers a tree in the order updateAtlasIndex uses, but changes only the indexes, not the quads
// or _descendants. From 4, a sprite with one child behind and one in front gives 4 to the first, 5
// to itself and 6 to the other, and returns 7, the next free index.
ssize_t SpriteBatchNode::rebuildIndexInOrder(Sprite* parent, ssize_t index)
{
    const Vector<Node*>& children = parent->getChildren();
    for (Node* child : children)
    {
        if (child->getLocalZOrder() < 0)
            index = rebuildIndexInOrder(static_cast<Sprite*>(child), index);
    }
    parent->setAtlasIndex(index);
    ++index;
    for (Node* child : children)
    {
        if (child->getLocalZOrder() >= 0)
            index = rebuildIndexInOrder(static_cast<Sprite*>(child), index);
    }
    return index;
}

ssize_t SpriteBatchNode::highestAtlasIndexInChild(Sprite* sprite)
{
    // Follows the last child down to a sprite that has none; a childless sprite gives its own
    // slot.
    while (!sprite->getChildren().empty())
        sprite = static_cast<Sprite*>(sprite->getChildren().back());
    return sprite->getAtlasIndex();
}

ssize_t SpriteBatchNode::lowestAtlasIndexInChild(Sprite* sprite)
{
    while (!sprite->getChildren().empty())
        sprite = static_cast<Sprite*>(sprite->getChildren().front());
    return sprite->getAtlasIndex();
}

ssize_t SpriteBatchNode::atlasIndexForChild(Sprite* sprite, int z)
{
    Node* parent = sprite->getParent();
    if (!parent)
    {
        log("SpriteBatchNode: atlasIndexForChild: the sprite has no parent");
        return 0;
    }
    const Vector<Node*>& siblings = parent->getChildren();
    const ssize_t position = siblings.getIndex(sprite);
    auto* previous = position > 0 ? static_cast<Sprite*>(siblings.at(position - 1)) : nullptr;

    // The batch has no slot of its own, so its first child starts at 0.
    if (parent == this)
        return previous ? highestAtlasIndexInChild(previous) + 1 : 0;

    auto* parentSprite = static_cast<Sprite*>(parent);
    // With the parent in slot 5, a first child behind it takes 5, the parent's own place, and one
    // in front takes 6.
    if (position == 0)
        return z < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
    const bool previousBehind = previous->getLocalZOrder() < 0;
    // On the same side of the parent as the sibling before it, the sprite follows that sibling's
    // sprites. Otherwise the parent lies between the two, and the slot after the parent is the
    // one.
    if (previousBehind == (z < 0))
        return highestAtlasIndexInChild(previous) + 1;
    return parentSprite->getAtlasIndex() + 1;
}

// ---- visit and draw --------------------------------------------------------------------------

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // A batch passed over here stays unsorted; _reorderChildDirty keeps the work for a later
    // visit.
    if (!_visible || !isVisitableByVisitingCamera(renderer))
        return;
    sortAllChildren();
    uint32_t flags = processParentFlags(parentTransform, parentFlags);

    renderer->getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer->getMatrixStack().load(MatrixStackType::MODELVIEW, _modelViewTransform);
    // The children are not visited one by one; draw stands in for the whole tree.
    draw(renderer, _modelViewTransform, flags);
    renderer->getMatrixStack().pop(MatrixStackType::MODELVIEW);
}

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (_textureAtlas->getTotalQuads() == 0)
        return;
    for (Node* child : _children)
    {
        auto* sprite = static_cast<Sprite*>(child);
        // The body's pose has to reach the sprite before updateTransform turns its position into
        // quad corners.
        if (sprite->getPhysicsBody())
            sprite->pullPhysicsPose(transform, flags);
        sprite->updateTransform();
    }
    // One command covers the atlas, and the transform given here carries the quads out of the
    // batch node's space.
    _batchCommand.init(_globalZOrder, getGLProgram(), _blendFunc, _textureAtlas, transform, flags);
    renderer->addCommand(&_batchCommand);
}

} // namespace kite
