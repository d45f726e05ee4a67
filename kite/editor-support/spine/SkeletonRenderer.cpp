/*
 * Loads a skeleton with its atlas and draws its attachments as textured triangles through a
 * PolygonBatch. initWithFile builds the atlas, the skeleton data and the skeleton in that order,
 * each resting on the one before, and fits the buffers to the largest attachment. draw only stores
 * the transform and queues a command; drawSkeleton does the work when the renderer runs it.
 * Drawing, debug outlines and getBoundingBox share the scratch buffer _worldVertices, so its
 * contents last only until the next attachment is computed.
 */
#include "kite/editor-support/spine/SkeletonRenderer.h"

#include "kite/editor-support/spine/PolygonBatch.h"
#include "kite/editor-support/spine/runtime/Allocation.h"
#include "kite/editor-support/spine/runtime/spAtlas.h"
#include "kite/editor-support/spine/runtime/spMeshAttachment.h"
#include "kite/editor-support/spine/runtime/spRegionAttachment.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spSkeletonJson.h"
#include "kite/editor-support/spine/runtime/spSkinnedMeshAttachment.h"
#include "kite/platform/GL.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Log.h"
#include "kite/scene/DrawPrimitives.h"

#include <algorithm>
#include <cfloat>

namespace spine {

namespace {

// The batch's and the scratch buffer's starting room: enough for most skeletons without growing.
constexpr int kBatchVertices = 2000;
// Counted in floats: 1000 of them hold 500 x, y pairs.
constexpr int kWorldVertexFloats = 1000;
// Splits a region's four corners into two triangles that share the diagonal from corner 0 to
// corner 2.
constexpr std::uint16_t kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

// The atlas page keeps its texture as an untyped pointer. A missing region or page gives null, and
// drawSkeleton then leaves the attachment out.
kite::Texture2D* pageTexture(const spAtlasRegion* region)
{
    return region == nullptr || region->page == nullptr
               ? nullptr
               : static_cast<kite::Texture2D*>(region->page->rendererObject);
}

// What one attachment hands the batch, its world positions computed into `world`; false for an
// attachment that draws nothing (a bounding box).
struct AttachmentTriangles
{
    // The pointers are borrowed from the attachment or from constants, so they are valid only
    // while the attachment lives.
    const kite::Texture2D* texture = nullptr;
    const float* uvs = nullptr;
    int vertexFloatCount = 0;
    const std::uint16_t* triangles = nullptr;
    int triangleCount = 0;
    spColor color;
};

// The slot must have an attachment, and `world` must have room for all its floats, which
// sizeBuffersFor sees to. On false, `out` keeps what an earlier slot put there and must not be
// read.
bool computeAttachment(const SkeletonRenderer& node, const spSlot& slot, float* world,
                       AttachmentTriangles& out)
{
    switch (slot.attachment->getType())
    {
    case spAttachmentType::Region:
    {
        const auto* region = static_cast<const spRegionAttachment*>(slot.attachment);
        region->computeWorldVertices(*slot.bone, world);
        // Four corners of two floats each give the 8.
        out = {node.getTexture(region), region->uvs, 8, kQuadTriangles, 6, region->color};
        return true;
    }
    case spAttachmentType::Mesh:
    {
        const auto* mesh = static_cast<const spMeshAttachment*>(slot.attachment);
        mesh->computeWorldVertices(slot, world);
        out = {node.getTexture(mesh),
               mesh->uvs.data(),
               static_cast<int>(mesh->vertices.size()),
               mesh->triangles.data(),
               static_cast<int>(mesh->triangles.size()),
               mesh->color};
        return true;
    }
    case spAttachmentType::SkinnedMesh:
    {
        const auto* mesh = static_cast<const spSkinnedMeshAttachment*>(slot.attachment);
        mesh->computeWorldVertices(slot, world);
        // The float count comes from the texture coordinates, which match the computed positions
        // one for one; sizeBuffersFor measures skinned meshes the same way.
        out = {node.getTexture(mesh),
               mesh->uvs.data(),
               static_cast<int>(mesh->uvs.size()),
               mesh->triangles.data(),
               static_cast<int>(mesh->triangles.size()),
               mesh->color};
        return true;
    }
    default:
        return false;
    }
}

} // namespace

SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& skeletonDataFile,
                                                   const std::string& atlasFile, float scale)
{
    auto* node = new SkeletonRenderer();
    if (!node->initWithFile(skeletonDataFile, atlasFile, scale))
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonRenderer::SkeletonRenderer()
    : _blendFunc(kite::BlendFunc::ALPHA_PREMULTIPLIED)
{
    // Set once: the command reads the transform of the latest visit, so a frame allocates nothing.
    _drawCommand.func = [this](kite::Renderer* renderer) {
        drawSkeleton(renderer, _drawTransform, _drawFlags);
    };
}

bool SkeletonRenderer::initWithFile(const std::string& skeletonDataFile,
                                    const std::string& atlasFile, float scale)
{
    // Logs one line and returns false, so that a failing step can return its result directly.
    const auto refuse = [&](const char* what, const std::string& reason) {
        kite::log("SkeletonRenderer: cannot load \"%s\" with atlas \"%s\": %s %s",
                  skeletonDataFile.c_str(), atlasFile.c_str(), what, reason.c_str());
        return false;
    };
    _batch = PolygonBatch::createWithCapacity(kBatchVertices);
    _worldVertices = SPINE_ALLOCATE(float, kWorldVertexFloats);
    if (_batch == nullptr || _worldVertices == nullptr)
        return refuse("the buffers:", "out of memory");
    // The batch arrives autoreleased; without this reference it would be gone once the pool is
    // drained. The destructor gives the reference back.
    _batch->retain();
    // Set only once the buffer exists, since sizeBuffersFor trusts this number when it decides
    // whether to grow.
    _worldVertexCapacity = kWorldVertexFloats;
    setGLProgram(kite::GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor"));
    scheduleUpdate();

    // A file the reader refused has its line already: it leaves no reason to give.
    std::string error;
    _atlas = spAtlas::createFromFile(atlasFile, error);
    if (!_atlas)
        return error.empty() ? false : refuse("the atlas:", error);
    // The reader takes the atlas to look up regions, so the atlas has to be loaded by now. The
    // scale must be set before the file is read.
    spSkeletonJson json(*_atlas);
    json.setScale(scale);
    _skeletonData = json.readSkeletonDataFile(skeletonDataFile);
    if (!_skeletonData)
        return json.getError().empty() ? false : refuse("the skeleton file:", json.getError());
    // Comes before the skeleton exists, so no attachment can be computed into a buffer too small
    // for it.
    if (!sizeBuffersFor(*_skeletonData))
        return refuse("the buffers:", "out of memory");
    _skeleton = std::make_unique<spSkeleton>(*_skeletonData);
    return true;
}

SkeletonRenderer::~SkeletonRenderer()
{
    // The skeleton refers to its data, the data to the atlas.
    _skeleton.reset();
    _skeletonData.reset();
    _atlas.reset();
    // Null when initWithFile failed to create the batch or was not run.
    if (_batch != nullptr)
        _batch->release();
    spine::release(_worldVertices);
}

// Finds the largest attachment over all skins and makes both the scratch buffer and the batch fit
// it. A mesh of 1200 floats grows the scratch buffer from 1000 to 1200 floats, while the batch is
// asked for 600 vertices and already has room for 2000.
bool SkeletonRenderer::sizeBuffersFor(const spSkeletonData& data)
{
    // The floor is one region quad, which is why regions need no branch in the loop.
    int floats = 8;
    int indices = 6;
    for (const auto& skin : data.skins)
        for (const auto& entry : skin->getAttachments())
        {
            const spAttachment* attachment = entry.second.get();
            if (attachment->getType() == spAttachmentType::Mesh)
            {
                const auto* mesh = static_cast<const spMeshAttachment*>(attachment);
                floats = std::max(floats, static_cast<int>(mesh->vertices.size()));
                indices = std::max(indices, static_cast<int>(mesh->triangles.size()));
            }
            else if (attachment->getType() == spAttachmentType::SkinnedMesh)
            {
                const auto* mesh = static_cast<const spSkinnedMeshAttachment*>(attachment);
                floats = std::max(floats, static_cast<int>(mesh->uvs.size()));
                indices = std::max(indices, static_cast<int>(mesh->triangles.size()));
            }
        }
    if (floats > _worldVertexCapacity)
    {
        // Allocated before the old buffer is released, so a failure leaves the old one usable.
        float* grown = SPINE_ALLOCATE(float, floats);
        if (grown == nullptr)
            return false;
        spine::release(_worldVertices);
        _worldVertices = grown;
        _worldVertexCapacity = floats;
    }
    return _batch->reserve(floats / 2, indices);
}

void SkeletonRenderer::update(float delta)
{
    // Advances the skeleton's time only; this method neither poses bones nor computes world
    // transforms.
    _skeleton->update(delta * _timeScale);
}

void SkeletonRenderer::draw(kite::Renderer* renderer, const kite::Mat4& transform,
                            std::uint32_t flags)
{
    // Kept in members because the command runs later, after the arguments of this call are gone.
    _drawTransform = transform;
    _drawFlags = flags;
    _drawCommand.init(_globalZOrder);
    // The queue gets a pointer to a member, so the node has to outlive the renderer's run of its
    // commands.
    renderer->addCommand(&_drawCommand);
}

void SkeletonRenderer::drawSkeleton(kite::Renderer* renderer, const kite::Mat4& transform,
                                    std::uint32_t flags)
{
    // The program and its uniforms must be in place before the first flush, which can come in the
    // middle of the loop.
    if (kite::GLProgramState* state = getGLProgramState())
        state->apply(*renderer, transform);

    // Node colours are bytes and skeleton colours run from 0 to 1, hence the division. The alpha
    // comes from the displayed opacity, not from the node's own.
    spColor& skeletonColor = _skeleton->color;
    skeletonColor.r = static_cast<float>(getColor().r) / 255;
    skeletonColor.g = static_cast<float>(getColor().g) / 255;
    skeletonColor.b = static_cast<float>(getColor().b) / 255;
    skeletonColor.a = static_cast<float>(getDisplayedOpacity()) / 255;

    // -1: no blend mode set yet this frame.
    int blendMode = -1;
    AttachmentTriangles triangles;
    // Walks drawOrder and not slots: later triangles cover earlier ones, and the batch keeps the
    // order in which they are added.
    for (const spSlot* slot : _skeleton->drawOrder)
    {
        if (slot->attachment == nullptr
            || !computeAttachment(*this, *slot, _worldVertices, triangles))
            continue;
        // Skipped before the blend mode is looked at, so a slot without a texture does not cause a
        // flush.
        if (triangles.texture == nullptr)
            continue;
        const int additive = slot->data->additiveBlending ? 1 : 0;
        if (additive != blendMode)
        {
            // The pending triangles were gathered under the previous mode and have to be drawn
            // before it changes. For the first slot the batch is empty and this does nothing.
            _batch->flush(renderer);
            // Additive slots change only the destination factor to GL_ONE; the source factor stays
            // the node's own.
            kite::GLStateCache::blendFunc(_blendFunc.src, additive ? GL_ONE : _blendFunc.dst);
            blendMode = additive;
        }
        const spColor& own = triangles.color;
        // Opacity, slot and attachment alpha multiply, and the cast cuts off the fraction: a slot
        // alpha of 0.5 with the others at 1 gives 127.5, stored as 127.
        const auto alpha =
            static_cast<std::uint8_t>(((skeletonColor.a * slot->color.a) * own.a) * 255);
        // Premultiplied colours are scaled by alpha instead of 255. With an alpha of 127, a full
        // red is stored as 127 when premultiplied and as 255 when not.
        const float multiplier = _premultipliedAlpha ? alpha : 255;
        const kite::Color4B color(
            static_cast<std::uint8_t>(multiplier * (own.r * (skeletonColor.r * slot->color.r))),
            static_cast<std::uint8_t>(multiplier * (own.g * (skeletonColor.g * slot->color.g))),
            static_cast<std::uint8_t>(multiplier * (own.b * (skeletonColor.b * slot->color.b))),
            alpha);
        // The batch copies the positions, so the next slot can overwrite _worldVertices.
        _batch->add(renderer, triangles.texture, _worldVertices, triangles.uvs,
                    triangles.vertexFloatCount, triangles.triangles, triangles.triangleCount,
                    color);
    }
    // Draws the last run, which no later texture or blend change would push out. It also has to
    // come before the debug shapes, which belong on top.
    _batch->flush(renderer);

    if (_debugSlots || _debugBones)
        drawDebug(renderer, transform);
}

void SkeletonRenderer::drawDebug(kite::Renderer* renderer, const kite::Mat4& transform)
{
    kite::MatrixStack& matrices = renderer->getMatrixStack();
    // The outlines are drawn through the matrix stack, so the node's transform is loaded there and
    // taken off again at the end.
    matrices.push(kite::MatrixStackType::MODELVIEW);
    matrices.load(kite::MatrixStackType::MODELVIEW, transform);
    // The last slot may have left additive blending on: outlines keep their own colours.
    kite::GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    if (_debugSlots)
    {
        kite::DrawPrimitives::drawColor4B(0, 0, 255, 255);
        kite::gl::LineWidth(1);
        for (const spSlot* slot : _skeleton->drawOrder)
        {
            if (slot->attachment == nullptr
                || slot->attachment->getType() != spAttachmentType::Region)
                continue;
            // The scratch buffer is free again here, as drawSkeleton has flushed the batch before
            // calling this method.
            static_cast<const spRegionAttachment*>(slot->attachment)
                ->computeWorldVertices(*slot->bone, _worldVertices);
            const kite::Vec2 corners[4] = {{_worldVertices[0], _worldVertices[1]},
                                           {_worldVertices[2], _worldVertices[3]},
                                           {_worldVertices[4], _worldVertices[5]},
                                           {_worldVertices[6], _worldVertices[7]}};
            kite::DrawPrimitives::drawPoly(corners, 4, true);
        }
    }
    if (_debugBones)
    {
        kite::gl::LineWidth(2);
        kite::DrawPrimitives::drawColor4B(255, 0, 0, 255);
        for (const spBone& bone : _skeleton->bones)
        {
            const float length = bone.data->length;
            // The far end lies `length` along the bone's own x axis, whose world direction is
            // (m00, m10). A bone at (10, 20) with length 50 and direction (0, 1) is drawn to (10,
            // 70).
            kite::DrawPrimitives::drawLine(
                kite::Vec2(bone.worldX, bone.worldY),
                kite::Vec2(bone.worldX + length * bone.m00, bone.worldY + length * bone.m10));
        }
        kite::DrawPrimitives::setPointSize(4);
        kite::DrawPrimitives::drawColor4B(0, 0, 255, 255);
        for (const spBone& bone : _skeleton->bones)
        {
            kite::DrawPrimitives::drawPoint(kite::Vec2(bone.worldX, bone.worldY));
            // The root in blue, every other bone in green.
            kite::DrawPrimitives::drawColor4B(0, 255, 0, 255);
        }
    }
    matrices.pop(kite::MatrixStackType::MODELVIEW);
}

// Encloses the vertices of the attachments in their current pose, scaled by the node and moved to
// its position; the node's rotation is not applied. With x from -10 to 30, a scale of 2 and a
// position of 100, the box starts at 80 and is 80 wide.
kite::Rect SkeletonRenderer::getBoundingBox() const
{
    // The limits start inside out, so the first vertex replaces all four.
    float minX = FLT_MAX;
    float minY = FLT_MAX;
    float maxX = -FLT_MAX;
    float maxY = -FLT_MAX;
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();
    AttachmentTriangles triangles;
    // The order does not matter for a box, so the slots are read directly. Attachments without a
    // texture count here, although drawSkeleton skips them.
    for (const spSlot& slot : _skeleton->slots)
    {
        if (slot.attachment == nullptr
            || !computeAttachment(*this, slot, _worldVertices, triangles))
            continue;
        for (int i = 0; i + 1 < triangles.vertexFloatCount; i += 2)
        {
            // Scaled before the comparison, so a negative scale, which swaps the sides, still
            // gives a proper minimum and maximum.
            const float x = _worldVertices[i] * scaleX;
            const float y = _worldVertices[i + 1] * scaleY;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    const kite::Vec2& position = getPosition();
    // Still inside out means that no vertex was seen: the box is empty and sits at the node's
    // position.
    if (minX > maxX)
        return kite::Rect(position.x, position.y, 0, 0);
    return kite::Rect(position.x + minX, position.y + minY, maxX - minX, maxY - minY);
}

void SkeletonRenderer::setToSetupPose()
{
    _skeleton->setToSetupPose();
}

void SkeletonRenderer::setBonesToSetupPose()
{
    _skeleton->setBonesToSetupPose();
}

void SkeletonRenderer::setSlotsToSetupPose()
{
    _skeleton->setSlotsToSetupPose();
}

bool SkeletonRenderer::setSkin(const std::string& skinName)
{
    // The buffers need no new check, because sizeBuffersFor has measured every skin in the data.
    return _skeleton->setSkin(skinName);
}

kite::Texture2D* SkeletonRenderer::getTexture(const spRegionAttachment* attachment) const
{
    // The three overloads differ only in the attachment type; computeAttachment picks one by the
    // pointer it has cast.
    return pageTexture(attachment->region);
}

kite::Texture2D* SkeletonRenderer::getTexture(const spMeshAttachment* attachment) const
{
    return pageTexture(attachment->region);
}

kite::Texture2D* SkeletonRenderer::getTexture(const spSkinnedMeshAttachment* attachment) const
{
    return pageTexture(attachment->region);
}

} // namespace spine
