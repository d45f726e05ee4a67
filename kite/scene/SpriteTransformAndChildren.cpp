// Sprite in batch mode: its quad lives in a SpriteBatchNode's atlas, is recomputed in the batch's
// space when the sprite or an ancestor below the batch changes, and its children join the batch too.
#include "kite/scene/Sprite.h"

#include "kite/render/TextureAtlas.h"
#include "kite/runtime/Log.h"
#include "kite/scene/SpriteBatchNode.h"

namespace kite {

void Sprite::setBatchNode(SpriteBatchNode* batchNode)
{
    _batchNode = batchNode;
    if (!_batchNode)
    {
        _atlasIndex = INDEX_NOT_INITIALIZED;
        _textureAtlas = nullptr;
        setRecursiveDirty(false);
        setDirty(false);
        resetVertexPositions();
    }
    else
    {
        _transformToBatch = Mat4::IDENTITY;
        _textureAtlas = _batchNode->getTextureAtlas();
    }
}

void Sprite::setAtlasIndex(ssize_t atlasIndex)
{
    const ssize_t end = _textureAtlas ? _textureAtlas->getCapacity() : TextureAtlas::MAX_CAPACITY;
    if (atlasIndex != INDEX_NOT_INITIALIZED && (atlasIndex < 0 || atlasIndex >= end))
    {
        log("Sprite: setAtlasIndex: index %zd refused: the atlas has %zd slots", atlasIndex, end);
        return;
    }
    _atlasIndex = atlasIndex;
}

// Indices reach sprites from scripts, and an index set before the sprite joined its batch was
// checked against no atlas: a slot outside the atlas is never written.
void Sprite::writeQuadToAtlas()
{
    if (_textureAtlas && _atlasIndex >= 0 && _atlasIndex < _textureAtlas->getCapacity())
        _textureAtlas->updateQuad(_quad, _atlasIndex);
}

// A self-rendered sprite's quad stays in its own space: only a batch moves it into the batch's.
void Sprite::updateTransform()
{
    if (_batchNode && isDirty())
    {
        auto* parentSprite = _parent != _batchNode ? static_cast<Sprite*>(_parent) : nullptr;
        if (!_visible || (parentSprite && parentSprite->_shouldBeHidden))
        {
            _quad.bl.vertices = _quad.br.vertices = _quad.tl.vertices = _quad.tr.vertices =
                Vec3::ZERO;
            _shouldBeHidden = true;
        }
        else
        {
            _shouldBeHidden = false;
            if (parentSprite)
                _transformToBatch = parentSprite->_transformToBatch * getNodeToParentTransform();
            else
                _transformToBatch = getNodeToParentTransform();

            // Only the 2D part of the matrix places the corners; z is the node's own.
            const float* m = _transformToBatch.m;
            const float x1 = _offsetPosition.x;
            const float y1 = _offsetPosition.y;
            const float x2 = x1 + _rect.size.width;
            const float y2 = y1 + _rect.size.height;
            auto place = [m, this](float x, float y) {
                return Vec3(x * m[0] + y * m[4] + m[12], x * m[1] + y * m[5] + m[13], _positionZ);
            };
            _quad.bl.vertices = place(x1, y1);
            _quad.br.vertices = place(x2, y1);
            _quad.tl.vertices = place(x1, y2);
            _quad.tr.vertices = place(x2, y2);
        }
        writeQuadToAtlas();
        setRecursiveDirty(false);
        setDirty(false);
    }
    Node::updateTransform();
}

// ---- dirty propagation -----------------------------------------------------------------------

void Sprite::onTransformSet()
{
    if (_recursiveDirty)
        return;
    setRecursiveDirty(true);
    setDirty(true);
    if (!_children.empty())
        setDirtyRecursively(true);
}

void Sprite::setDirtyRecursively(bool value)
{
    setRecursiveDirty(value);
    setDirty(value);
    for (Node* child : _children)
    {
        if (auto* sprite = dynamic_cast<Sprite*>(child))
            sprite->setDirtyRecursively(true);
    }
}

void Sprite::setReorderChildDirtyRecursively()
{
    if (_reorderChildDirty)
        return;
    _reorderChildDirty = true;
    for (Node* node = _parent; node && node != _batchNode; node = node->getParent())
        static_cast<Sprite*>(node)->setReorderChildDirtyRecursively();
}

// ---- children --------------------------------------------------------------------------------

// The batch takes a whole subtree into its atlas, so one node that is not a Sprite anywhere in it
// would be treated as a Sprite.
bool Sprite::isSpriteTree(const Node* node)
{
    if (!dynamic_cast<const Sprite*>(node))
        return false;
    for (const Node* child : node->getChildren())
    {
        if (!isSpriteTree(child))
            return false;
    }
    return true;
}

// The child joins the batch before it joins the tree, so the batch learns it must re-sort. Children
// that Node's addChild refuses are left to it, and to its log line.
bool Sprite::joinBatch(Node* child)
{
    if (adoptionRefusal(child))
        return true;
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!isSpriteTree(sprite))
    {
        log("Sprite: addChild: a sprite in a batch takes only sprites as children");
        return false;
    }
    if (!_batchNode->appendChild(sprite))
        return false;
    if (!_reorderChildDirty)
        setReorderChildDirtyRecursively();
    return true;
}

void Sprite::addChild(Node* child, int localZOrder, int tag)
{
    if (_batchNode && !joinBatch(child))
        return;
    Node::addChild(child, localZOrder, tag);
}

void Sprite::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (_batchNode && !joinBatch(child))
        return;
    Node::addChild(child, localZOrder, name);
}

void Sprite::removeChild(Node* child, bool cleanup)
{
    if (_batchNode && child && _children.contains(child))
        _batchNode->removeSpriteFromAtlas(static_cast<Sprite*>(child));
    Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup)
{
    if (_batchNode)
    {
        for (Node* child : _children)
        {
            if (auto* sprite = dynamic_cast<Sprite*>(child))
                _batchNode->removeSpriteFromAtlas(sprite);
        }
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

void Sprite::reorderChild(Node* child, int localZOrder)
{
    if (_batchNode && !_reorderChildDirty)
    {
        setReorderChildDirtyRecursively();
        _batchNode->reorderBatch(true);
    }
    Node::reorderChild(child, localZOrder);
}

void Sprite::sortAllChildren()
{
    if (!_reorderChildDirty)
        return;
    Node::sortAllChildren();
    if (_batchNode)
    {
        for (Node* child : _children)
            child->sortAllChildren();
    }
    _reorderChildDirty = false;
}

} // namespace kite
