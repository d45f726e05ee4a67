#pragma once

#include "kite/render/BlendProtocol.h"
#include "kite/render/CustomCommand.h"
#include "kite/runtime/Mat4.h"
#include "kite/scene/Node.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kite {
class Renderer;
class Texture2D;
} // namespace kite

namespace spine {

class PolygonBatch;
class spAtlas;
class spMeshAttachment;
class spRegionAttachment;
class spSkeleton;
class spSkinnedMeshAttachment;
struct spSkeletonData;

// A node showing one skeleton read from its JSON file and texture atlas, drawn as textured
// triangles: one draw call per run of attachments that share an atlas page and a blend mode.
// The node poses nothing itself: drawing uses the bones' world transforms as last computed
// (made at the setup pose; recompute them with getSkeleton()->updateWorldTransform() after
// moving bones). Its update only advances the skeleton's clock, scaled by the time scale.
class SkeletonRenderer : public kite::Node, public kite::BlendProtocol
{
public:
    // Null, with one log line naming the files and what failed, when the atlas or the skeleton
    // file cannot be read or is refused.
    static SkeletonRenderer* createWithFile(const std::string& skeletonDataFile,
                                            const std::string& atlasFile, float scale = 1);
    ~SkeletonRenderer() override;

    void update(float delta) override;
    void draw(kite::Renderer* renderer, const kite::Mat4& transform, std::uint32_t flags) override;
    // Runs inside the renderer's frame, from the draw command.
    virtual void drawSkeleton(kite::Renderer* renderer, const kite::Mat4& transform,
                              std::uint32_t flags);
    // Around every region and mesh attachment at the node's scale, placed at the node's position;
    // a zero-size rectangle there when there is none.
    kite::Rect getBoundingBox() const override;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // False, changing nothing, when the skeleton has no skin of that name.
    bool setSkin(const std::string& skinName);
    spSkeleton* getSkeleton() const { return _skeleton.get(); }

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }
    // Outlines of the region attachments, in blue.
    void setDebugSlotsEnabled(bool enabled) { _debugSlots = enabled; }
    bool getDebugSlotsEnabled() const { return _debugSlots; }
    // Bones as red lines, their origins as points: blue for the root, green for the rest.
    void setDebugBonesEnabled(bool enabled) { _debugBones = enabled; }
    bool getDebugBonesEnabled() const { return _debugBones; }

    // For normal slots; additive slots keep the source factor and add.
    void setBlendFunc(const kite::BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const kite::BlendFunc& getBlendFunc() const override { return _blendFunc; }
    // True (the default): colours are multiplied by their alpha, for premultiplied pages.
    void setOpacityModifyRGB(bool value) override { _premultipliedAlpha = value; }
    bool isOpacityModifyRGB() const override { return _premultipliedAlpha; }

    // The texture of the attachment's atlas page; null when the page's image did not load.
    virtual kite::Texture2D* getTexture(const spRegionAttachment* attachment) const;
    virtual kite::Texture2D* getTexture(const spMeshAttachment* attachment) const;
    virtual kite::Texture2D* getTexture(const spSkinnedMeshAttachment* attachment) const;

protected:
    SkeletonRenderer();
    // False, with the reason logged, when the files cannot be loaded.
    virtual bool initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                              float scale);

    const spSkeletonData* getSkeletonData() const { return _skeletonData.get(); }

private:
    // Sizes the scratch buffer and the batch for the skeleton's largest attachment.
    bool sizeBuffersFor(const spSkeletonData& data);
    void drawDebug(kite::Renderer* renderer, const kite::Mat4& transform);

    std::unique_ptr<spAtlas> _atlas;
    std::unique_ptr<spSkeletonData> _skeletonData;
    std::unique_ptr<spSkeleton> _skeleton;
    kite::CustomCommand _drawCommand;
    // What the draw command draws with: the transform and flags of the last visit.
    kite::Mat4 _drawTransform;
    std::uint32_t _drawFlags = 0;
    kite::BlendFunc _blendFunc;
    PolygonBatch* _batch = nullptr;
    // World positions of one attachment at a time, from the runtime's allocator.
    float* _worldVertices = nullptr;
    int _worldVertexCapacity = 0;
    bool _premultipliedAlpha = true;
    float _timeScale = 1;
    bool _debugSlots = false;
    bool _debugBones = false;
};

} // namespace spine
