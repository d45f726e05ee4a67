/*
 * Draws many quad particle systems with one command by letting them share a texture atlas. Each
 * child owns a run of quads in it, as long as its particle total, and the runs follow the order of
 * the children, which is sorted by Z. Adding, removing and reordering therefore change both the
 * child list and the atlas, then renumber the start index each system keeps. A child's true start
 * is the sum of the totals before it, and several methods recompute it that way instead of relying
 * on the stored index.
 */
#include "kite/particles/ParticleBatchNode.h"

#include "kite/particles/ParticleCreation.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/NodeServices.h"
#include "kite/runtime/Log.h"

#include <algorithm>

namespace kite {

namespace {

// The unchecked cast relies on acceptsChild, which lets only ParticleSystemQuad nodes into
// _children.
ParticleSystem* asSystem(Node* child)
{
    return static_cast<ParticleSystem*>(child);
}

} // namespace

// ---- creation --------------------------------------------------------------------------------

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, int capacity)
{
    return autoreleasedIfInitialised(new ParticleBatchNode(), [&](ParticleBatchNode* node) {
        return node->initWithFile(imageFile, capacity);
    });
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity)
{
    return autoreleasedIfInitialised(new ParticleBatchNode(), [&](ParticleBatchNode* node) {
        return node->initWithTexture(texture, capacity);
    });
}

ParticleBatchNode::~ParticleBatchNode()
{
    // A system a script still holds must not go on writing into the atlas freed here.
    for (Node* child : _children)
        asSystem(child)->switchBatchNode(nullptr);
    // The atlas is still null when initialisation failed before assigning one.
    if (_textureAtlas)
        _textureAtlas->release();
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity)
{
    auto* atlas = new TextureAtlas();
    // The atlas logs why it refused.
    if (!atlas->initWithTexture(texture, capacity))
    {
        atlas->release();
        return false;
    }
    // The node's own reference is taken before the one from new is dropped, so the atlas never
    // reaches zero in between and ends with a single owner.
    assignRetained(_textureAtlas, atlas);
    atlas->release();
    // Capacity counts quads, not children, so it is only a rough hint here: a capacity of 1000
    // reserves 64 places, a capacity of 20 reserves 20.
    _children.reserve(std::min(capacity, 64));
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor"));
    return true;
}

bool ParticleBatchNode::initWithFile(const std::string& imageFile, int capacity)
{
    // A failed load has the texture cache's line.
    Texture2D* texture = NodeServices::get().textureCache->addImage(imageFile);
    if (!texture)
        return false;
    return initWithTexture(texture, capacity);
}

std::string ParticleBatchNode::getDescription() const
{
    return "<ParticleBatchNode | Tag = " + std::to_string(_tag) + ">";
}

// ---- children --------------------------------------------------------------------------------

bool ParticleBatchNode::acceptsChild(Node* child) const
{
    // The cast also yields null for a null child, so that case is refused here as well.
    auto* system = dynamic_cast<ParticleSystemQuad*>(child);
    if (!system)
    {
        log("ParticleBatchNode: addChild: a particle batch node takes only quad particle systems");
        return false;
    }
    if (system->getParent())
    {
        log("ParticleBatchNode: addChild: the system has a parent already");
        return false;
    }
    Texture2D* ours = getTexture();
    Texture2D* theirs = system->getTexture();
    // Texture names are compared, not pointers, so two objects for the same GL texture match. A
    // missing texture on either side does not block the child.
    if (ours && theirs && ours->getName() != theirs->getName())
    {
        log("ParticleBatchNode: addChild: the system's texture is not the batch node's");
        return false;
    }
    const ssize_t needed = _textureAtlas->getTotalQuads() + system->getTotalParticles();
    if (needed > TextureAtlas::MAX_CAPACITY)
    {
        log("ParticleBatchNode: addChild: no room for %d more quads: an atlas holds at most %zd",
            system->getTotalParticles(), TextureAtlas::MAX_CAPACITY);
        return false;
    }
    // Growing the atlas first lets a refusal leave everything as it was.
    if (needed > _textureAtlas->getCapacity() && !_textureAtlas->resizeCapacity(needed))
    {
        log("ParticleBatchNode: addChild: the atlas cannot grow to %zd quads", needed);
        return false;
    }
    return true;
}

void ParticleBatchNode::addChild(Node* child, int zOrder, int tag)
{
    if (!acceptsChild(child))
        return;
    // This must be read before Node::addChild, which makes the list non-empty. The first system
    // sets the blend function for the whole batch, since all children are drawn by one command.
    const bool first = _children.empty();
    Node::addChild(child, zOrder, tag);
    // Node::addChild may have refused the child; without a parent link it must not get a region in
    // the atlas.
    if (child->getParent() != this)
        return;
    if (first)
        setBlendFunc(asSystem(child)->getBlendFunc());
    adoptChild(asSystem(child), zOrder);
}

void ParticleBatchNode::addChild(Node* child, int zOrder, const std::string& name)
{
    if (!acceptsChild(child))
        return;
    const bool first = _children.empty();
    Node::addChild(child, zOrder, name);
    if (child->getParent() != this)
        return;
    if (first)
        setBlendFunc(asSystem(child)->getBlendFunc());
    adoptChild(asSystem(child), zOrder);
}

// Moves the new child to its sorted place and gives it the quads after its left neighbour's. With
// siblings at Z 0, 1 and 2, a new child at Z 1 is appended at position 3; the first sibling above
// it is at position 2, so the rotation puts the child there and shifts that sibling to 3.
void ParticleBatchNode::adoptChild(ParticleSystem* system, int zOrder)
{
    // Node::addChild appended it; it goes after every sibling of the same or a lower Z.
    auto last = _children.end() - 1;
    auto after = std::find_if(_children.begin(), last,
                              [zOrder](Node* child) { return child->getLocalZOrder() > zOrder; });
    std::rotate(after, last, _children.end());
    const auto pos = after - _children.begin();

    int atlasIndex = 0;
    if (pos > 0)
    {
        // A neighbour that starts at quad 100 and has 50 particles puts the new region at 150.
        ParticleSystem* previous = asSystem(_children.at(pos - 1));
        atlasIndex = previous->getAtlasIndex() + previous->getTotalParticles();
    }
    insertRegion(system, atlasIndex);
    // The system is told of its batch last, once its region and index are settled.
    system->switchBatchNode(this);
}

bool ParticleBatchNode::insertRegion(ParticleSystem* system, int index)
{
    const int total = system->getTotalParticles();
    system->setAtlasIndex(index);
    const ssize_t needed = _textureAtlas->getTotalQuads() + total;
    // The atlas total does not include the new system yet, so its particles are added by hand. A
    // child coming through addChild normally finds the room already made by acceptsChild.
    if (needed > _textureAtlas->getCapacity())
    {
        if (!_textureAtlas->resizeCapacity(needed))
        {
            log("ParticleBatchNode: the atlas cannot grow to %zd quads", needed);
            // The index was already set above, so the numbering is brought back in line with the
            // child order even though no quads were added.
            renumberAtlasIndexes();
            return false;
        }
        _textureAtlas->fillWithEmptyQuadsFromIndex(needed - total, total);
    }
    if (index + total != _textureAtlas->getTotalQuads())
        _textureAtlas->moveQuadsFromIndex(index, index + total);
    _textureAtlas->increaseTotalQuadsWith(total);
    renumberAtlasIndexes();
    return true;
}

void ParticleBatchNode::insertChild(ParticleSystem* system, int index)
{
    if (!system || system->getParent() != this)
    {
        log("ParticleBatchNode: insertChild: the system is not a child of this batch node");
        return;
    }
    // The index counts quads, not children, and one equal to the total is allowed: it means the
    // end of the atlas.
    if (index < 0 || index > _textureAtlas->getTotalQuads())
    {
        log("ParticleBatchNode: insertChild: index %d is outside 0 .. %zd", index,
            _textureAtlas->getTotalQuads());
        return;
    }
    if (_textureAtlas->getTotalQuads() + system->getTotalParticles() > TextureAtlas::MAX_CAPACITY)
    {
        log("ParticleBatchNode: insertChild: an atlas holds at most %zd quads",
            TextureAtlas::MAX_CAPACITY);
        return;
    }
    insertRegion(system, index);
}

// Rebuilds the start indexes from the child order alone: totals of 100, 50 and 200 give starts 0,
// 100 and 150. It has to run after each change to the order or membership of _children, or systems
// would write into each other's quads.
void ParticleBatchNode::renumberAtlasIndexes()
{
    int index = 0;
    for (Node* child : _children)
    {
        ParticleSystem* system = asSystem(child);
        system->setAtlasIndex(index);
        index += system->getTotalParticles();
    }
}

// True only when the stored index equals the start implied by the child order and the whole run
// lies within the quads in use. A system of 50 particles starting at 100 thus needs an atlas total
// of at least 150.
bool ParticleBatchNode::holdsRegionOf(const ParticleSystem* system) const
{
    int start = 0;
    for (Node* child : _children)
    {
        if (child == system)
            return system->getAtlasIndex() == start
                   && start + system->getTotalParticles() <= _textureAtlas->getTotalQuads();
        start += asSystem(child)->getTotalParticles();
    }
    return false;
}

// Takes the system's quads out of the atlas and detaches it from the batch. The system must still
// be in _children, because its start is found by adding up the siblings before it.
void ParticleBatchNode::releaseRegion(ParticleSystem* system)
{
    // Where the region really is: a script may have moved the system's own atlas index.
    int start = 0;
    for (Node* child : _children)
    {
        if (child == system)
            break;
        start += asSystem(child)->getTotalParticles();
    }
    const int total = system->getTotalParticles();
    // A region that reaches past the quads in use was never fully granted, for example after the
    // atlas refused to grow, so nothing is cut out for it.
    if (start + total <= _textureAtlas->getTotalQuads())
    {
        _textureAtlas->removeQuadsAtIndex(start, total);
        // Removal has already lowered the total, so this blanks the slots just freed past the end:
        // taking 50 quads from 350 leaves 300 and clears 300 to 349.
        _textureAtlas->fillWithEmptyQuadsFromIndex(_textureAtlas->getTotalQuads(), total);
    }
    system->setAtlasIndex(start);
    system->switchBatchNode(nullptr);
}

void ParticleBatchNode::removeChild(Node* child, bool cleanup)
{
    if (!child || !_children.contains(child))
        return;
    // The region goes first because finding it needs the child's place in the list, and because
    // Node::removeChild may drop the last reference to the system. Renumbering waits until the
    // child has left the list.
    releaseRegion(asSystem(child));
    Node::removeChild(child, cleanup);
    renumberAtlasIndexes();
}

void ParticleBatchNode::removeChildAtIndex(int index, bool cleanup)
{
    if (index < 0 || index >= _children.size())
    {
        log("ParticleBatchNode: removeChildAtIndex: index %d is outside the %zd children", index,
            _children.size());
        return;
    }
    removeChild(_children.at(index), cleanup);
}

void ParticleBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Systems are detached while the list still holds them. Their regions need no separate
    // removal, as the whole atlas is emptied below.
    for (Node* child : _children)
        asSystem(child)->switchBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
    _textureAtlas->removeAllQuads();
}

void ParticleBatchNode::reorderChild(Node* child, int zOrder)
{
    if (!child || !_children.contains(child))
    {
        log("ParticleBatchNode: reorderChild: the node is not a child of this batch node");
        return;
    }
    if (zOrder == child->getLocalZOrder())
        return;

    // The scan finds the first sibling above the new Z. If it passed the child itself on the way,
    // the position is one too high, because the child leaves its old place. With A, B, C at Z 0,
    // 1, 2, moving A to 1 stops at C, position 2, and becomes 1, giving B, A, C. Moving C to 0
    // stops at B, position 1, and needs no correction.
    const auto oldIndex = _children.getIndex(child);
    ssize_t newIndex = 0;
    bool metChild = false;
    for (; newIndex < _children.size(); ++newIndex)
    {
        Node* sibling = _children.at(newIndex);
        if (sibling->getLocalZOrder() > zOrder)
            break;
        if (sibling == child)
            metChild = true;
    }
    if (metChild)
        --newIndex;

    // When the position stays the same, no quads have to move and only the stored Z changes.
    if (oldIndex != newIndex)
    {
        ParticleSystem* system = asSystem(child);
        // The region's real start: a script may have moved the system's own atlas index.
        int oldAtlasIndex = 0;
        for (ssize_t i = 0; i < oldIndex; ++i)
            oldAtlasIndex += asSystem(_children.at(i))->getTotalParticles();

        auto from = _children.begin() + oldIndex;
        // Both rotations shift the siblings in between by one place and keep their relative order;
        // the direction depends on which way the child moves.
        auto to = _children.begin() + newIndex;
        if (from < to)
            std::rotate(from, from + 1, to + 1);
        else
            std::rotate(to, from, from + 1);
        // Renumbering comes before the quads move, since the system's new index is their
        // destination. If a system of 100 goes behind one of 50, its quads move from 0 to 50.
        renumberAtlasIndexes();
        if (oldAtlasIndex + system->getTotalParticles() <= _textureAtlas->getTotalQuads())
            _textureAtlas->moveQuadsFromIndex(oldAtlasIndex, system->getTotalParticles(),
                                              system->getAtlasIndex());
        system->updateWithNoTime();
    }
    // Stored last, as the scan above compares the Z values the children had before the change.
    child->storeLocalZOrder(zOrder);
}

void ParticleBatchNode::disableParticle(int particleIndex)
{
    if (particleIndex < 0 || particleIndex >= _textureAtlas->getTotalQuads())
    {
        log("ParticleBatchNode: disableParticle: quad %d is outside the atlas's %zd quads",
            particleIndex, _textureAtlas->getTotalQuads());
        return;
    }
    // With all four corners at the same x and y the quad has no area and draws nothing, while its
    // slot stays in the atlas. The index counts from the start of the atlas, not from a system's
    // first particle.
    V3F_C4B_T2F_Quad& quad = _textureAtlas->getQuads()[particleIndex];
    for (V3F_C4B_T2F* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
    {
        vertex->vertices.x = 0.0f;
        vertex->vertices.y = 0.0f;
    }
}

// ---- texture and drawing ---------------------------------------------------------------------

Texture2D* ParticleBatchNode::getTexture() const
{
    return _textureAtlas->getTexture();
}

void ParticleBatchNode::setTexture(Texture2D* texture)
{
    _textureAtlas->setTexture(texture);
    // Only the premultiplied default is swapped for a texture with straight alpha; a blend
    // function chosen otherwise is kept, and a null texture changes no blending.
    if (texture && !texture->hasPremultipliedAlpha()
        && _blendFunc == BlendFunc::ALPHA_PREMULTIPLIED)
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void ParticleBatchNode::setTextureAtlas(TextureAtlas* atlas)
{
    // The other methods use the atlas without a null check, so the node has to keep one at all
    // times.
    if (!atlas)
    {
        log("ParticleBatchNode: setTextureAtlas: a null atlas is refused");
        return;
    }
    assignRetained(_textureAtlas, atlas);
}

// Children are not visited: their particles are already quads in the shared atlas, and the single
// draw call here covers them all.
void ParticleBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || !isVisitableByVisitingCamera(renderer))
        return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    renderer->getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer->getMatrixStack().load(MatrixStackType::MODELVIEW, _modelViewTransform);
    draw(renderer, _modelViewTransform, flags);
    renderer->getMatrixStack().pop(MatrixStackType::MODELVIEW);
}

void ParticleBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // Without a texture there is nothing sensible to draw the quads with.
    if (_textureAtlas->getTotalQuads() == 0 || !_textureAtlas->getTexture())
        return;
    // The command is a member because the renderer receives its address and runs it later, after
    // this method has returned.
    _batchCommand.init(_globalZOrder, getGLProgram(), _blendFunc, _textureAtlas, transform, flags);
    renderer->addCommand(&_batchCommand);
}

} // namespace kite
