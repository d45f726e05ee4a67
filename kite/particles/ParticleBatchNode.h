#pragma once

#include "kite/render/BatchCommand.h"
#include "kite/render/TextureProtocol.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/scene/Node.h"

#include <string>

namespace kite {

class ParticleSystem;
class TextureAtlas;

// Draws the particles of several quad particle systems that share one texture with a single batch
// command. Every quad lives in one texture atlas, each child system owning the contiguous region
// that starts at its atlas index and holds its total particles; the regions follow the children in
// local Z order. The children are never visited: each keeps running its own update and writes its
// quads into its region, and the batch node draws the whole atlas with its own transform.
class ParticleBatchNode : public Node, public TextureProtocol
{
public:
    static constexpr int DEFAULT_CAPACITY = 500;

    // Null, with a log line, when the image cannot be loaded.
    static ParticleBatchNode* create(const std::string& imageFile, int capacity = DEFAULT_CAPACITY);
    static ParticleBatchNode* createWithTexture(Texture2D* texture,
                                                int capacity = DEFAULT_CAPACITY);

    // Children still alive elsewhere go back to drawing on their own first.
    ~ParticleBatchNode() override;

    bool initWithTexture(Texture2D* texture, int capacity);
    bool initWithFile(const std::string& imageFile, int capacity);

    using Node::addChild;
    // Takes only a ParticleSystemQuad without a parent whose texture is the batch node's (or when
    // either has none), and only while the atlas has room; refusals are logged.
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    // Gives the child's quads a region at index; only a child of this node, at an index from 0 to
    // the atlas's quad count.
    void insertChild(ParticleSystem* system, int index);
    void removeChild(Node* child, bool cleanup) override;
    void removeChildAtIndex(int index, bool cleanup);
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int zOrder) override;
    // The child order is the order of the atlas regions, and every operation above keeps both in
    // step: a sort of the list alone would leave each system writing into another's region.
    void sortAllChildren() override {}
    // Zeroes the positions of the atlas quad; only a quad below the atlas's quad count.
    void disableParticle(int particleIndex);

    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    // Null is refused with a log line: the node always draws from an atlas.
    void setTextureAtlas(TextureAtlas* atlas);

    // Whether the system is a child whose atlas index is the start of the region this node gave it.
    bool holdsRegionOf(const ParticleSystem* system) const;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    std::string getDescription() const override;

protected:
    ParticleBatchNode() = default;

private:
    // The checks of addChild; refusals are logged.
    bool acceptsChild(Node* child) const;
    // Places a child Node::addChild has just appended in Z order and gives it its region.
    void adoptChild(ParticleSystem* system, int zOrder);
    // Moves the child's quads into the atlas at index, growing the atlas if needed; false, with a
    // log line, when the atlas cannot grow.
    bool insertRegion(ParticleSystem* system, int index);
    // Each child's atlas index becomes the sum of the totals before it.
    void renumberAtlasIndexes();
    // Takes the child's quads out of the atlas and hands the system its quads back.
    void releaseRegion(ParticleSystem* system);

    TextureAtlas* _textureAtlas = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    BatchCommand _batchCommand;
};

} // namespace kite
